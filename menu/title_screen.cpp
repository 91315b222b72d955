/*
 * Animates the title picture, runs the start window and the save-slot list, and starts a game once
 * the screen is dark. Update works in a fixed order: confirm the slot, step the start window, step
 * the list, start a game if one is due, then move the cursors and draw the windows. memberCursor
 * holds the choice between new game and continue, and loadSlotExists tells the start window
 * whether a continue may go on. DrawWindows passes the cursor to Draw through titleCursor. A
 * failed start resets the title and ends that update early.
 */
#include "menu/title_screen.h"

#include "engine/graphics/sprite_builder.h"
#include "engine/graphics/texture_slots.h"
#include "engine/input_state.h"
#include "engine/sound/sound.h"
#include "engine/system.h"
#include "menu/menu_zodx.h"
#include "world/save/save_paths.h"
#include "menu/window_state.h"
#include "world/data/character_stats_load.h"
#include "world/game_state.h"
#include "world/load_file.h"
#include "world/map_scene_entity.h"
#include "world/scenario/scenario_load.h"
#include "world/story_numbers.h"

namespace {

constexpr int kBobHeight = 16;
constexpr int kScrollStep = 3;
constexpr int kScrollHeight = 720;

// The values double as row numbers: DrawWindows multiplies the cursor by 96 to place the bar.
enum TitleChoice : int { CHOICE_NEW_GAME = 0, CHOICE_CONTINUE = 1 };

// The title's windows: the start window is memberWindow, the save-slot list contentWindow,
// each with that window's counter.
constexpr int kStartCounter = COUNTER_MEMBER;
constexpr int kListCounter = COUNTER_CONTENT;

// Both ends count, and the result depends on the numeric order of the WIN_ states.
bool InRange(int state, int low, int high) { return state >= low && state <= high; }

}  // namespace

// Each call moves the animation one step, so its speed follows the number of calls. The bob runs
// from 0 to 16 and back in 32 calls.
void CTitleZoDX::Draw() {
  SceneState& scene = mapScene->scene;
  if (title_.bob >= kBobHeight) {
    title_.bobDown = true;
    --title_.bob;
  } else if (title_.bob <= 0) {
    title_.bobDown = false;
    ++title_.bob;
  } else {
    title_.bob += title_.bobDown ? -1 : 1;
  }

  if (scene.reloadPending == 0) {
    // The picture is drawn twice, 720 apart, so that no gap shows as it moves down. At scroll 300
    // the copies start at 300 and -420; being 768 high, the upper one reaches 348 and overlaps the
    // lower.
    title_.scroll = (title_.scroll + kScrollStep) % kScrollHeight;
    QueueSprite(TEX_TITLE_BG, 16, title_.scroll, 1536, 768, 0, 0, 512, 256, kOpaqueWhite);
    QueueSprite(TEX_TITLE_BG, 16, title_.scroll - kScrollHeight, 1536, 768, 0, 0, 512, 256,
                kOpaqueWhite);
    QueueSprite(TEX_TITLE_ART, 413, 144, 480, 144, 0, 0, 160, 48, kOpaqueWhite);
    // The chosen entry swings between 457 and 473, around the 465 where it rests when not chosen.
    // Continue does the same around 561.
    const int newGameY = scene.titleCursor == CHOICE_NEW_GAME ? 457 + title_.bob : 465;
    QueueSprite(TEX_TITLE_ART, 512, newGameY, 288, 96, 160, 0, 96, 32, kOpaqueWhite);
    const int continueY = scene.titleCursor == CHOICE_CONTINUE ? 553 + title_.bob : 561;
    QueueSprite(TEX_TITLE_ART, 512, continueY, 288, 96, 160, 32, 96, 32, kOpaqueWhite);
  } else {
    QueueSprite(TEX_TITLE_ART, 0, 0, 1536, 768, 0, 256, 512, 256, kOpaqueWhite);
    QueueSprite(TEX_TITLE_ART, 400, 241 + title_.bob, 768, 132, 256, 0, 256, 44, kOpaqueWhite);
  }
}

void CTitleZoDX::Update() {
  MenuState& menu = mapScene->menu;
  // The slot under the cursor is confirmed before the start window looks at it, so a
  // continue always starts from the slot confirmed in this very frame (never from one
  // confirmed earlier and left).
  if (menu.memberCursor == CHOICE_CONTINUE) ConfirmSlot();
  UpdateStartWindow();
  if (menu.memberCursor == CHOICE_CONTINUE) {
    UpdateSlotList();
    // Full fade alone is not enough: the start window must also be held closed, which shows that a
    // choice was made.
    if (mapScene->scene.fadeAlpha == 255 && menu.memberWindow == WIN_CLOSED_HOLD) {
      if (!StartContinuedGame()) return;
    }
  }
  if (menu.memberCursor == CHOICE_NEW_GAME && mapScene->scene.fadeAlpha == 255 &&
      menu.memberWindow == WIN_CLOSED_HOLD) {
    // The failed start has already reset the menu state, so the cursor and drawing steps are left
    // out for this frame.
    if (!StartNewGame()) return;
  }
  UpdateCursors();
  AdvanceBlinkAlpha(mapScene->scene.blinkAlpha, frame_.titlePulseDown);
  DrawWindows();
}

// Opens the start window by itself whenever it is closed, closes it on a valid choice, and begins
// the fade-out only after confirm is released.
void CTitleZoDX::UpdateStartWindow() {
  MenuState& menu = mapScene->menu;
  SceneState& scene = mapScene->scene;
  const InputState& input = records_.system.input;
  const bool confirm = (input.buttonsHeld & BTN_CONFIRM) != 0;
  int& window = menu.memberWindow;
  int& counter = menu.windowCounter[kStartCounter];
  const bool pending = scene.reloadPending != 0;
  // True for the press itself and for each later closing frame, so the closing goes on after the
  // key is up.
  const bool chosen = (confirm && window == WIN_ACTIVE) || window == WIN_CLOSING;
  // The first confirm on continue finds the list closed, so this is false and UpdateSlotList opens
  // the list. A later confirm in the active list passes if ConfirmSlot has just set
  // loadSlotExists.
  const bool slotReady = InRange(menu.contentWindow, WIN_ACTIVE, WIN_CLOSED_HOLD) &&
                         menu.memberCursor == CHOICE_CONTINUE && scene.loadSlotExists == 1;

  if (window == WIN_CLOSED || window == WIN_OPENING) {
    window = WIN_OPENING;
    StepWindowOpening(window, counter);
  } else if (!confirm && window == WIN_OPEN) {
    if (!pending) window = WIN_ACTIVE;
  } else if (chosen && menu.memberCursor == CHOICE_NEW_GAME && !pending) {
    if (window == WIN_ACTIVE) records_.audio.PlaySe(SE_UI);
    window = WIN_CLOSING;
    StepWindowClosing(window, counter);
    if (window == WIN_CLOSED_HOLD) menu.mainWindow = 0;
  } else if (chosen && slotReady && !pending) {
    if (window == WIN_ACTIVE) records_.audio.PlaySe(SE_UI);
    window = WIN_CLOSING;
    // The list is told to close as well; UpdateSlotList steps its counter later in the same frame.
    menu.contentWindow = WIN_CLOSING;
    StepWindowClosing(window, counter);
    if (window == WIN_CLOSED_HOLD) menu.mainWindow = 0;
  } else if (!confirm && window == WIN_CLOSED_HOLD && !pending) {
    if (menu.memberCursor == CHOICE_NEW_GAME) {
      scene.fadeOut = 1;
      scene.fadeIn = 0;
    } else if (slotReady) {
      // On the frame of the release, UpdateSlotList has yet to turn the list from held closed to
      // closed, so slotReady still holds here. Running the list first would lose the continue. The
      // flag then keeps another confirm from reopening the list during the fade.
      title_.continueChosen = true;
      scene.fadeOut = 1;
      scene.fadeIn = 0;
    }
  }
}

// Loads the slot under the cursor at most once per press. Bit 0 of buttonLatch marks the press as
// used and is cleared when confirm is up while the list is in use.
void CTitleZoDX::ConfirmSlot() {
  MenuState& menu = mapScene->menu;
  SceneState& scene = mapScene->scene;
  InputState& input = records_.system.input;
  if (!InRange(menu.contentWindow, WIN_OPENING, WIN_CLOSED_HOLD)) return;
  if ((input.buttonsHeld & BTN_CONFIRM) == 0) {
    input.buttonLatch &= ~1u;
    return;
  }
  if ((input.buttonLatch & 1u) != 0 || menu.contentWindow != WIN_ACTIVE ||
      scene.reloadPending != 0) {
    return;
  }
  // Two columns by eight rows give slots 0 to 15; row 3, column 1 is slot 7.
  const int slot = 2 * menu.row + menu.column;
  CLoadFile files(&records_.system, mapScene);
  // Only a slot whose file is there and whose image could be taken into the world continues.
  scene.loadSlotExists =
      files.FileExists(SaveFilePath(records_.system, slot)) && files.ApplySaveSlot(slot) ? 1 : 0;
  input.buttonLatch |= 1u;
}

void CTitleZoDX::UpdateSlotList() {
  MenuState& menu = mapScene->menu;
  const SceneState& scene = mapScene->scene;
  const InputState& input = records_.system.input;
  const bool confirm = (input.buttonsHeld & BTN_CONFIRM) != 0;
  const bool cancel = (input.buttonsHeld & BTN_CANCEL) != 0;
  int& window = menu.contentWindow;
  int& counter = menu.windowCounter[kListCounter];
  if (scene.reloadPending != 0) return;

  if ((confirm && window == WIN_CLOSED && !title_.continueChosen) || window == WIN_OPENING) {
    if (window == WIN_CLOSED) {
      records_.audio.PlaySe(SE_UI);
      // The list shows the files as they are now.
      frame_.saveSlots.stale = true;
    }
    window = WIN_OPENING;
    StepWindowOpening(window, counter);
  } else if (!confirm && window == WIN_OPEN) {
    window = WIN_ACTIVE;
  } else if ((cancel && window == WIN_ACTIVE) || window == WIN_CLOSING) {
    if (window == WIN_ACTIVE) records_.audio.PlaySe(SE_UI);
    window = WIN_CLOSING;
    StepWindowClosing(window, counter);
  } else if (!confirm && !cancel && window == WIN_CLOSED_HOLD) {
    // Waits for both keys to come up, since a confirm still down would open the list again at
    // once.
    window = WIN_CLOSED;
  }
}

// The save was already taken into the world by ConfirmSlot, so currentMap is the saved map and
// only its scenario has to be loaded here.
bool CTitleZoDX::StartContinuedGame() {
  SceneState& scene = mapScene->scene;
  System& system = records_.system;
  scene.objectReset = 1;
  scene.areaSetupPending = 1;
  mapScene->mapCells.Release();
  system.bgmRestart = 0;
  title_.continueChosen = false;
  scene.reloadPending = 0;
  scene.previousMap = scene.currentMap;  // the saved map
  if (!LoadScenarioByNumber(records_, scene.currentMap)) {
    BackToTitle();
    return false;
  }
  UpdateCharacterStatsAndLearning(*mapScene);
  // Keeps the screen dark, so the fade-in set by EnterField starts from black.
  scene.fadeAlpha = 255;
  EnterField();
  return true;
}

bool CTitleZoDX::StartNewGame() {
  System& system = records_.system;
  // Comes first, so the start position, map and flags below are written over the fresh world. The
  // play time lies in System and is cleared separately.
  mapScene->NewGame();
  SceneState& scene = mapScene->scene;
  scene.objectReset = 1;
  scene.areaSetupPending = 1;
  mapScene->mapCells.Release();
  system.playFramesLow = 0;
  system.playFramesHigh = 0;
  mapScene->objects[kPlayerObject].worldX = story::kNewGameX;
  mapScene->objects[kPlayerObject].worldY = story::kNewGameY;
  system.bgmRestart = 0;
  scene.reloadPending = 0;
  scene.currentMap = story::kNewGameMap;
  scene.previousMap = story::kNewGameMap;
  // The characters are read before the field begins: a game never starts without them.
  if (!LoadScenarioByNumber(records_, story::kNewGameMap) || !LoadCharacterStats(system, *mapScene)) {
    BackToTitle();
    return false;
  }
  EnterField();
  return true;
}

// Shared end of both kinds of start, called only after their loads succeeded. It clears the menu
// state the title used and replaces the fade-out with a fade-in.
void CTitleZoDX::EnterField() {
  SceneState& scene = mapScene->scene;
  mapScene->ClearMenuState();
  scene.gameState = GS_FIELD;
  scene.fadeOut = 0;
  scene.fadeIn = 1;
  scene.titleCursor = 0;
  records_.system.bgmFadeIn = 1;
}

void CTitleZoDX::BackToTitle() {
  // The loader has said what is missing, once; the title opens again instead of trying the
  // same load in every frame.
  SceneState& scene = mapScene->scene;
  mapScene->ClearMenuState();
  title_.continueChosen = false;
  scene.gameState = GS_TITLE;
  scene.titleCursor = 0;
  scene.fadeAlpha = 255;
  scene.fadeOut = 0;
  scene.fadeIn = 1;
}

void CTitleZoDX::UpdateCursors() {
  MenuState& menu = mapScene->menu;
  const InputState& input = records_.system.input;
  const bool confirm = (input.buttonsHeld & BTN_CONFIRM) != 0;
  const bool up = (input.dirHeld & DIR_UP) != 0, down = (input.dirHeld & DIR_DOWN) != 0;
  const bool left = (input.dirHeld & DIR_LEFT) != 0, right = (input.dirHeld & DIR_RIGHT) != 0;
  bool* fast = frame_.titleRepeat.fast;

  // The start cursor moves only while the list is closed. Start cursor, list rows and list columns
  // use repeat slots 1, 2 and 8, so their key timing stays separate.
  if (menu.memberWindow == WIN_ACTIVE && menu.contentWindow == WIN_CLOSED &&
      StepKeyRepeat(menu.repeatCounter[1], fast[1], up || down, kRepeatDelayField)) {
    if (up && !confirm) {
      menu.memberCursor = menu.memberCursor - 1 < 0 ? 1 : menu.memberCursor - 1;
    } else if (down) {
      menu.memberCursor = menu.memberCursor + 1 > 1 ? 0 : menu.memberCursor + 1;
    }
  }
  if (!InRange(menu.contentWindow, WIN_OPENING, WIN_CLOSED_HOLD)) return;
  // The repeat step runs even with confirm down, but the move is dropped, so the cursor stays on
  // the slot being confirmed. Rows wrap: up from 0 goes to 7, down from 7 to 0.
  if (StepKeyRepeat(menu.repeatCounter[2], fast[2], up || down, kRepeatDelayField) && !confirm) {
    if (up) {
      menu.row = menu.row == 0 ? 7 : menu.row - 1;
    } else if (down) {
      menu.row = menu.row == 7 ? 0 : menu.row + 1;
    }
  }
  if (StepKeyRepeat(menu.repeatCounter[8], fast[8], left || right, kRepeatDelayField) &&
      !confirm) {
    if (left) {
      menu.column = menu.column == 0 ? 1 : menu.column - 1;
    } else if (right) {
      menu.column = menu.column == 1 ? 0 : menu.column + 1;
    }
  }
}

void CTitleZoDX::DrawWindows() {
  MenuState& menu = mapScene->menu;
  const int c1 = menu.windowCounter[kStartCounter];
  const int c2 = menu.windowCounter[kListCounter];
  // The bar grows from its middle as the counter goes from 0 to 8: at 4 it is 3 high and starts 1
  // lower, at 8 it is 6 high.
  if (c1 > 0) DrawWindow(468, menu.memberCursor * 96 + (8 - c1) * 6 / 16 + 518, 384, c1 * 6 / 8);
  // Draw reads this to pick the entry that bobs, so it is copied after the cursors have moved.
  mapScene->scene.titleCursor = menu.memberCursor;

  if (!InRange(menu.contentWindow, WIN_OPENING, WIN_CLOSED_HOLD) || c2 <= 0) return;
  for (int k = 0; k < 8; ++k) {
    // Each slot box grows from its top left corner to 440 by 90 at counter 8, filling the grid
    // exactly; at 4 it is 220 by 45.
    DrawSkinnedWindow(304, 90 * k, c2 * 55, c2 * 90 / 8);
    DrawSkinnedWindow(744, 90 * k, c2 * 55, c2 * 90 / 8);
  }
  DrawWindow(menu.column * 440 + 308, menu.row * 90 + (8 - c2) * 80 / 16 + 5, 430, c2 * 10);
  // Times and headers appear only at full size, as they would not fit the boxes before that.
  if (c2 > 7) {
    CMenuZoDX slots(records_, frame_);
    slots.DrawSaveSlotTimes();
    slots.DrawSaveSlotHeaders();
  }
}
