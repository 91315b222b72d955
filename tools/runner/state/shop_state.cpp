// shop: whether a shop runs, buy (0) or sell (1), its phase, the list cursor (the row, the
// sell grid's column and its top entry), the quantity (0 the smaller, 1 the larger) and the
// confirmation's choice (1 yes).
#include "game/game.h"
#include "tools/runner/state_json.h"
#include "world/map_scene_entity.h"

namespace {

void WriteShopState(const StateContext& context, json::Object& state) {
  const MapSceneEntity& world = *context.game.mapScene;
  const MenuState& menu = world.menu;
  const SceneState& scene = world.scene;
  state.Add("shop", json::Object()
                        .Add("open", scene.shopOpen != 0)
                        .Add("mode", menu.mode)
                        .Add("phase", scene.shopPhase)
                        .Add("cursor", json::Object()
                                           .Add("row", menu.targetRow)
                                           .Add("column", menu.targetColumn)
                                           .Add("scroll", scene.listScroll))
                        .Add("quantity", menu.quantityMode)
                        .Add("choice", menu.column));
}

const bool kRegistered = RegisterStateGroup(70, "shop", &WriteShopState);

}  // namespace
