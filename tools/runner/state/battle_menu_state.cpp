// battleMenu: the battle menu and the end of the battle as the end-to-end battle tests read
// them; kept after the battle too (the return to the field marks it).
#include "game/game.h"
#include "tools/runner/state_json.h"
#include "world/battle_record/battle_scene_entity.h"
#include "world/map_scene_entity.h"

namespace {

// N is deduced from the array passed, so the list has one entry per element and follows the array
// if its size changes.
template <size_t N>
json::Array Ints(const int (&values)[N]) {
  json::Array list;
  for (int v : values) list.Add(v);
  return list;
}

// There is no test of gameState, so the object is written in every state; outside a battle it
// shows whatever the records still hold.
void WriteBattleMenuState(const StateContext& context, json::Object& state) {
  const MapSceneEntity& world = *context.game.mapScene;
  const SceneState& scene = world.scene;
  const MenuState& menu = world.menu;
  const BattleSceneEntity& battle = *context.game.battleScene;
  // commandWindow and resultPage come from menu.mainWindow and menu.targetWindow, which the
  // windows group also writes under their own names. The battle reuses these two fields of the
  // field menu.
  state.Add("battleMenu", json::Object()
                          .Add("troop", scene.troopId)
                          .Add("roundRunning", scene.roundRunning)
                          .Add("commandWindow", menu.mainWindow)
                          .Add("commandMember", battle.commandMember)
                          .Add("commands", Ints(scene.commands))
                          .Add("resultPage", menu.targetWindow)
                          .Add("resultPageFrames", battle.resultPageFrames)
                          .Add("overTimer", battle.battleOverTimer)
                          .Add("partyDefeated", battle.partyDefeated)
                          .Add("notWon", scene.battleNotWon)
                          .Add("specialLost", scene.specialBattleLost)
                          .Add("returned", scene.returnedFromBattle)
                          .Add("leveledUp", Ints(scene.leveledUp))
                          .Add("itemDropped", Ints(scene.itemDropped)));
}

// Initialising this constant does the registering; 45 puts the group after battle (40) and before
// menu (60).
const bool kRegistered = RegisterStateGroup(45, "battleMenu", &WriteBattleMenuState);

}  // namespace
