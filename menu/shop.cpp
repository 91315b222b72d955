// The shop: the buy-or-sell window, the quantity, the list of the shop's stock or the grid
// of the inventory, and the confirmation; the purchase and the sale happen in the drawing
// half, on the frame confirm is pressed in the confirmation window.
#include <algorithm>
#include <climits>
#include <cstdio>
#include <string>

#include "engine/input_state.h"
#include "engine/sound/sound.h"
#include "engine/system.h"
#include "menu/field_menu.h"
#include "menu/field_menu_actions.h"
#include "menu/menu_zodx.h"
#include "menu/party_upkeep.h"
#include "menu/shop_rules.h"
#include "menu/window_state.h"
#include "world/map_scene_entity.h"
#include "world/party_gifts.h"

namespace {

// The values are not the order of play: the shop goes from mode to quantity to item to confirm (0,
// 1, 3, 2), and closing a window steps back along the same path.
enum ShopPhase : int { PHASE_MODE = 0, PHASE_QUANTITY = 1, PHASE_CONFIRM = 2, PHASE_ITEM = 3 };
// The value is also used in arithmetic, as in 308 + 80 * mode for the highlight, so buy has to
// stay 0 and sell 1.
enum ShopMode : int { MODE_BUY = 0, MODE_SELL = 1 };
// The shop window waits in this state while a sub-window opens or closes.
constexpr int kShopWaiting = 5;

// Slots in menu.repeatCounter and the fast flags of shopRepeat; with a slot per cursor, holding a
// key for one does not advance the delay of another.
enum ShopRepeat : int {
  REPEAT_ROW = 3,
  REPEAT_MODE = 6,
  REPEAT_QUANTITY = 7,
  REPEAT_CHOICE = 8,
  REPEAT_COLUMN = 9,
};

// The sell grid: three columns of 22 rows; its top-left entry runs 0..237 in lines of three.
constexpr int kGridColumns = 3;
constexpr int kGridLastRow = 21;
constexpr int kGridPage = 66;
// 303 entries less a page of 66 is 237, which is 79 full lines of three, so the last page ends
// exactly on entry 302.
constexpr int kGridLastScroll = 237;
constexpr int kGridEntries = 303;
// From this id on the sell grid draws two blanks where the quantity would stand.
constexpr int kCountlessItemId = 300;
constexpr uint32_t kGreyed = 0xFF9F9F9F;
// White with zero alpha: the text is still passed to the draw call but does not show.
constexpr uint32_t kInvisible = 0x00FFFFFF;

// The system words the shop shows.
enum ShopWord : int {
  WORD_GOLD = 11,
  WORD_BUY = 13,
  WORD_SELL = 14,
  WORD_NO = 15,
  WORD_YES = 16,
  WORD_ASK = 17,
  WORD_NOT_SOLD = 18,
  WORD_TOO_DEAR = 19,
  WORD_TOO_MANY = 20,
  WORD_NOT_EQUIPMENT = 23,
  WORD_STRONGER = 24,
  WORD_WEAKER = 25,
  WORD_EQUAL = 26,
  WORD_WORN = 27,
};

// A range test, so it depends on the numeric order of the window states; a window in its
// closed-hold state still counts as shown.
bool Shown(int state) { return state >= WIN_OPENING && state <= WIN_CLOSED_HOLD; }

// The format must hold exactly one long long conversion, such as "%8lld"; snprintf cuts the result
// to 31 characters.
std::string Format(const char* format, long long value) {
  char text[32];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

bool IsEquipment(const ItemRecord& item) { return item.effectType >= 14 && item.effectType <= 18; }

// The item id in the character's slot for equipment of this type.
int WornInSlot(const CharacterRecord& c, int effectType) {
  // Type 14 is the weapon and 15 to 18 are armour[0] to armour[3], so type 17 reads armour[2].
  // Call it only for an item that passed IsEquipment, or the index leaves that range.
  return effectType == 14 ? c.weapon : c.armour[effectType - 15];
}

// The limit is the size of the stock array, not shopCount, so a row past the filled part is still
// a valid index.
int ClampedStockRow(const SceneState& scene, int row) {
  return std::clamp(row, 0, static_cast<int>(std::size(scene.shopStock)) - 1);
}

}  // namespace

// The item under the buy cursor and the inventory entry under the sell cursor.
int CMenuZoDX::ShopBuyItem() const {
  const SceneState& scene = mapScene->scene;
  const int id = scene.shopStock[ClampedStockRow(scene, mapScene->menu.targetRow)];
  // An id outside the tables becomes 0, which ApplyShopPurchase treats as nothing to buy.
  return id >= 0 && id < kTableCapacity ? id : 0;
}

// With listScroll 6, row 2 and column 1 the entry is 6 + 3 * 2 + 1 = 13. The last page, row and
// column give 237 + 63 + 2 = 302.
int CMenuZoDX::ShopSellEntry() const {
  const MenuState& menu = mapScene->menu;
  return mapScene->scene.listScroll + kGridColumns * menu.targetRow + menu.targetColumn;
}

// Moves the shop window first, then the sub-window of the current phase, then the cursors. A phase
// set in the first part is therefore seen by UpdateShopSubWindow in the same frame, which is how
// one confirm press both changes the phase and opens the next window.
void CMenuZoDX::UpdateShop() {
  MapSceneEntity& world = *mapScene;
  MenuState& menu = world.menu;
  SceneState& scene = world.scene;
  const uint32_t buttons = records_.system.input.buttonsHeld;
  const bool confirm = (buttons & BTN_CONFIRM) != 0, cancel = (buttons & BTN_CANCEL) != 0;
  int& window = menu.shopWindow;
  int& phase = scene.shopPhase;

  // The closed state starts the opening and later frames come back here through WIN_OPENING, so
  // the sound plays just on the frame that leaves WIN_CLOSED.
  if ((window == WIN_CLOSED && scene.shopOpen == 1) || window == WIN_OPENING) {
    if (window == WIN_CLOSED) records_.audio.PlaySe(SE_UI);
    window = WIN_OPENING;
    StepWindowOpening(window, menu.windowCounter[COUNTER_SHOP]);
    // Holds back the message window and the field menu; both are set to closed again when the shop
    // reaches WIN_CLOSED_HOLD.
    menu.messageWindow = WIN_BLOCKED;
    menu.mainWindow = WIN_BLOCKED;
  } else if (window == WIN_OPEN && !confirm && !cancel) {
    // Both buttons must be up first, so a press still held from before the shop opened does not
    // also choose buy or sell.
    window = WIN_ACTIVE;
  } else if (window == WIN_ACTIVE) {
    // Buying passes here whatever the item; when selling, an entry whose item has effectType 0
    // cannot open the confirmation.
    const bool sellable = menu.mode == MODE_BUY || world.items[ItemIdAt(world, ShopSellEntry())].effectType != 0;
    if (confirm && menu.quantityWindow == WIN_CLOSED && phase == PHASE_MODE) {
      records_.audio.PlaySe(SE_UI);
      phase = PHASE_QUANTITY;
      window = kShopWaiting;
    } else if (confirm && menu.shopConfirmWindow == WIN_CLOSED && phase == PHASE_ITEM &&
               menu.windowCounter[COUNTER_SHOP_LIST] == kWindowCounterFull && sellable) {
      records_.audio.PlaySe(SE_UI);
      phase = PHASE_CONFIRM;
      window = kShopWaiting;
    } else if (confirm && menu.listWindow == WIN_CLOSED && phase == PHASE_QUANTITY &&
               menu.windowCounter[COUNTER_QUANTITY] == kWindowCounterFull) {
      records_.audio.PlaySe(SE_UI);
      phase = PHASE_ITEM;
      window = kShopWaiting;
    } else if (cancel && ((phase == PHASE_CONFIRM && menu.shopConfirmWindow == WIN_CLOSED) ||
                          (phase == PHASE_ITEM && menu.listWindow == WIN_CLOSED) || phase == PHASE_QUANTITY)) {
      // The shop window merely steps aside here; the sub-window being cancelled is closed by
      // UpdateShopSubWindow further down.
      records_.audio.PlaySe(SE_UI);
      window = kShopWaiting;
    } else if (cancel && phase == PHASE_MODE && menu.quantityWindow == WIN_CLOSED) {
      window = WIN_CLOSING;
    }
  } else if (window == kShopWaiting) {
    // Waiting ends once both buttons are up and at least one sub-window is closed. With quantity,
    // list and confirmation all up the test fails, so the shop window stays idle until the
    // confirmation has closed.
    if (!confirm && !cancel &&
        (menu.quantityWindow == WIN_CLOSED || menu.shopConfirmWindow == WIN_CLOSED || menu.listWindow == WIN_CLOSED)) {
      window = WIN_ACTIVE;
    }
  }
  // A separate if, not part of the chain above, so a cancel that chose WIN_CLOSING takes its first
  // closing step in the same frame.
  if (window == WIN_CLOSING) {
    StepWindowClosing(window, menu.windowCounter[COUNTER_SHOP]);
    if (window == WIN_CLOSED_HOLD) {
      menu.messageWindow = WIN_CLOSED;
      menu.mainWindow = WIN_CLOSED;
      // The column and listScroll also pick the entry in the field menu's item list (see
      // DrawDescription), so shop positions must not be left in them.
      menu.category = 0;
      menu.mode = 0;
      menu.quantityMode = 0;
      menu.column = 0;
      scene.listScroll = 0;
    }
  } else if (window == WIN_CLOSED_HOLD && !cancel) {
    window = WIN_CLOSED;
    // Setting the two indexes apart makes the next DrawDescription see a change and type its text
    // from the start.
    world.message.helpIndex = 1;
    world.message.helpIndexPrev = 0;
    ResetMessage();
  }

  if (window == WIN_OPEN || window == WIN_ACTIVE || window == kShopWaiting) {
    UpdateShopSubWindow(menu.quantityWindow, menu.windowCounter[COUNTER_QUANTITY], PHASE_QUANTITY, confirm, cancel);
    UpdateShopSubWindow(menu.shopConfirmWindow, menu.windowCounter[COUNTER_SHOP_CONFIRM], PHASE_CONFIRM, confirm,
                        cancel);
    // A confirmation that has just closed sets PHASE_ITEM, so this call runs in that frame too;
    // both buttons are up by then, so an active list is left alone.
    UpdateShopSubWindow(menu.listWindow, menu.windowCounter[COUNTER_SHOP_LIST], PHASE_ITEM, confirm, cancel);
  }
  UpdateShopCursors(confirm);
}

// One life cycle shared by the three sub-windows: confirm opens, releasing confirm activates,
// cancel closes, and releasing both buttons ends it and moves the phase back one step. The window
// and counter are references into the menu state and are changed in place.
void CMenuZoDX::UpdateShopSubWindow(int& window, int& counter, int ownPhase, bool confirm, bool cancel) {
  MapSceneEntity& world = *mapScene;
  MenuState& menu = world.menu;
  int& phase = world.scene.shopPhase;
  // Windows of earlier phases stay open beneath the current one; without this test a single cancel
  // would close them all together.
  if (phase != ownPhase) return;
  if ((confirm && window == WIN_CLOSED) || window == WIN_OPENING) {
    if (window == WIN_CLOSED) records_.audio.PlaySe(SE_UI);
    window = WIN_OPENING;
    StepWindowOpening(window, counter);
  } else if (window == WIN_OPEN && !confirm) {
    window = WIN_ACTIVE;
  } else if ((cancel && window == WIN_ACTIVE) || window == WIN_CLOSING) {
    if (window == WIN_ACTIVE) records_.audio.PlaySe(SE_UI);
    window = WIN_CLOSING;
    StepWindowClosing(window, counter);
  } else if (window == WIN_CLOSED_HOLD && !confirm && !cancel) {
    window = WIN_CLOSED;
    if (ownPhase == PHASE_QUANTITY) {
      phase = PHASE_MODE;
      menu.quantityMode = 0;
    } else if (ownPhase == PHASE_CONFIRM) {
      phase = PHASE_ITEM;
      // Column 0 is the "no" side, so the next confirmation does not begin on "yes".
      menu.column = 0;
    } else {
      phase = PHASE_QUANTITY;
      // The cursor goes back to the first cell, while listScroll is kept until the whole shop
      // closes.
      menu.targetRow = 0;
      menu.targetColumn = 0;
    }
    world.message.helpIndex = 1;
    world.message.helpIndexPrev = 0;
    ResetMessage();
  }
}

void CMenuZoDX::UpdateShopCursors(bool confirm) {
  MapSceneEntity& world = *mapScene;
  MenuState& menu = world.menu;
  SceneState& scene = world.scene;
  const InputState& input = records_.system.input;
  // Directions are ignored while confirm is held, so the choice cannot change under the press that
  // accepts it.
  const uint32_t dirs = confirm ? 0 : input.dirHeld;
  const bool upDown = (dirs & (DIR_UP | DIR_DOWN)) != 0, leftRight = (dirs & (DIR_LEFT | DIR_RIGHT)) != 0;
  // These default to +1 with no key held, so they mean something only when upDown or leftRight is
  // set; up and left win over their opposites.
  const int vertical = (dirs & DIR_UP) != 0 ? -1 : 1;
  const int horizontal = (dirs & DIR_LEFT) != 0 ? -1 : 1;
  KeyRepeatFlags& fast = frame_.shopRepeat;
  auto step = [&](int index, bool held) {
    return StepKeyRepeat(menu.repeatCounter[index], fast.fast[index], held, kRepeatDelayField);
  };

  switch (scene.shopPhase) {
    case PHASE_MODE:
      if (step(REPEAT_MODE, leftRight)) menu.mode = 1 - (menu.mode == 1);
      break;
    case PHASE_QUANTITY:
      if (step(REPEAT_QUANTITY, leftRight)) menu.quantityMode = 1 - (menu.quantityMode == 1);
      break;
    case PHASE_CONFIRM:
      if (step(REPEAT_CHOICE, leftRight)) menu.column = 1 - (menu.column == 1);
      break;
    case PHASE_ITEM:
      if (menu.mode == MODE_BUY) {
        // The count test keeps the remainder below from dividing by zero; it comes after step so
        // that the key repeat still runs for an empty stock.
        if (step(REPEAT_ROW, upDown) && scene.shopCount > 0) {
          const int count = std::min(scene.shopCount, static_cast<int>(std::size(scene.shopStock)));
          // C++ remainders keep the sign of the dividend, hence the added count: with 5 rows, up
          // from row 0 gives -1, then 4, and down from row 4 gives 0.
          menu.targetRow = ((menu.targetRow + vertical) % count + count) % count;
        }
        break;
      }
      if (step(REPEAT_ROW, upDown)) StepShopGridRow(vertical);
      if (step(REPEAT_COLUMN, leftRight)) {
        if ((input.buttonsHeld & BTN_PAGE) != 0) {
          // Paging right from 0 gives 66, 132 and then 237, because 198 is past 170; paging left
          // from 237 gives 171, 105, 39 and 0. Every value is a multiple of three, which keeps the
          // columns aligned.
          scene.listScroll = horizontal < 0 ? std::max(scene.listScroll - kGridPage, 0)
                                            : (scene.listScroll + kGridPage > 170 ? kGridLastScroll
                                                                                  : scene.listScroll + kGridPage);
        } else {
          menu.targetColumn = ((menu.targetColumn + horizontal) % kGridColumns + kGridColumns) % kGridColumns;
        }
      }
      break;
    default:
      break;
  }
}

// One line up or down the sell grid, scrolling at its edges and wrapping from the top line
// to the last page and back.
void CMenuZoDX::StepShopGridRow(int direction) {
  MenuState& menu = mapScene->menu;
  int& scroll = mapScene->scene.listScroll;
  if (direction < 0) {
    if (menu.targetRow > 0) {
      --menu.targetRow;
    } else if (scroll >= kGridColumns) {
      scroll -= kGridColumns;
    } else {
      // Going up from the first line lands on entries 300 to 302: scroll 237 plus 21 lines of
      // three. The column is kept.
      scroll = kGridLastScroll;
      menu.targetRow = kGridLastRow;
    }
  } else {
    if (menu.targetRow < kGridLastRow) {
      ++menu.targetRow;
    } else if (kGridEntries - scroll > kGridPage) {
      scroll += kGridColumns;
    } else {
      scroll = 0;
      menu.targetRow = 0;
    }
  }
}

void CMenuZoDX::DrawShop() {
  MapSceneEntity& world = *mapScene;
  MenuState& menu = world.menu;
  // Sorting comes before the purchase or sale, so the entry sold is the one at the cursor in the
  // sorted list, the same order the grid is drawn from.
  SortInventory(world);
  if (!Shown(menu.shopWindow)) return;
  AdvanceBlinkAlpha(world.scene.blinkAlpha, frame_.shopPulseDown);
  // The trade is done before the drawing, so gold and quantities on screen already include it.
  if (menu.mode == MODE_BUY) {
    ApplyShopPurchase();
  } else {
    ApplyShopSale();
  }
  DrawShopWindows();
}

// The confirm press in the confirmation window is acted on once; the latch is cleared when
// confirm is let go.
bool CMenuZoDX::TakeShopConfirmPress() {
  InputState& input = records_.system.input;
  // The latch has to be cleared before the test, or a new press after a release would still look
  // used.
  ReleaseConfirmLatch(input);
  return FreshConfirm(input) && mapScene->scene.shopPhase == PHASE_CONFIRM;
}

void CMenuZoDX::CloseShopConfirmation(bool withSound) {
  MenuState& menu = mapScene->menu;
  if (withSound) records_.audio.PlaySe(SE_UI);
  // This only marks the window; UpdateShopSubWindow carries the closing through and then returns
  // the phase to the list.
  if (menu.shopConfirmWindow == WIN_ACTIVE || menu.shopConfirmWindow == WIN_OPEN) menu.shopConfirmWindow = WIN_CLOSING;
  // Without this, a button still held on the next frame could trade a second time.
  ConsumeConfirm(records_.system.input);
}

void CMenuZoDX::ApplyShopPurchase() {
  MapSceneEntity& world = *mapScene;
  MenuState& menu = world.menu;
  const int item = ShopBuyItem();
  const int64_t cost = ShopCost(world.items[item].price, menu.quantityMode);
  // Runs before the press is read, so the cursor is pushed back to "no" on the frame the purchase
  // becomes impossible and "yes" cannot be accepted.
  if (item == 0 || cost > world.scene.gold || PurchasePassesCap(HeldCount(world, item), menu.quantityMode)) {
    menu.column = 0;
  }
  if (!TakeShopConfirmPress()) return;
  // The press that opened the confirmation can get this far as well; with the column at 0 and the
  // window not yet active, neither branch below runs.
  const bool active = menu.shopConfirmWindow == WIN_ACTIVE;
  if (menu.column == 1) {
    const int quantity = menu.quantityMode == 1 ? kShopTenQuantity : 1;
    // Items are handed over one at a time, so a refusal part way leaves given at the number really
    // received.
    int given = 0;
    while (given < quantity && GiveItem(world, item)) ++given;
    // Only what was handed over is paid for (a full inventory takes nothing).
    if (given == quantity) {
      // The cost is within the gold held here, since a higher one would have set the column to 0
      // above.
      AddGold(world, static_cast<int>(-cost));
    } else if (given > 0) {
      // Ten wanted at price 50 but four received costs 200. The product is taken in 64 bits and
      // capped at INT_MAX before the cast, so it can be negated as an int.
      AddGold(world, -static_cast<int>(std::min<int64_t>(world.items[item].price * int64_t{given}, INT_MAX)));
    }
    CloseShopConfirmation(active);
  } else if (active) {
    CloseShopConfirmation(true);
  }
}

void CMenuZoDX::ApplyShopSale() {
  MapSceneEntity& world = *mapScene;
  MenuState& menu = world.menu;
  const int entry = ShopSellEntry();
  const int item = ItemIdAt(world, entry);
  // A saleFlag of 2 pins the cursor to "no", matching the refusal text in DrawShopConfirmation.
  if (world.items[item].saleFlag == 2) menu.column = 0;
  if (!TakeShopConfirmPress()) return;
  const bool active = menu.shopConfirmWindow == WIN_ACTIVE;
  if (menu.column == 1) {
    // Only a held entry below inventoryCount is sold; an empty one pays nothing.
    if (item != 0 && world.inventoryQuantity[entry] > 0) {
      // A reference, so the subtraction below changes the inventory itself.
      int& count = world.inventoryQuantity[entry];
      const int sold = menu.quantityMode == 1 ? count : 1;
      // Has to come before the subtraction, because the payment is worked out from the quantity
      // still held.
      AddGold(world, static_cast<int>(std::min<int64_t>(SalePayment(world.items[item].price, count, menu.quantityMode),
                                                        INT_MAX)));
      count -= sold;
      // A sold-out entry is taken out of the list, and count must not be used after that.
      if (count == 0) RemoveInventoryEntry(world, entry);
    }
    CloseShopConfirmation(active);
  } else if (active) {
    CloseShopConfirmation(true);
  }
}

void CMenuZoDX::DrawShopWindows() {
  const MapSceneEntity& world = *mapScene;
  const MenuState& menu = world.menu;
  const SceneState& scene = world.scene;
  const NameTable18& words = world.systemWords;
  const int phase = scene.shopPhase;
  const bool buying = menu.mode == MODE_BUY;
  const int c0 = menu.windowCounter[COUNTER_SHOP];

  DrawWindowGrow(200, 24, 879, 96, c0);
  DrawWindowGrow(200, 120, 879, 40, c0);
  // The highlight stands at 308 for buy and 388 for sell, just left of the two labels drawn at 313
  // and 393.
  DrawWindowOpenV(308 + 80 * menu.mode, 130, 60, 20, c0);
  DrawAscii(798, 128, Format("%8lld", scene.gold).c_str());
  if (c0 > 7) {
    DrawLabel(313, 128, words.Row(WORD_BUY));
    DrawLabel(393, 128, words.Row(WORD_SELL));
    DrawLabel(878, 128, words.Row(WORD_GOLD));
  }

  if (Shown(menu.quantityWindow)) {
    DrawWindowOpenV(558 + 80 * menu.quantityMode, 130, 40, 20, menu.windowCounter[COUNTER_QUANTITY]);
    if (phase != PHASE_MODE && menu.windowCounter[COUNTER_QUANTITY] == kWindowCounterFull) {
      DrawAscii(563, 128, " 1");
      DrawAscii(643, 128, buying ? "10" : "ALL");
    }
  }

  const int c3 = menu.windowCounter[COUNTER_SHOP_LIST];
  if (Shown(menu.listWindow)) {
    if (buying) {
      DrawWindowGrow(200, 160, 879, 354, c3);
      DrawWindowOpenV(208, 170 + 20 * menu.targetRow, 863, 20, c3);
      DrawWindowGrow(200, 514, 879, 40, c3);
    } else {
      DrawWindowGrow(200, 160, 879, 460, c3);
      DrawWindowOpenV(208 + 288 * menu.targetColumn, 170 + 20 * menu.targetRow, 272, 20, c3);
    }
  }
  // The list is drawn in the confirm phase too, so it stays visible behind the question; its
  // contents wait until the window counter is past 7.
  if ((phase == PHASE_CONFIRM || phase == PHASE_ITEM) && c3 > 7) {
    if (buying) {
      DrawShopStock();
    } else {
      DrawShopGrid();
    }
  }
  if (phase == PHASE_CONFIRM) DrawShopConfirmation();
}

void CMenuZoDX::DrawShopStock() {
  const MapSceneEntity& world = *mapScene;
  const MenuState& menu = world.menu;
  const SceneState& scene = world.scene;
  const int rows = std::clamp(scene.shopCount, 0, static_cast<int>(std::size(scene.shopStock)));
  for (int y = 0; y < rows; ++y) {
    const int id = std::clamp(scene.shopStock[y], 0, kTableCapacity - 1);
    DrawItemIcon(278, 173 + 20 * y, world.items[id], kTextWhite);
    DrawLabel(298, 170 + 20 * y, world.itemNames.Row(id));
    // The price shown is for the chosen quantity, so switching between 1 and 10 changes the whole
    // column.
    DrawAscii(798, 170 + 20 * y, Format("%8lld", ShopCost(world.items[id].price, menu.quantityMode)).c_str());
  }
  const int itemId = ShopBuyItem();
  const ItemRecord& item = world.items[itemId];
  const bool equipment = IsEquipment(item);
  const int members = std::clamp(scene.partyCount, 0, kPartySize);
  for (int k = 0; k < members; ++k) {
    const int member = scene.partyMembers[k];
    // Skipping keeps k unchanged for the others, so an absent member leaves a gap of 176 pixels
    // and nobody shifts.
    if (member < 0 || member >= kCharacterCount || scene.absent[member] != 0) continue;
    const bool canEquip = equipment && item.cannotEquip[member] == 0;
    DrawLabel(216 + 176 * k, 522, world.characterNames.Row(member), equipment && !canEquip ? kGreyed : kTextWhite);
    int mark = WORD_NOT_EQUIPMENT;
    if (equipment) {
      const int worn = std::clamp(WornInSlot(world.characters[member], item.effectType), 0, kTableCapacity - 1);
      const int wornPower = world.items[worn].power;
      // The same item is tested before the powers, so it reads as worn and not as equal. With
      // power 12 against a worn 9 the mark is WORD_STRONGER.
      mark = worn == itemId ? WORD_WORN
             : item.power > wornPower ? WORD_STRONGER
             : item.power < wornPower ? WORD_WEAKER
                                      : WORD_EQUAL;
    }
    // For an item that is not equipment canEquip is false as well, so its mark is also drawn
    // invisibly.
    DrawLabel(326 + 176 * k, 522, world.systemWords.Row(mark), canEquip ? kTextWhite : kInvisible);
  }
  DrawDescription(0, 0, 1);
}

void CMenuZoDX::DrawShopGrid() {
  const MapSceneEntity& world = *mapScene;
  const int scroll = world.scene.listScroll;
  for (int j = 0; j < kGridPage; ++j) {
    const int entry = scroll + j;
    const int id = ItemIdAt(world, entry);
    // The quantity is read only when the entry holds an item; id 0 counts as none and hides the
    // name below.
    const int count = id == 0 ? 0 : world.inventoryQuantity[entry];
    const int column = j % kGridColumns, row = j / kGridColumns;
    DrawItemIcon(214 + 288 * column, 171 + 20 * row, world.items[id], kTextWhite);
    DrawLabel(234 + 288 * column, 168 + 20 * row, world.itemNames.Row(id), count == 0 ? kInvisible : kTextWhite);
    DrawAscii(450 + 288 * column, 168 + 20 * row, id >= kCountlessItemId ? "  " : Format("%2lld", count).c_str());
  }
  DrawDescription(0, 0, 2);
}

void CMenuZoDX::DrawShopConfirmation() {
  const MapSceneEntity& world = *mapScene;
  const MenuState& menu = world.menu;
  const NameTable18& words = world.systemWords;
  const bool buying = menu.mode == MODE_BUY;
  const int c2 = menu.windowCounter[COUNTER_SHOP_CONFIRM];
  const int sellEntry = ShopSellEntry();
  const int sellItem = ItemIdAt(world, sellEntry);
  // The same effectType test that keeps UpdateShop from opening the confirmation for such an
  // entry.
  if (!buying && world.items[sellItem].effectType == 0) return;
  // Placed right under the list: 160 + 354 + 40 = 554 when buying, with the party strip included,
  // and 160 + 460 = 620 when selling.
  const int windowY = buying ? 554 : 620;
  const int textY = buying ? 562 : 628;
  DrawWindowGrow(200, windowY, 879, 40, c2);
  DrawWindowOpenV(708 + 80 * menu.column, windowY + 10, 80, 20, c2);
  if (c2 <= 7) return;
  DrawLabel(718, textY, words.Row(WORD_NO));
  DrawLabel(808, textY, words.Row(WORD_YES));
  if (buying) {
    const int item = ShopBuyItem();
    const int64_t cost = ShopCost(world.items[item].price, menu.quantityMode);
    const bool tooMany = PurchasePassesCap(HeldCount(world, item), menu.quantityMode);
    const bool affordable = cost <= world.scene.gold;
    // The quantity cap is reported ahead of the price, so a purchase that fails on both shows
    // WORD_TOO_MANY.
    DrawLabel(358, textY, words.Row(tooMany ? WORD_TOO_MANY : affordable ? WORD_ASK : WORD_TOO_DEAR));
    if (affordable && !tooMany) DrawAscii(278, textY, Format("%lld", cost).c_str());
    return;
  }
  const ItemRecord& item = world.items[sellItem];
  DrawLabel(358, textY, words.Row(item.saleFlag == 2 ? WORD_NOT_SOLD : WORD_ASK));
  // An amount appears only for flag 1; flag 2 shows the refusal, and any other value shows the
  // question without a number.
  if (item.saleFlag == 1) {
    const int count = world.inventoryQuantity[sellEntry];
    DrawAscii(278, textY, Format("%lld", SalePayment(item.price, count, menu.quantityMode)).c_str());
  }
}
