// The field menu's input half: its six windows open and close, its cursors move, and the
// option values change in place. It changes no other game data; the page actions run in the
// drawing half later in the same frame.
#include "engine/input_state.h"
#include "engine/sound/sound.h"
#include "engine/system.h"
#include "menu/field_menu.h"
#include "menu/menu_zodx.h"
#include "menu/window_state.h"
#include "world/map_scene_entity.h"

namespace {

// Both ends count as inside. Shown relies on the numeric order of the WIN_ constants: a state
// placed between WIN_OPENING and WIN_CLOSED_HOLD counts as shown, so the closing states and the
// wait for released buttons do too.
bool InRange(int state, int low, int high) { return state >= low && state <= high; }
bool Shown(int state) { return InRange(state, WIN_OPENING, WIN_CLOSED_HOLD); }

// The repeat counter of each cursor.
enum RepeatIndex : int {
  // Each value indexes both menu.repeatCounter and the parallel fast flags, so both arrays must
  // reach index 11. Pages share REPEAT_ROW, REPEAT_TARGET_ROW and REPEAT_COLUMN, which works
  // because the page tests in UpdateFieldMenuCursors let one page step them in a frame.
  REPEAT_PAGE = 0,
  REPEAT_MEMBER = 1,
  REPEAT_ROW = 2,
  REPEAT_TARGET_ROW = 3,
  REPEAT_COLUMN = 8,
  REPEAT_TARGET_COLUMN = 9,
  REPEAT_ACTION = 10,
  REPEAT_CONFIRM = 11,
};

// Rows 0 to 10. OptionChoices must give a count for each of them, and optionValues is indexed by
// the same row.
constexpr int kOptionRows = 11;
constexpr int kSaveRows = 8;

// How many values option row `row` takes.
int OptionChoices(int row) {
  // Rows 0, 1 and 3 fall through to two values. Rows 4 and 5 take 0 to 20, hence 21, and rows 6 to
  // 10 take ten values each.
  if (row == 2) return 4;
  if (row == 4 || row == 5) return 21;
  if (row >= 6) return 10;
  return 2;
}

// The remainder of a negative number is negative or zero in C++, so count is added before the
// second remainder: Wrap(-1, 5) gives -1, then 4, then 4. Wrap(5, 5) gives 0. count must be
// positive.
int Wrap(int value, int count) { return ((value % count) + count) % count; }

// One list row down or up over `rows` visible rows, scrolling by rows of three entries and
// wrapping from the end of the list to its start.
void StepListRow(int& row, int& scroll, int rows, int largestScroll, int direction) {
  // The cursor row moves first, and the list scrolls only once the row is at the edge. With rows 5
  // and largestScroll 6, going down from row 4 takes scroll through 0, 3 and 6, then back to row 0
  // at scroll 0. scroll counts entries, not rows, so largestScroll must be a multiple of
  // kListColumns or the last step would pass it.
  const int last = rows - 1;
  if (direction > 0) {
    if (row < last) {
      ++row;
    } else if (scroll < largestScroll) {
      scroll += kListColumns;
    } else {
      scroll = 0;
      row = 0;
    }
  } else {
    if (row > 0) {
      --row;
    } else if (scroll > 0) {
      scroll -= kListColumns;
    } else {
      scroll = largestScroll;
      row = last;
    }
  }
}

}  // namespace

// The windows work from held buttons, not presses. Their states do the edge detection: a window
// turns active only with its opening button up, and shuts only with cancel up, so one press never
// runs through two levels.
void CMenuZoDX::UpdateFieldMenu() {
  MenuState& menu = mapScene->menu;
  const InputState& input = records_.system.input;
  // The values are matched to the fields of FieldMenuInput by position. The first four are all
  // bool, so a swapped pair would still compile.
  const FieldMenuInput held{(input.buttonsHeld & BTN_CONFIRM) != 0,
                            (input.buttonsHeld & BTN_CANCEL) != 0,
                            (input.buttonsHeld & BTN_MENU) != 0,
                            (input.buttonsHeld & BTN_PAGE) != 0,
                            input.dirHeld};
  UpdateFieldMenuMainWindow(held);
  // The inner levels stand still until the main window is active. The content window is stepped
  // before the member window, and both before the windows inside them.
  if (menu.mainWindow == WIN_ACTIVE) {
    UpdateFieldMenuContentWindow(held);
    UpdateFieldMenuMemberWindow(held);
    UpdateFieldMenuInnerWindows(held);
  }
  // Runs after the windows, so the cursors see this frame's window states and can overwrite a
  // default position set while a window was opening.
  UpdateFieldMenuCursors(held);
}

void CMenuZoDX::UpdateFieldMenuMainWindow(const FieldMenuInput& held) {
  MenuState& menu = mapScene->menu;
  int& window = menu.mainWindow;
  int& counter = menu.windowCounter[COUNTER_MAIN];
  // The button is needed only for the first step. Once in WIN_OPENING the window goes on opening
  // whether or not the button is still held.
  if ((held.menu && window == WIN_CLOSED) || window == WIN_OPENING) {
    // Tested before the state changes, so the sound plays once and not on each opening frame. The
    // other windows use the same order.
    if (window == WIN_CLOSED) records_.audio.PlaySe(SE_UI);
    window = WIN_OPENING;
    StepWindowOpening(window, counter);
    // The menu owns the input: no talk and no shop opens over it.
    menu.messageWindow = WIN_BLOCKED;
    menu.shopWindow = WIN_BLOCKED;
  } else if (!held.menu && window == WIN_OPEN) {
    window = WIN_ACTIVE;
  } else if (((held.cancel && window == WIN_ACTIVE) || window == WIN_CLOSING) &&
             menu.memberWindow == WIN_CLOSED && menu.contentWindow == WIN_CLOSED) {
    // Reached only with the member and content windows fully closed. Those wait for cancel to be
    // released before they become WIN_CLOSED, so the cancel that shut one of them cannot close the
    // menu as well.
    window = WIN_CLOSING;
    StepWindowClosing(window, counter);
    // The reset runs once, in the frame the closing step ends, and gives the message and shop
    // windows back. The menu itself stays in WIN_CLOSED_HOLD until cancel is up and cannot be
    // reopened before that.
    if (window == WIN_CLOSED_HOLD) {
      menu.messageWindow = WIN_CLOSED;
      menu.shopWindow = WIN_CLOSED;
      menu.category = 0;
      menu.memberCursor = 0;
      menu.mode = 0;
      menu.quantityMode = 0;
      mapScene->message.helpIndex = 1;
      mapScene->message.helpIndexPrev = 0;
      ResetMessage();
    }
  } else if (!held.cancel && window == WIN_CLOSED_HOLD) {
    window = WIN_CLOSED;
  }
}

void CMenuZoDX::UpdateFieldMenuContentWindow(const FieldMenuInput& held) {
  MenuState& menu = mapScene->menu;
  const FieldMenuParty party(*mapScene);
  const int page = menu.category;
  // WIN_OPENING and WIN_OPEN are left out, so the confirm that opens the member window does not
  // open the content window too: the member window turns active only after that confirm is
  // released.
  const bool memberChosen = InRange(menu.memberWindow, WIN_ACTIVE, WIN_CLOSED_HOLD);
  const bool handled =
      (page == PAGE_ITEMS && menu.targetWindow == WIN_CLOSED) || page == PAGE_STATUS ||
      page == PAGE_OPTIONS || page == PAGE_SAVE ||
      (memberChosen && ((page == PAGE_MAGIC && party.CanCast(menu.memberCursor)) ||
                        (page == PAGE_EQUIPMENT && party.CanChangeEquipment(menu.memberCursor)) ||
                        page == PAGE_FORMATION));
  // This gate covers the window's whole life, not just its opening. On the items page an open
  // target window holds every step of the content window, and PAGE_ROW and PAGE_TITLE have no
  // content window at all.
  if (!handled) return;
  int& window = menu.contentWindow;
  int& counter = menu.windowCounter[COUNTER_CONTENT];
  if ((held.confirm && window == WIN_CLOSED) || window == WIN_OPENING) {
    if (window == WIN_CLOSED) records_.audio.PlaySe(SE_UI);
    window = WIN_OPENING;
    StepWindowOpening(window, counter);
  } else if (!held.confirm && window == WIN_OPEN) {
    window = WIN_ACTIVE;
  } else if (held.cancel && window == WIN_ACTIVE) {
    // An inner window closes first; on the pad-button rows cancel is a value, not a close.
    const bool padRow = page == PAGE_OPTIONS && menu.row >= 6 && menu.row <= 9;
    if (menu.targetWindow != WIN_CLOSED || menu.actionWindow != WIN_CLOSED || padRow) return;
    records_.audio.PlaySe(SE_UI);
    window = WIN_CLOSING;
    StepWindowClosing(window, counter);
  } else if (window == WIN_CLOSING) {
    StepWindowClosing(window, counter);
  } else if (!held.confirm && !held.cancel && window == WIN_CLOSED_HOLD) {
    // listScroll serves both the item list and the equipment candidates, so it must return to 0
    // before another page uses it.
    mapScene->scene.listScroll = 0;
    const int caster = party.MemberAt(menu.memberCursor);
    // Only the scroll of the member under the cursor is cleared. MemberAt can give a negative
    // value, which must not be used as an index.
    if (caster >= 0) mapScene->scene.fieldMagicScroll[caster] = 0;
    menu.row = 0;
    menu.targetRow = 0;
    menu.column = 0;
    menu.targetColumn = 0;
    menu.actionCursor = 0;
    window = WIN_CLOSED;
    mapScene->message.helpIndex = 1;
    mapScene->message.helpIndexPrev = 0;
    ResetMessage();
  }
}

void CMenuZoDX::UpdateFieldMenuMemberWindow(const FieldMenuInput& held) {
  MenuState& menu = mapScene->menu;
  const int page = menu.category;
  // The other pages have no member window and go straight to their content.
  if (page != PAGE_MAGIC && page != PAGE_EQUIPMENT && page != PAGE_FORMATION && page != PAGE_ROW &&
      page != PAGE_TITLE) {
    return;
  }
  FieldMenuLatches& latches = frame_.fieldMenu;
  int& window = menu.memberWindow;
  int& counter = menu.windowCounter[COUNTER_MEMBER];
  if ((held.confirm && window == WIN_CLOSED) || window == WIN_OPENING) {
    if (window == WIN_CLOSED) records_.audio.PlaySe(SE_UI);
    window = WIN_OPENING;
    StepWindowOpening(window, counter);
    // This branch runs on every opening frame. The latch places the cursor once per opening, so
    // later frames do not pull it back after the player has moved it. A negative DefaultPosition
    // leaves the cursor where it is.
    if (!latches.memberDefaultSet) {
      const int first = FieldMenuParty(*mapScene).DefaultPosition();
      if (first >= 0) menu.memberCursor = first;
      latches.memberDefaultSet = true;
    }
  } else if (!held.confirm && window == WIN_OPEN) {
    window = WIN_ACTIVE;
  } else if ((held.cancel && window == WIN_ACTIVE && menu.contentWindow == WIN_CLOSED) ||
             (held.confirm && window == WIN_ACTIVE && page == PAGE_TITLE) || window == WIN_CLOSING) {
    // On the title page confirm closes the window as cancel does. That takes a second press, since
    // the window became active only after the first was released.
    if (window == WIN_ACTIVE) records_.audio.PlaySe(SE_UI);
    window = WIN_CLOSING;
    StepWindowClosing(window, counter);
  } else if (!held.confirm && !held.cancel && window == WIN_CLOSED_HOLD) {
    menu.memberCursor = 0;
    menu.quantityMode = 0;
    window = WIN_CLOSED;
    latches.memberDefaultSet = false;
  }
}

// The target, candidate, action and confirmation windows, each below its parent.
void CMenuZoDX::UpdateFieldMenuInnerWindows(const FieldMenuInput& held) {
  MenuState& menu = mapScene->menu;
  const FieldMenuParty party(*mapScene);
  const int page = menu.category;
  FieldMenuLatches& latches = frame_.fieldMenu;

  // One window of the usual life: opened by confirm, active once confirm is up, closed by
  // cancel (with the sound) or by its own closing; `reset` runs when it is shut.
  auto lifecycle = [&](int& window, int& counter, bool cancelCloses, auto reset, auto opened) {
    if ((held.confirm && window == WIN_CLOSED) || window == WIN_OPENING) {
      if (window == WIN_CLOSED) records_.audio.PlaySe(SE_UI);
      window = WIN_OPENING;
      StepWindowOpening(window, counter);
      // Called on every opening frame, not just the first, so what is passed as opened must bear
      // repeating.
      opened();
    } else if (!held.confirm && window == WIN_OPEN) {
      window = WIN_ACTIVE;
    } else if ((cancelCloses && held.cancel && window == WIN_ACTIVE) || window == WIN_CLOSING) {
      if (window == WIN_ACTIVE) records_.audio.PlaySe(SE_UI);
      window = WIN_CLOSING;
      StepWindowClosing(window, counter);
    } else if (!held.confirm && !held.cancel && window == WIN_CLOSED_HOLD) {
      reset();
      window = WIN_CLOSED;
    }
  };
  auto setTargetOnce = [&] {
    if (latches.targetDefaultSet) return;
    const int first = party.DefaultPosition();
    if (first >= 0) menu.targetRow = first;
    latches.targetDefaultSet = true;
  };
  auto resetTarget = [&] {
    menu.targetRow = 0;
    menu.targetColumn = 0;
    latches.targetDefaultSet = false;
  };
  auto nothing = [] {};

  // The candidate list of the equipment page.
  if (page == PAGE_EQUIPMENT && menu.memberWindow == WIN_ACTIVE && menu.contentWindow == WIN_ACTIVE &&
      party.Present(menu.memberCursor)) {
    // Nothing is reset when this list shuts. targetRow, targetColumn and the scroll keep their
    // place for the next slot until the content window closes and clears them.
    lifecycle(menu.targetWindow, menu.windowCounter[COUNTER_TARGET], true, nothing, nothing);
  }

  if (page == PAGE_MAGIC && menu.contentWindow == WIN_ACTIVE) {
    const int caster = party.MemberAt(menu.memberCursor);
    if (caster < 0) return;
    const int entry = ItemEntryIndex(menu.row, menu.column, mapScene->scene.fieldMagicScroll[caster]);
    const MagicRecord& spell = mapScene->magic[SpellIdAt(*mapScene, caster, entry)];
    const CharacterRecord& c = mapScene->characters[caster];
    const bool canPay = c.mp >= spell.mpCost && c.en >= spell.enCost;
    // A spell that can be paid for but not cast in the field matches neither branch, so confirm
    // does nothing on it. One that cannot be paid for never opens the targets, as the second
    // branch does not act on WIN_CLOSED.
    if (canPay && CastInField(spell)) {
      lifecycle(menu.targetWindow, menu.windowCounter[COUNTER_TARGET], true, resetTarget, setTargetOnce);
    } else if (!canPay) {
      // After the last cast the caster can pay for, the next confirm closes the targets.
      int& window = menu.targetWindow;
      if ((held.confirm && window == WIN_ACTIVE) || window == WIN_CLOSING) {
        if (window == WIN_ACTIVE) records_.audio.PlaySe(SE_UI);
        window = WIN_CLOSING;
        StepWindowClosing(window, menu.windowCounter[COUNTER_TARGET]);
        setTargetOnce();
      } else if (!held.confirm && !held.cancel && window == WIN_CLOSED_HOLD) {
        resetTarget();
        window = WIN_CLOSED;
      }
    }
    return;
  }

  if (page != PAGE_ITEMS || menu.contentWindow != WIN_ACTIVE) return;
  const int entry = ItemEntryIndex(menu.row, menu.column, mapScene->scene.listScroll);
  const int itemId = ItemIdAt(*mapScene, entry);
  const ItemRecord& item = mapScene->items[itemId];

  // An entry that has emptied under the cursor leaves its windows open until the next
  // confirm press. So does an item that has run out while its target window was open and
  // given its cell to the next entry: that press closes the windows and never uses the
  // item that has moved up.
  const bool targetOutlivedItem = Shown(menu.targetWindow) && itemId != latches.chosenItem;
  if (item.effectType == 0 || targetOutlivedItem) {
    CloseFieldMenuItemWindows(held);
    return;
  }

  // Stepped before the action window. Once the targets start to open, the test below holds the
  // action window still, so it stays active behind them.
  if (menu.actionWindow == WIN_ACTIVE && menu.actionCursor == ACTION_USE && UsableInField(item)) {
    auto opened = [&] {
      setTargetOnce();
      // The id is kept rather than the entry number, because entries move up. If entry 4 held the
      // last of item 7 and item 9 moves into it, 9 differs from 7 and the windows close instead of
      // using item 9.
      latches.chosenItem = itemId;
    };
    lifecycle(menu.targetWindow, menu.windowCounter[COUNTER_TARGET], true, resetTarget, opened);
  }
  if (menu.targetWindow == WIN_CLOSED) {
    int& action = menu.actionWindow;
    if ((held.confirm && action == WIN_CLOSED) || action == WIN_OPENING) {
      if (action == WIN_CLOSED) records_.audio.PlaySe(SE_UI);
      action = WIN_OPENING;
      StepWindowOpening(action, menu.windowCounter[COUNTER_ACTION]);
    } else if (!held.confirm && action == WIN_OPEN) {
      action = WIN_ACTIVE;
    } else if ((held.cancel && action == WIN_ACTIVE && menu.confirmWindow == WIN_CLOSED) ||
               action == WIN_CLOSING) {
      if (action == WIN_ACTIVE) records_.audio.PlaySe(SE_UI);
      action = WIN_CLOSING;
      StepWindowClosing(action, menu.windowCounter[COUNTER_ACTION]);
    } else if (!held.confirm && !held.cancel && action == WIN_CLOSED_HOLD) {
      menu.actionCursor = 0;
      action = WIN_CLOSED;
    }
    // ACTION_USE leads to the targets and the other actions to the confirmation window. The action
    // cursor cannot move while either is open, so the two are not open together.
    if (menu.actionWindow == WIN_ACTIVE && menu.actionCursor > ACTION_USE) {
      lifecycle(menu.confirmWindow, menu.windowCounter[COUNTER_CONFIRM], true, [&] { menu.confirmCursor = 0; },
                nothing);
    }
  }
}

// The item windows over an emptied cell (or over an item their target window was not
// opened for): each takes its closing step while confirm is held on it active, or once it
// is closing, and is reset and shut once the buttons are up. The target and action windows
// close together without a sound, the action and confirmation windows together with one.
void CMenuZoDX::CloseFieldMenuItemWindows(const FieldMenuInput& held) {
  MenuState& menu = mapScene->menu;
  auto close = [&](int& window, int& counter, bool withSound, auto reset) {
    if ((held.confirm && window == WIN_ACTIVE) || window == WIN_CLOSING) {
      if (withSound && window == WIN_ACTIVE) records_.audio.PlaySe(SE_UI);
      window = WIN_CLOSING;
      StepWindowClosing(window, counter);
    } else if (!held.confirm && !held.cancel && window == WIN_CLOSED_HOLD) {
      reset();
      window = WIN_CLOSED;
    }
  };
  auto resetTarget = [&] {
    menu.targetRow = 0;
    menu.targetColumn = 0;
    frame_.fieldMenu.targetDefaultSet = false;
  };
  auto resetAction = [&] { menu.actionCursor = 0; };
  auto resetConfirm = [&] { menu.confirmCursor = 0; };
  // The branches are chosen by which windows are up, and a pair is closed in step. Should the
  // target window be shut before the action window, the last branch finishes the action window
  // alone.
  if (menu.confirmWindow == WIN_CLOSED && Shown(menu.targetWindow) && Shown(menu.actionWindow)) {
    close(menu.targetWindow, menu.windowCounter[COUNTER_TARGET], false, resetTarget);
    close(menu.actionWindow, menu.windowCounter[COUNTER_ACTION], false, resetAction);
  } else if (menu.targetWindow == WIN_CLOSED && Shown(menu.actionWindow) && Shown(menu.confirmWindow)) {
    close(menu.actionWindow, menu.windowCounter[COUNTER_ACTION], true, resetAction);
    close(menu.confirmWindow, menu.windowCounter[COUNTER_CONFIRM], true, resetConfirm);
  } else if (menu.targetWindow == WIN_CLOSED && menu.confirmWindow == WIN_CLOSED && Shown(menu.actionWindow)) {
    // Left alone once a one-frame press has emptied the entry and the confirmation window
    // has shut: the next press closes it, or the menu could never be closed.
    close(menu.actionWindow, menu.windowCounter[COUNTER_ACTION], true, resetAction);
  }
}

void CMenuZoDX::UpdateFieldMenuCursors(const FieldMenuInput& held) {
  MenuState& menu = mapScene->menu;
  // Cursors already move in WIN_OPEN, while the menu button is still held, though the inner
  // windows wait for WIN_ACTIVE.
  if (menu.mainWindow != WIN_OPEN && menu.mainWindow != WIN_ACTIVE) return;
  const FieldMenuParty party(*mapScene);
  SceneState& scene = mapScene->scene;
  bool* fast = frame_.fieldMenuRepeat.fast;
  const bool up = (held.dirs & DIR_UP) != 0, down = (held.dirs & DIR_DOWN) != 0;
  const bool left = (held.dirs & DIR_LEFT) != 0, right = (held.dirs & DIR_RIGHT) != 0;
  // A cursor moves when its repeat says so and confirm is up; up wins over down and left
  // over right.
  auto vertical = [&](int index) {
    // The repeat is stepped even while confirm is held, and only its result is dropped. Each call
    // advances the counter, so an index should be asked for once a frame and only where its cursor
    // is live.
    const bool moves = StepKeyRepeat(menu.repeatCounter[index], fast[index], up || down, kRepeatDelayField);
    return moves && !held.confirm ? (up ? -1 : 1) : 0;
  };
  auto horizontal = [&](int index) {
    const bool moves = StepKeyRepeat(menu.repeatCounter[index], fast[index], left || right, kRepeatDelayField);
    return moves && !held.confirm ? (left ? -1 : 1) : 0;
  };
  // Taken before the page cursor moves, so a change of category takes effect for the other cursors
  // in the next frame.
  const int page = menu.category;
  const bool contentShown = Shown(menu.contentWindow);
  const bool memberPresent = party.Present(menu.memberCursor);

  if (!contentShown && !Shown(menu.memberWindow)) {
    if (const int step = vertical(REPEAT_PAGE)) menu.category = Wrap(menu.category + step, kFieldMenuPages);
  }
  if (menu.contentWindow == WIN_CLOSED && Shown(menu.memberWindow) && page != PAGE_TITLE) {
    if (const int step = vertical(REPEAT_MEMBER)) {
      // Formation steps through all kPartySize positions by plain wrapping. The other pages leave
      // the choice of the next position to NextPresent.
      menu.memberCursor = page == PAGE_FORMATION ? Wrap(menu.memberCursor + step, kPartySize)
                                                 : party.NextPresent(menu.memberCursor, step);
    }
  }
  if (page == PAGE_TITLE && Shown(menu.memberWindow)) {
    // Overrides the party default that UpdateFieldMenuMemberWindow may have set earlier in this
    // frame: here memberCursor is a choice between 0 and 1, not a party position.
    if (menu.memberWindow == WIN_OPENING) menu.memberCursor = 0;
    if (vertical(REPEAT_MEMBER) != 0) menu.memberCursor = 1 - menu.memberCursor;
  }
  if (page == PAGE_EQUIPMENT && contentShown && menu.targetWindow == WIN_CLOSED && memberPresent) {
    if (const int step = vertical(REPEAT_ROW)) menu.row = Wrap(menu.row + step, kPartySize);
  }
  if (menu.contentWindow == WIN_ACTIVE && Shown(menu.targetWindow) &&
      ((page == PAGE_ITEMS && menu.actionWindow == WIN_ACTIVE && menu.actionCursor == ACTION_USE) ||
       page == PAGE_MAGIC)) {
    if (const int step = vertical(REPEAT_TARGET_ROW)) menu.targetRow = party.NextPresent(menu.targetRow, step);
  }
  if (page == PAGE_ITEMS && menu.contentWindow == WIN_ACTIVE && menu.targetWindow == WIN_CLOSED &&
      menu.confirmWindow == WIN_CLOSED && Shown(menu.actionWindow)) {
    // Three actions in a ring: left from 0 gives Wrap(-1, 3), which is 2.
    if (const int step = horizontal(REPEAT_ACTION)) menu.actionCursor = Wrap(menu.actionCursor + step, 3);
  }
  if (page == PAGE_ITEMS && menu.contentWindow == WIN_ACTIVE && menu.actionWindow == WIN_ACTIVE &&
      menu.targetWindow == WIN_CLOSED && menu.actionCursor > ACTION_USE && Shown(menu.confirmWindow)) {
    if (horizontal(REPEAT_CONFIRM) != 0) menu.confirmCursor = 1 - menu.confirmCursor;
  }
  if ((page == PAGE_ITEMS || (page == PAGE_MAGIC && memberPresent)) && contentShown &&
      menu.targetWindow == WIN_CLOSED && menu.actionWindow == WIN_CLOSED) {
    const int caster = party.MemberAt(menu.memberCursor);
    // scroll is a reference, so the code below moves whichever list is on the page. The 0 keeps a
    // negative caster from becoming an index.
    int& scroll = page == PAGE_ITEMS ? scene.listScroll : scene.fieldMagicScroll[caster < 0 ? 0 : caster];
    const int largest = page == PAGE_ITEMS ? kItemListLargestScroll : kSpellListLargestScroll;
    if (const int step = vertical(REPEAT_ROW)) StepListRow(menu.row, scroll, kListRows, largest, step);
    if (const int step = horizontal(REPEAT_COLUMN)) {
      // With the page button held, left and right scroll by a page and stop at either end. Row and
      // column stay, so the cursor keeps its place on the screen.
      if (!held.page) {
        menu.column = Wrap(menu.column + step, kListColumns);
      } else if (step > 0) {
        scroll = scroll + kListPageStep <= largest ? scroll + kListPageStep : largest;
      } else {
        scroll = scroll < kListPageStep ? 0 : scroll - kListPageStep;
      }
    }
  }
  if (page == PAGE_EQUIPMENT && Shown(menu.targetWindow) && memberPresent) {
    if (const int step = vertical(REPEAT_TARGET_ROW)) {
      StepListRow(menu.targetRow, scene.listScroll, kCandidateRows, kCandidateLargestScroll, step);
    }
    if (const int step = horizontal(REPEAT_TARGET_COLUMN)) {
      int& scroll = scene.listScroll;
      if (!held.page) {
        menu.targetColumn = Wrap(menu.targetColumn + step, kListColumns);
      } else if (step > 0) {
        // From kCandidatePageLast - kCandidatePageStep upward the jump lands exactly on
        // kCandidatePageLast. With a last page of 90 and a step of 15, 70 goes to 85 and 80 goes
        // to 90.
        scroll = scroll < kCandidatePageLast - kCandidatePageStep ? scroll + kCandidatePageStep : kCandidatePageLast;
      } else {
        scroll = scroll < kCandidatePageStep ? 0 : scroll - kCandidatePageStep;
      }
    }
  }
  if (page == PAGE_FORMATION && contentShown) {
    if (const int step = vertical(REPEAT_ROW)) menu.row = Wrap(menu.row + step, kPartySize);
  }
  if (page == PAGE_OPTIONS && contentShown) {
    if (const int step = vertical(REPEAT_ROW)) menu.row = Wrap(menu.row + step, kOptionRows);
    if (const int step = horizontal(REPEAT_COLUMN)) {
      // Read after the vertical step, so a diagonal press changes the value of the row just
      // reached.
      const int row = menu.row;
      const int n = OptionChoices(row);
      // A reference into the system record: the change holds at once, with no confirm and no way
      // back by cancel.
      int& value = records_.system.optionValues[row];
      if (row == 4 || row == 5) {
        // These two rows stop at their ends, 20 staying 20 and 0 staying 0, where the others wrap:
        // a row of two values goes from 1 back to 0.
        value = step > 0 ? (value + 1 > 20 ? 20 : value + 1) : (value - 1 < 0 ? 0 : value - 1);
      } else {
        value = Wrap(value + step, n);
      }
      menu.column = Wrap(menu.column + step, n);
    }
  }
  if (page == PAGE_SAVE && contentShown) {
    // Eight rows and two columns, both wrapping. Only the cursor moves here.
    if (const int step = vertical(REPEAT_ROW)) menu.row = Wrap(menu.row + step, kSaveRows);
    if (const int step = horizontal(REPEAT_COLUMN)) menu.column = Wrap(menu.column + step, 2);
  }
}
