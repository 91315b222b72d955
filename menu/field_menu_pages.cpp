// The pages whose action is one press or a setting: the row, the formation, the options,
// the return to the title and the save.
#include "engine/input/input.h"
#include "engine/messages.h"
#include "engine/sound/sound.h"
#include "engine/system.h"
#include "menu/field_menu.h"
#include "menu/field_menu_actions.h"
#include "menu/menu_zodx.h"
#include "menu/window_state.h"
#include "platform/platform.h"
#include "world/load_file.h"
#include "world/map_scene_entity.h"
#include "world/save/save_paths.h"
#include "world/textures/texture_set.h"

namespace {

// The numbers serve both as menu.row and as the index into optionValues, so they must match the
// order on screen. Rows 7 and 8 are pad buttons too, reached through the range from
// OPT_PAD_CONFIRM to OPT_PAD_PAGE.
enum OptionRow : int {
  OPT_SCREEN = 0,
  OPT_VSYNC = 1,
  OPT_TIMER = 2,
  OPT_FRAME_SKIP = 3,
  OPT_BGM_VOLUME = 4,
  OPT_SE_VOLUME = 5,
  OPT_PAD_CONFIRM = 6,
  OPT_PAD_PAGE = 9,
  OPT_WINDOW_SKIN = 10,
};

// A volume is kept as steps in optionValues and as steps * 500 in System, so the maximum of 10,000
// is step 20.
constexpr int kVolumeStep = 500;
constexpr int kVolumeMax = 10'000;
constexpr int kWindowSkins = 10;
constexpr int kPadButtons = 4;  // A, B, X, Y as 0x1000 << k

bool Shown(int state) { return state >= WIN_OPENING && state <= WIN_CLOSED_HOLD; }

// The value strings of the first four option rows, 29 characters each, by row and value.
constexpr const char* kScreenTexts[] = {"      Window                 ", "    FullScreen               "};
constexpr const char* kOnOffTexts[] = {"       OFF                   ", "       ON                    "};
constexpr const char* kTimerTexts[] = {"    timeGetTime              ", "PerformanceCounter           ",
                                       "      Sleep                  ", "     No Wait                 "};

}  // namespace

void CMenuZoDX::ToggleFieldMenuRow() {
  MenuState& menu = mapScene->menu;
  InputState& input = records_.system.input;
  const FieldMenuParty party(*mapScene);
  if (menu.category != PAGE_ROW || menu.memberWindow != WIN_ACTIVE || !party.Present(menu.memberCursor) ||
      !FreshConfirm(input)) {
    return;
  }
  records_.audio.PlaySe(SE_UI);
  int& backRow = mapScene->characters[party.MemberAt(menu.memberCursor)].backRow;
  // Any value other than 0 counts as the back row and goes to 0, so the field holds 0 or 1 after a
  // toggle.
  backRow = backRow != 0 ? 0 : 1;
  ConsumeConfirm(input);
}

// False means only that the leader's sheet could not be loaded; a frame with nothing to swap
// returns true. After a failure the new order stays and both windows remain open.
bool CMenuZoDX::SwapFieldMenuFormation() {
  MenuState& menu = mapScene->menu;
  InputState& input = records_.system.input;
  const int a = menu.memberCursor, b = menu.row;
  // The range checks guard the partyMembers index. Picking the same slot twice leaves here with
  // the press unspent.
  if (menu.category != PAGE_FORMATION || menu.contentWindow != WIN_ACTIVE || !FreshConfirm(input) || a == b ||
      a < 0 || a >= kPartySize || b < 0 || b >= kPartySize) {
    return true;
  }
  int* members = mapScene->scene.partyMembers;
  std::swap(members[a], members[b]);
  // The press is spent either way, so a sheet that fails does not swap back and forth.
  ConsumeConfirm(input);
  // Loaded after the swap, so that the sheet is chosen from the new order.
  CReSur textures(&records_.graphics, &records_.system, mapScene);
  if (!textures.LoadLeaderSheet()) return false;
  menu.memberWindow = WIN_CLOSING;
  menu.contentWindow = WIN_CLOSING;
  return true;
}

// Carries the values edited by the cursor code over to the live settings, in each frame the page
// shows. The on/off settings and the timer are compared on any row, while volumes, pad buttons and
// skin change only from their own row.
void CMenuZoDX::ApplyFieldMenuOptions() {
  const MenuState& menu = mapScene->menu;
  if (menu.category != PAGE_OPTIONS || !Shown(menu.contentWindow)) return;
  System& system = records_.system;
  InputState& input = system.input;
  int* values = system.optionValues;
  const int row = menu.row;
  // Needed so that merely resting on a volume, pad or skin row does not overwrite the live setting
  // with the stored value.
  const bool sideways = (input.dirHeld & (DIR_LEFT | DIR_RIGHT)) != 0;

  // Anything but 0 or 1 is ignored and leaves the setting as it was.
  if ((values[OPT_VSYNC] == 0 || values[OPT_VSYNC] == 1) && (values[OPT_VSYNC] != system.vsync || row == OPT_VSYNC)) {
    system.vsync = values[OPT_VSYNC];
  }
  // Timer 0 is taken only from its own row: elsewhere an unset value would switch it.
  const int timer = values[OPT_TIMER];
  // With mode 2 running, a stored 0 changes nothing while the cursor is on another row, but
  // selects mode 0 on the timer row.
  if ((timer >= 1 && timer <= 3 && timer != system.timerMode) || (timer == 0 && row == OPT_TIMER)) {
    system.timerMode = timer;
  }
  if ((values[OPT_FRAME_SKIP] == 0 || values[OPT_FRAME_SKIP] == 1) &&
      (values[OPT_FRAME_SKIP] != system.frameSkip || row == OPT_FRAME_SKIP)) {
    system.frameSkip = values[OPT_FRAME_SKIP];
  }
  if (row == OPT_BGM_VOLUME) {
    // Step 7 gives 3,500.
    if (sideways && system.bgmVolume <= kVolumeMax) system.bgmVolume = values[OPT_BGM_VOLUME] * kVolumeStep;
    records_.audio.ApplyBgmVolume();
  }
  if (row == OPT_SE_VOLUME) {
    // The menu sound again and again, at the volume being chosen.
    records_.audio.RestartSe0();
    if (sideways && system.seVolume <= kVolumeMax) system.seVolume = values[OPT_SE_VOLUME] * kVolumeStep;
    records_.audio.ApplySeVolume();
  }
  if (row >= OPT_PAD_CONFIRM && row <= OPT_PAD_PAGE) {
    // Rows 6 to 9 become entries 0 to 3 of padButtonMap.
    const int k = row - OPT_PAD_CONFIRM;
    if (sideways) input.padButtonMap[k] = static_cast<uint8_t>(values[row]);
    if (input.inputMode == INPUT_KEYBOARD_PAD) {
      // A face button pressed on the row becomes the row's button.
      records_.input.PollPads();
      const uint16_t buttons = records_.input.pads[0].state.buttons;
      for (int b = 0; b < kPadButtons; ++b) {
        // Bit 0x4000 is b = 2, so X stores 2. The loop does not stop at a hit: with A and X held
        // together, the higher number, 2, stays.
        if ((buttons & (0x1000u << b)) == 0) continue;
        input.padButtonMap[k] = static_cast<uint8_t>(b);
        // Written back so that the next sideways press starts from this button and not from the
        // old one.
        values[row] = b;
      }
    }
  }
  if (row == OPT_WINDOW_SKIN && sideways && values[OPT_WINDOW_SKIN] >= 0 && values[OPT_WINDOW_SKIN] < kWindowSkins) {
    mapScene->scene.windowSkin = values[OPT_WINDOW_SKIN];
  }
}

// The bars mark the live settings, not optionValues, so a value that was refused is never shown as
// chosen.
void CMenuZoDX::DrawFieldMenuOptionBars() {
  const System& system = records_.system;
  const int counter = mapScene->menu.windowCounter[COUNTER_CONTENT];
  // Each entry is a column number: timer mode 2 puts its bar at 394 + 376 = 770. The flags are
  // reduced to 0 or 1 to stay within their two columns.
  const int shown[4] = {system.fullScreen != 0 ? 1 : 0, system.vsync != 0 ? 1 : 0, system.timerMode,
                        system.frameSkip != 0 ? 1 : 0};
  for (int k = 0; k < 4; ++k) DrawWindowOpenV(394 + 188 * shown[k], 78 + 52 * k, 188, 20, counter);
  for (int k = 0; k < 4; ++k) {
    DrawWindowOpenV(576 + 30 * system.input.padButtonMap[k], 390 + 52 * k, 30, 20, counter);
  }
  DrawWindowOpenV(576 + 30 * mapScene->scene.windowSkin, 598, 30, 20, counter);
}

void CMenuZoDX::DrawFieldMenuOptionTexts() {
  const System& system = records_.system;
  const NameTable18& words = mapScene->systemWords;
  // Words 68 and 69 are the cells of the volume bars, so the labels go from word 67 on to word 70.
  for (int k = 0; k < 7; ++k) DrawLabel(358, 54 + 52 * k, words.Row(61 + k));
  for (int k = 0; k < 4; ++k) DrawLabel(398, 388 + 52 * k, words.Row(70 + k));
  DrawLabel(358, 574, words.Row(74));
  // The 188 pixel step must match the one in DrawFieldMenuOptionBars, or the bars miss their
  // texts.
  auto line = [&](int y, const char* const* texts, int count) {
    for (int column = 0; column < count; ++column) DrawAscii(398 + 188 * column, 76 + 52 * y, texts[column]);
  };
  line(0, kScreenTexts, 2);
  line(1, kOnOffTexts, 2);
  line(2, kTimerTexts, 4);
  line(3, kOnOffTexts, 2);
  // Each digit with its two spaces takes three characters of 10 pixels, which is the 30 pixel step
  // of the bars. The fifth line belongs to the window skin.
  for (int k = 0; k < 5; ++k) DrawAscii(586, 388 + 52 * k, "0  1  2  3  4  5  6  7  8  9 ");
  // The volumes as twenty cells, the filled ones first.
  const std::u16string_view filled = words.Row(68).substr(0, 1), empty = words.Row(69).substr(0, 1);
  auto bar = [&](int y, int volume) {
    // A volume of 3,500 fills 7 cells. The last cell starts at 398 + 20 * 19 = 778, so 10,000
    // fills all twenty.
    const int n = volume / kVolumeStep;
    for (int i = 0; 398 + 20 * i <= 778; ++i) DrawLabel(398 + 20 * i, y, i < n ? filled : empty);
  };
  bar(284, system.bgmVolume);
  bar(336, system.seVolume);
}

// Reads the held button without spending the press; repeating this while it is held only sets the
// same values again.
void CMenuZoDX::ArmFieldMenuTitleReturn() {
  const MenuState& menu = mapScene->menu;
  if (menu.category != PAGE_TITLE || !Shown(menu.memberWindow) || menu.memberCursor != 1 ||
      (records_.system.input.buttonsHeld & BTN_CONFIRM) == 0) {
    return;
  }
  // Kept in the frame state because this object lasts one frame and the fade takes longer.
  frame_.fieldMenuPages.titleReturnArmed = true;
  mapScene->scene.fadeOut = 1;
  mapScene->scene.fadeIn = 0;
}

bool CMenuZoDX::CompleteFieldMenuTitleReturn() {
  bool& armed = frame_.fieldMenuPages.titleReturnArmed;
  // The flag tells this fade from others that also reach 255, the fully dark screen.
  if (!armed || mapScene->scene.fadeAlpha != 255) return false;
  // Cleared before leaving, so a later fade to black does not return to the title again.
  armed = false;
  ReturnToTitle(0);
  return true;
}

bool CMenuZoDX::SaveFromFieldMenu() {
  const MenuState& menu = mapScene->menu;
  InputState& input = records_.system.input;
  if (menu.category != PAGE_SAVE || menu.contentWindow != WIN_ACTIVE || !FreshConfirm(input)) return true;
  records_.audio.PlaySe(SE_UI);
  // Two slots a row: row 3, column 1 is slot 7.
  const int slot = 2 * menu.row + menu.column;
  if (slot < 0 || slot >= kSaveSlots) return true;
  // The press is spent either way: a failed save shows its boxes once, not every frame.
  ConsumeConfirm(input);
  CLoadFile files(&records_.system, mapScene);
  if (!files.SaveGame(SaveFilePath(records_.system, slot), slot)) {
    platform::Current().ShowMessageBox(kMsgSaveFailed, kTitleError);
    return false;
  }
  // Set only after a successful save, so the slot list reads the files again the next time it is
  // drawn.
  frame_.saveSlots.stale = true;
  return true;
}
