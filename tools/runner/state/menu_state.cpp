// menu: the field menu's page, its cursors and its windows' states, while it is shown
// (null while it is closed).
#include "engine/system.h"
#include "game/game.h"
#include "tools/runner/state_json.h"
#include "world/map_scene_entity.h"

namespace {

void WriteMenuState(const StateContext& context, json::Object& state) {
  const MapSceneEntity& world = *context.game.mapScene;
  const MenuState& menu = world.menu;
  // The game state is tested too because a battle uses mainWindow for its command window. The
  // range relies on the order of the WIN_ values, and WIN_CLOSED_HOLD lies inside it, so that
  // state still counts as shown.
  if (world.scene.gameState != GS_FIELD || menu.mainWindow < WIN_OPENING || menu.mainWindow > WIN_CLOSED_HOLD) {
    state.AddRaw("menu", "null");
    return;
  }
  json::Array options;
  // The options are listed by position, so their order is that of System's optionValues.
  for (int value : context.game.system->optionValues) options.Add(value);
  // scroll comes from the scene, not from MenuState; the shop group reports the same listScroll,
  // targetRow and targetColumn.
  state.Add("menu",
            json::Object()
                .Add("page", menu.category)
                .Add("cursor", json::Object().Add("row", menu.row).Add("column", menu.column))
                .Add("member", menu.memberCursor)
                .Add("target", json::Object().Add("row", menu.targetRow).Add("column", menu.targetColumn))
                .Add("action", menu.actionCursor)
                .Add("confirm", menu.confirmCursor)
                .Add("scroll", world.scene.listScroll)
                .Add("main", menu.mainWindow)
                .Add("memberWindow", menu.memberWindow)
                .Add("content", menu.contentWindow)
                .Add("targetWindow", menu.targetWindow)
                .Add("actionWindow", menu.actionWindow)
                .Add("confirmWindow", menu.confirmWindow)
                .Add("options", options));
}

const bool kRegistered = RegisterStateGroup(60, "menu", &WriteMenuState);

}  // namespace
