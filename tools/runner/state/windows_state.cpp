// windows (every window state of MenuState by name) and talk {open, speaker, text: the page as
// typed so far}.
#include <algorithm>
#include <string_view>

#include "game/game.h"
#include "platform/path.h"
#include "tools/runner/state_json.h"
#include "world/map_scene_entity.h"

namespace {

// Both keys are written in every game state, since the field, shops and battles share these
// windows.
void WriteWindowsState(const StateContext& context, json::Object& state) {
  const MapSceneEntity& world = *context.game.mapScene;
  const MenuState& menu = world.menu;
  state.Add("windows", json::Object()
                           .Add("messageWindow", menu.messageWindow)
                           .Add("mainWindow", menu.mainWindow)
                           .Add("memberWindow", menu.memberWindow)
                           .Add("contentWindow", menu.contentWindow)
                           .Add("targetWindow", menu.targetWindow)
                           .Add("actionWindow", menu.actionWindow)
                           .Add("confirmWindow", menu.confirmWindow)
                           .Add("shopWindow", menu.shopWindow)
                           .Add("quantityWindow", menu.quantityWindow)
                           .Add("shopConfirmWindow", menu.shopConfirmWindow)
                           .Add("listWindow", menu.listWindow));

  const MessageState& message = world.message;
  // Keeps the length within messageText, so a negative count gives an empty text and a count that
  // is too large stops at the array's end.
  const int typed = std::clamp(message.typedCount, 0, static_cast<int>(std::size(world.messageText)));
  // The view takes its length from typed and needs no terminator. It counts UTF-16 units: with
  // typedCount 3 it holds the first three units of the page.
  const std::u16string_view text(world.messageText, static_cast<size_t>(typed));
  // WIN_CLOSED_HOLD still counts as open here. The text is written whether or not the window is
  // open, so a reader should check open first.
  state.Add("talk", json::Object()
                        .Add("open", menu.messageWindow >= WIN_OPENING && menu.messageWindow <= WIN_CLOSED_HOLD)
                        .Add("speaker", message.speakerObject)
                        .AddString("text", platform::ToUtf8(text)));
}

const bool kRegistered = RegisterStateGroup(30, "windows", &WriteWindowsState);

}  // namespace
