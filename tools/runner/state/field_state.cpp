// frame, gameState, map, player, camera, playerControl, gold, bgm, fadeAlpha, encounter.
#include "engine/system.h"
#include "game/game.h"
#include "tools/runner/state_json.h"
#include "world/map_scene_entity.h"

namespace {

// The keys go directly into the top level of the state; "field" is only the name given at
// registration. They are written in every gameState.
void WriteFieldState(const StateContext& context, json::Object& state) {
  const MapSceneEntity& world = *context.game.mapScene;
  const SceneState& scene = world.scene;
  // Object 0 is the player; StartFieldAsNewGame places the player through the same entry.
  const ObjectEntry& player = world.objects[0];
  state.Add("frame", context.frame);
  state.Add("gameState", scene.gameState);
  state.Add("map", scene.currentMap);
  state.Add("player", json::Object()
                          .Add("x", player.worldX)
                          .Add("y", player.worldY)
                          .Add("facing", player.facing)
                          .Add("screenX", player.screenX)
                          .Add("screenY", player.screenY));
  // The camera position is kept in the player's object entry, not in the scene.
  state.Add("camera", json::Object().Add("x", player.cameraX).Add("y", player.cameraY));
  state.Add("playerControl", scene.playerControl);
  state.Add("gold", scene.gold);
  // The number is read once through load() and cast to a plain int for the writer.
  state.Add("bgm", static_cast<int>(context.game.system->bgmNumber.load()));
  state.Add("fadeAlpha", static_cast<int>(scene.fadeAlpha));
  state.Add("encounter", json::Object()
                             .Add("on", scene.encountersOn)
                             .Add("background", scene.battleBackground)
                             .Add("armed", scene.stepCounterArmed)
                             .Add("stepsLeft", scene.stepsLeft)
                             .Add("battleRequest", scene.battleRequest));
}

// Order 10 places these keys before those of the party group (20).
const bool kRegistered = RegisterStateGroup(10, "field", &WriteFieldState);

}  // namespace
