// The talk window, the yes/no window on its last page, and the player and the spoken-to
// person turning towards each other.
#include "menu/talk_window.h"

#include <string_view>

#include "engine/input_state.h"
#include "engine/sound/sound.h"
#include "engine/system.h"
#include "menu/menu_zodx.h"
#include "menu/window_state.h"
#include "world/map_scene_entity.h"

namespace {

constexpr int kTalkBoxLeft = 16;
constexpr int kTalkBoxHeight = 144;

// The yes/no window above the talk box's right end: no on the upper row, yes on the lower.
constexpr int kChoiceX = 851, kChoiceAbove = 224, kChoiceW = 200, kChoiceH = 50;
// The bar covers one row of the window and moves down by kChoiceRowHeight for the lower one. In a
// view 720 high the two rows lie at 500 and 520.
constexpr int kChoiceBarX = 855, kChoiceBarAbove = 220, kChoiceBarW = 190, kChoiceBarH = 20;
constexpr int kChoiceRowHeight = 20;
constexpr int kWordNo = 15, kWordYes = 16;
constexpr int kChoiceRepeatIndex = 1;
constexpr int kFieldMenuOptionsPage = 7;  // its own cursor uses the yes/no window's state

// True when at least one of the bits is down, so a mask of two buttons asks for either of them.
bool Held(uint32_t buttons, uint32_t bits) { return (buttons & bits) != 0; }
// Both ends count. Used on window states, the test rests on the numeric order of the WIN_ values,
// so reordering those changes which states pass.
bool InRange(int value, int lo, int hi) { return value >= lo && value <= hi; }

// The facing that looks from one position towards another, by the signs of the offset.
int FacingTowards(int dx, int dy) {
  // Diagonals are tested first because the single-axis tests below would also accept them. Only
  // the signs count, so an offset of (1, 300) gives down-right. Positive dy is down; (0, 0) would
  // end as up, which FaceSpeaker avoids by returning early.
  if (dx > 0 && dy > 0) return FACE_DOWN_RIGHT;
  if (dx < 0 && dy < 0) return FACE_UP_LEFT;
  if (dx > 0 && dy < 0) return FACE_UP_RIGHT;
  if (dx < 0 && dy > 0) return FACE_DOWN_LEFT;
  if (dx > 0) return FACE_RIGHT;
  if (dx < 0) return FACE_LEFT;
  return dy > 0 ? FACE_DOWN : FACE_UP;
}

}  // namespace

// Lifts the WIN_BLOCKED that the opening put on the main and shop windows. An auto-closing talk
// runs this at its last press and again when the closing step ends, which is harmless to the
// fields because each gets a fixed value.
void CMenuZoDX::FinishTalkClosing() {
  MapSceneEntity& world = *mapScene;
  world.message.messageActive = 0;
  world.menu.mainWindow = WIN_CLOSED;
  world.menu.shopWindow = WIN_CLOSED;
  world.menu.category = 0;
  world.message.helpIndex = 1;
  world.message.helpIndexPrev = 0;
  frame_.talkPageCounter = 0;
  ResetMessage();
}

// Runs one frame of the talk, one state per call. startText is read only while opening, but the
// other arguments are read in later states too, so a caller must pass the same values for the
// whole talk.
void CMenuZoDX::UpdateMessageWindow(int startText, int pages, int hasChoice, int autoClose) {
  MapSceneEntity& world = *mapScene;
  MenuState& menu = world.menu;
  MessageState& message = world.message;
  int& pageCounter = frame_.talkPageCounter;
  int& counter = menu.windowCounter[COUNTER_TALK];
  const uint32_t buttons = records_.system.input.buttonsHeld;
  const bool confirmHeld = Held(buttons, BTN_CONFIRM);
  const bool pressHeld = Held(buttons, BTN_CONFIRM | BTN_CANCEL);

  switch (menu.messageWindow) {
    case WIN_OPENING:
      message.messageActive = 1;
      menu.mainWindow = WIN_BLOCKED;
      menu.shopWindow = WIN_BLOCKED;
      ResetMessage();
      // Written again in every opening frame; the page turns below count on from here.
      message.talkIndex = startText;
      message.pagesLeft = pages;
      pageCounter = 0;
      StepWindowOpening(menu.messageWindow, counter);
      FaceSpeaker();
      return;
    case WIN_OPEN:
      // A confirm still down from starting the talk must come up first, or it would count as the
      // press on the first page.
      if (!confirmHeld) menu.messageWindow = WIN_ACTIVE;
      return;
    case WIN_ACTIVE: {
      // Input counts only once the page's text is complete. That includes the release that makes
      // the counter even, so on later pages a key already down at that moment must first come up.
      if (message.textComplete != 1) return;
      if (!pressHeld) {
        // The press that turned the page is spent once the keys are up.
        if (pageCounter % 2 != 0) ++pageCounter;
        return;
      }
      // The counter is even while a page waits for a press and odd until the press that turned it
      // is released. With 3 pages the last value is 4: press to 1, release to 2, press to 3,
      // release to 4, and the next press closes. With one page it is 0, so the first press closes.
      const int lastPageCounter = 2 * pages - 2;
      if (pageCounter % 2 == 0 && pageCounter < lastPageCounter) {
        ++message.talkIndex;
        --message.pagesLeft;
        ++pageCounter;
        ResetMessage();
        return;
      }
      // A press held on from a page turn ends here with an odd counter, so holding the key does
      // not run through the pages.
      if (pageCounter < lastPageCounter) return;
      if (hasChoice == 1) {
        // Closes together with the yes/no window, once that one takes input.
        if (InRange(menu.memberWindow, WIN_ACTIVE, WIN_CLOSED_HOLD)) menu.messageWindow = WIN_CLOSING;
      } else if (autoClose == 1) {
        // Gone at once, without shrinking: the next frame holds it closed.
        menu.messageWindow = WIN_CLOSING;
        counter = 0;
        FinishTalkClosing();
      } else {
        menu.messageWindow = WIN_CLOSING;
      }
      return;
    }
    case WIN_CLOSING:
      StepWindowClosing(menu.messageWindow, counter);
      if (menu.messageWindow == WIN_CLOSED_HOLD) FinishTalkClosing();
      return;
    case WIN_CLOSED_HOLD:
      // The state stays at WIN_CLOSED_HOLD; this function does not move it on. An auto-closing
      // talk skips the release of the textures.
      if (!pressHeld && autoClose == 0) ReleaseTextTextures();
      return;
    default:
      return;
  }
}

void CMenuZoDX::DrawMessageWindow() {
  MapSceneEntity& world = *mapScene;
  const System& system = records_.system;
  // The box sits at the bottom unless the player stands low enough to be covered by it. In a view
  // 720 high the limit is 576: at 576 the box is at the bottom, at 577 it moves to the top.
  const int top = world.objects[kPlayerObject].screenY <= system.viewHeight - kTalkBoxHeight
                      ? system.viewHeight - kTalkBoxHeight
                      : 0;
  const int counter = world.menu.windowCounter[COUNTER_TALK];
  DrawWindowGrowCentre(kTalkBoxLeft, top, system.viewWidth, kTalkBoxHeight, counter);
  // Text waits until the window has its full size.
  if (counter <= kWindowCounterFull - 1) return;
  if (world.message.instantText == 1) {
    DrawWholeMessageText(MESSAGE_TALK, 0, 0, DESCRIPTION_ITEM);
  } else {
    DrawMessageText(MESSAGE_TALK, 0, 0, DESCRIPTION_ITEM);
  }
  if (world.message.textComplete == 1) DrawPageMarker(0);
}

// Steps, moves and draws the yes/no window in one call. Its state advances only while the talk
// window is in use, but the drawing and the answer at the end are not tied to that.
void CMenuZoDX::UpdateChoiceWindow() {
  MapSceneEntity& world = *mapScene;
  MenuState& menu = world.menu;
  MessageState& message = world.message;
  SceneState& scene = world.scene;
  const uint32_t buttons = records_.system.input.buttonsHeld;
  const bool confirmHeld = Held(buttons, BTN_CONFIRM);
  const bool pressHeld = Held(buttons, BTN_CONFIRM | BTN_CANCEL);
  int& counter = menu.windowCounter[COUNTER_MEMBER];

  AdvanceBlinkAlpha(scene.blinkAlpha, frame_.choicePulseDown);

  const bool talkShown = InRange(menu.messageWindow, WIN_OPENING, WIN_CLOSED_HOLD);
  if (talkShown) {
    switch (menu.memberWindow) {
      case WIN_OPENING:
        if (message.textComplete != 1) break;
        // The counter is 0 only before the first opening step, so the sound plays once.
        if (counter == 0) records_.audio.PlaySe(SE_UI);
        StepWindowOpening(menu.memberWindow, counter);
        break;
      case WIN_OPEN:
        if (!confirmHeld && message.textComplete == 1) menu.memberWindow = WIN_ACTIVE;
        break;
      case WIN_ACTIVE:
        // Confirm and cancel both close the window with the cursor where it is; cancel does not
        // switch the answer to no.
        if (pressHeld) {
          records_.audio.PlaySe(SE_UI);
          menu.memberWindow = WIN_CLOSING;
        }
        break;
      case WIN_CLOSING:
        StepWindowClosing(menu.memberWindow, counter);
        if (menu.memberWindow == WIN_CLOSED_HOLD) {
          counter = 0;
          menu.mainWindow = WIN_CLOSED;
          // The answer is copied from this cursor at the end of the same call, so a yes can be
          // read only until the window has finished closing. After that it reads 0, which is no.
          menu.memberCursor = 0;
          menu.quantityMode = 0;
          message.helpIndex = 1;
          message.helpIndexPrev = 0;
          ResetMessage();
        }
        break;
      case WIN_CLOSED_HOLD:
        if (!pressHeld) menu.memberWindow = WIN_CLOSED;
        break;
      default:
        break;
    }
  }

  if (menu.memberWindow == WIN_ACTIVE && menu.category != kFieldMenuOptionsPage) {
    const uint32_t dirs = records_.system.input.dirHeld;
    const bool axisHeld = Held(dirs, DIR_UP | DIR_DOWN);
    // Two rows: up and down both go to the other row.
    if (StepKeyRepeat(menu.repeatCounter[kChoiceRepeatIndex], frame_.choiceRepeat.fast[kChoiceRepeatIndex],
                      axisHeld, kRepeatDelayField)) {
      menu.memberCursor = menu.memberCursor == 1 ? 0 : 1;
    }
  }

  const int viewHeight = records_.system.viewHeight;
  if (counter > 0) {
    DrawWindowGrowCentre(kChoiceX, viewHeight - kChoiceAbove, kChoiceW, kChoiceH, counter);
    DrawWindowOpenV(kChoiceBarX, viewHeight - kChoiceBarAbove + kChoiceRowHeight * menu.memberCursor,
                    kChoiceBarW, kChoiceBarH, counter);
  }
  if (talkShown && (menu.memberWindow == WIN_OPEN || menu.memberWindow == WIN_ACTIVE) &&
      message.textComplete == 1) {
    DrawLabel(kChoiceBarX, viewHeight - kChoiceBarAbove, world.systemWords.Row(kWordNo));
    DrawLabel(kChoiceBarX, viewHeight - kChoiceBarAbove + kChoiceRowHeight, world.systemWords.Row(kWordYes));
  }

  // 0 is no and 1 is yes, matching the rows from top to bottom. Written in every call, even before
  // the player has chosen.
  scene.choiceAnswer = menu.memberCursor;
}

// Called in each opening frame. An index outside the object table turns nobody, and two objects on
// the same spot keep their facings.
void CMenuZoDX::FaceSpeaker() {
  MapSceneEntity& world = *mapScene;
  const int speaker = world.message.speakerObject;
  if (speaker < 0 || speaker >= kObjectCount) return;
  ObjectEntry& player = world.objects[kPlayerObject];
  ObjectEntry& other = world.objects[speaker];
  // The offset runs from the player to the speaker, and the speaker gets it negated. A speaker 32
  // to the right gives (32, 0): the player faces right and the speaker left.
  const int dx = other.worldX - player.worldX;
  const int dy = other.worldY - player.worldY;
  if (dx == 0 && dy == 0) return;
  player.facing = FacingTowards(dx, dy);
  // The page in force is page 0 (eventPage stays 0).
  if (other.pages[0].facesSpeaker == 1) other.facing = FacingTowards(-dx, -dy);
}

void ShowEventMessage(const Records& records, MenuFrameState& frame, int startText, int pages,
                      int hasChoice, int autoClose) {
  MapSceneEntity& world = records.mapScene;
  MenuState& menu = world.menu;
  // The row of the last page, since each page turn adds one to talkIndex. Row 10 with 3 pages ends
  // at 12; a page count of 0 or less is checked as one page.
  const int lastRow = startText + (pages > 1 ? pages - 1 : 0);
  if (startText < 0 || lastRow >= kTalkTextCount) {
    // Nothing to show: the talk is over before it began, and a question is answered no.
    if (InRange(menu.messageWindow, WIN_OPENING, WIN_CLOSING)) {
      // Done only from an opening to a closing state, so repeated calls with the same bad rows
      // leave the held-closed window alone.
      menu.messageWindow = WIN_CLOSED_HOLD;
      menu.windowCounter[COUNTER_TALK] = 0;
      menu.mainWindow = WIN_CLOSED;
      menu.shopWindow = WIN_CLOSED;
      menu.memberWindow = WIN_CLOSED;
      menu.windowCounter[COUNTER_MEMBER] = 0;
      menu.memberCursor = 0;
      world.scene.choiceAnswer = 0;
      world.message.messageActive = 0;
      world.message.textComplete = 0;
      world.message.typedCount = 0;
      frame.talkPageCounter = 0;
    }
    return;
  }
  // This object lasts for one call, so whatever must survive to the next frame, such as the page
  // counter, lives in the records and the frame state.
  CMenuZoDX view(records, frame);
  view.UpdateMessageWindow(startText, pages, hasChoice, autoClose);
}
