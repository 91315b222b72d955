// The items page's actions: discarding one or all of an entry after the yes/no question,
// using an item on a member or on the party, and the removal of an entry used up.
#include "engine/sound/sound.h"
#include "engine/system.h"
#include "menu/field_effects.h"
#include "menu/field_menu.h"
#include "menu/field_menu_actions.h"
#include "menu/menu_zodx.h"
#include "menu/window_state.h"
#include "world/map_scene_entity.h"

namespace {

// Depends on the numeric order of the window states: a state added between these two bounds counts
// as shown too.
bool Shown(int state) { return state >= WIN_OPENING && state <= WIN_CLOSED_HOLD; }

}  // namespace

int CMenuZoDX::ItemEntryUnderCursor() const {
  const MenuState& menu = mapScene->menu;
  return ItemEntryIndex(menu.row, menu.column, mapScene->scene.listScroll);
}

// A yes is confirmCursor 1, and which of the two discards it confirms comes from actionCursor,
// still set in the action window behind the question.
void CMenuZoDX::DiscardFieldMenuItem() {
  MenuState& menu = mapScene->menu;
  InputState& input = records_.system.input;
  if (menu.category != PAGE_ITEMS || menu.contentWindow != WIN_ACTIVE || menu.actionWindow != WIN_ACTIVE ||
      menu.targetWindow != WIN_CLOSED || !Shown(menu.confirmWindow)) {
    return;
  }
  const int entry = ItemEntryUnderCursor();
  const int itemId = ItemIdAt(*mapScene, entry);
  // Forced before the press is read, so a yes already under the cursor cannot get through for such
  // an item.
  if (mapScene->items[itemId].discardFlag == 2) menu.confirmCursor = 0;  // kept for good
  if (!FreshConfirm(input)) return;
  if (menu.confirmCursor == 1) {
    // Id 0 covers a cursor past the end of the list, where entry is no valid index, so the
    // quantities are left alone and the question just closes.
    if (itemId != 0) {
      int& quantity = mapScene->inventoryQuantity[entry];
      // With 3 held, discarding one leaves 2 and the entry stays; with 1 held it leaves 0 and the
      // entry is removed, as it is after discarding all.
      if (menu.actionCursor == ACTION_DISCARD_ONE && quantity >= 1) --quantity;
      if (menu.actionCursor == ACTION_DISCARD_ALL) quantity = 0;
      if (quantity == 0) RemoveInventoryEntry(*mapScene, entry);
    }
    if (menu.confirmWindow == WIN_ACTIVE) records_.audio.PlaySe(SE_UI);
  } else if (menu.confirmWindow == WIN_ACTIVE) {
    records_.audio.PlaySe(SE_UI);
  } else {
    // A no given before the window is active leaves both the press and the window as they are.
    return;
  }
  ConsumeConfirm(input);
  menu.confirmWindow = WIN_CLOSING;
}

void CMenuZoDX::UseFieldMenuItem() {
  MenuState& menu = mapScene->menu;
  InputState& input = records_.system.input;
  if (menu.category != PAGE_ITEMS || menu.contentWindow != WIN_ACTIVE || menu.actionWindow != WIN_ACTIVE ||
      menu.actionCursor != ACTION_USE || !Shown(menu.targetWindow)) {
    return;
  }
  const int entry = ItemEntryUnderCursor();
  const ItemRecord& item = mapScene->items[ItemIdAt(*mapScene, entry)];
  if (!UsableInField(item)) return;
  const bool wholeParty = ItemReachesParty(item);
  // Written before the press is checked, so it follows the item under the cursor for as long as
  // the target window is shown.
  frame_.fieldMenuPages.lastItemWholeParty = wholeParty;

  const FieldMenuParty party(*mapScene);
  if (!FreshConfirm(input) || menu.targetWindow != WIN_ACTIVE) return;
  ConsumeConfirm(input);
  // An emptied entry is never used: nothing comes of nothing.
  int& quantity = mapScene->inventoryQuantity[entry];
  if (quantity <= 0) return;
  bool acted = false;
  if (wholeParty) {
    acted = UseItemOnParty(PresentMembers(*mapScene).All(), item);
  } else if (party.Present(menu.targetRow)) {
    FieldDraws draws;
    acted = UseItemOnMember(mapScene->characters[party.MemberAt(menu.targetRow)], item, draws);
  }
  // A use without effect costs nothing. The last one used leaves the entry at quantity 0, and
  // RemoveEmptiedItemEntry takes it out of the list.
  if (acted && item.consumable == 1) {
    --quantity;
    records_.audio.PlaySe(SE_ITEM);
  }
}

void CMenuZoDX::RemoveEmptiedItemEntry() {
  if (mapScene->menu.category != PAGE_ITEMS) return;
  const int entry = ItemEntryUnderCursor();
  // The id test comes first because it also bounds entry before inventoryQuantity is indexed.
  if (ItemIdAt(*mapScene, entry) != 0 && mapScene->inventoryQuantity[entry] == 0) {
    RemoveInventoryEntry(*mapScene, entry);
  }
}

// While the target and action windows wait for their press over an entry that has emptied,
// and while they close, the action window stays drawn at its counter; so it does when it is
// left alone there after a discard.
void CMenuZoDX::DrawClosingItemWindows() {
  const MenuState& menu = mapScene->menu;
  if (menu.category != PAGE_ITEMS || menu.contentWindow != WIN_ACTIVE || menu.confirmWindow != WIN_CLOSED ||
      !Shown(menu.actionWindow) ||
      mapScene->items[ItemIdAt(*mapScene, ItemEntryUnderCursor())].effectType != 0) {
    return;
  }
  DrawWindowGrow(304, 680, 527, 40, menu.windowCounter[COUNTER_ACTION]);
  DrawWindowOpenV(347 + 150 * menu.actionCursor, 690, 120, 20, menu.windowCounter[COUNTER_ACTION]);
}
