#include "tools/runner/start_shop.h"

#include <iterator>

#include "game/game.h"
#include "world/map_scene_entity.h"
#include "world/party_gifts.h"
#include "world/scenario/scenario_load.h"
#include "world/story_numbers.h"

namespace {

constexpr int kCell = 48;

// The player stands on the cell (x, y) of the map, the map's objects and area set up anew.
bool PlacePlayer(Game& game, int map, int x, int y, int facing) {
  MapSceneEntity& world = *game.mapScene;
  SceneState& scene = world.scene;
  ObjectEntry& player = world.objects[0];
  player.worldX = x;
  player.worldY = y;
  player.facing = facing;
  player.dirX = player.dirY = 0;
  player.stepProgress = 48;
  player.stepIndex = 65;
  player.accelerated = 0;
  scene.currentMap = scene.previousMap = map;
  scene.objectReset = 1;
  scene.areaSetupPending = 1;
  if (!LoadScenarioByNumber(game.records(), map)) return false;
  world.ClearMenuState();
  scene.fadeAlpha = 0;
  scene.fadeOut = scene.fadeIn = 0;
  scene.playerControl = 1;
  scene.encountersOn = 0;
  return true;
}

}  // namespace

bool EnterShop(Game& game, int shopRow) {
  if (shopRow < 0 || shopRow >= static_cast<int>(std::size(story::kShops))) return false;
  const story::Shop& shop = story::kShops[shopRow];
  // The map is loaded once to find the keeper, then the player is put below it facing up.
  if (!PlacePlayer(game, shop.map, 0, 0, FACE_UP)) return false;
  const ObjectEntry& keeper = game.mapScene->objects[shop.object];
  return PlacePlayer(game, shop.map, keeper.worldX, keeper.worldY + kCell, FACE_UP);
}

void SetPurse(Game& game, int gold, const std::vector<std::pair<int, int>>& gifts) {
  MapSceneEntity& world = *game.mapScene;
  if (gold >= 0) world.scene.gold = gold;
  for (const auto& [item, count] : gifts) {
    for (int k = 0; k < count; ++k) GiveItem(world, item);
  }
}
