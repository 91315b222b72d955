// The field menu's drawing half: the page actions on the states the input half wrote, the
// party upkeep, the windows and cursor bars of every page, and its texts.
#include <cstdio>
#include <string>

#include "engine/graphics/texture_slots.h"
#include "engine/system.h"
#include "menu/field_menu.h"
#include "menu/field_menu_actions.h"
#include "menu/field_menu_icons.h"
#include "menu/menu_zodx.h"
#include "menu/party_upkeep.h"
#include "menu/window_state.h"
#include "world/map_scene_entity.h"

namespace {

constexpr uint32_t kGreyed = 0xFF9F9F9F;
// White with a zero alpha byte. A list entry whose quantity is 0 is drawn in it, so the cell stays
// empty and the entries after it keep their places.
constexpr uint32_t kInvisible = 0x00FFFFFF;
constexpr int kIconSize = 16;
constexpr int kStatusIconSize = 32;
// Less than the 16 pixels a glyph is drawn wide, so neighbouring glyph cells overlap by 6. Column
// positions in the texts below count 10 pixels a character.
constexpr int kAsciiAdvance = 10;
constexpr int kItemsShown = 87;       // 29 rows of 3
constexpr int kCandidatesShown = 57;  // 19 rows of 3
constexpr int kCountlessItemId = 300; // items from here on never show a count

// Depends on the numeric order of the window states: a state inserted between these two counts as
// shown, with its windows and bars drawn.
bool Shown(int state) { return state >= WIN_OPENING && state <= WIN_CLOSED_HOLD; }

// The format must take exactly the one int. Text beyond 63 characters is cut, and the widths used
// below are minimums, so a large number makes its line longer.
std::string Format(const char* format, int a) {
  char text[64];
  std::snprintf(text, sizeof text, format, a);
  return text;
}

std::string Format(const char* format, int a, int b) {
  char text[64];
  std::snprintf(text, sizeof text, format, a, b);
  return text;
}

// The six statuses in the order of their icons.
int StatusFlag(const CharacterRecord& c, int k) {
  // k must lie in 0..5, as it is not checked. The order here has to match the icon cells that
  // DrawStatusIcons reads at 96 + 16 * k.
  const int flags[6] = {c.poison, c.paralysis, c.sleep, c.confusion, c.stone, c.silence};
  return flags[k];
}

}  // namespace

// Runs the page actions and the drawing in one fixed order. The windows are drawn before an item
// or spell takes effect, the texts after it and after the upkeep, so the numbers on screen are
// those the frame ends with. A true result from the title return ends the frame's menu before
// anything is drawn.
void CMenuZoDX::DrawFieldMenu() {
  if (CompleteFieldMenuTitleReturn()) return;
  AdvanceBlinkAlpha(mapScene->scene.blinkAlpha, frame_.fieldMenuPulseDown);
  // Comes before the page actions: once confirm is up, the latch is clear for the next press.
  // While confirm stays held, an action that consumed it hides the press from later ones that ask
  // FreshConfirm.
  ReleaseConfirmLatch(records_.system.input);
  DiscardFieldMenuItem();
  ToggleFieldMenuRow();
  // A failed leader sheet or save skips the rest of the frame's menu.
  if (!SwapFieldMenuFormation()) return;
  ApplyFieldMenuOptions();
  if (!SaveFromFieldMenu()) return;
  DrawFieldMenuWindows();
  UseFieldMenuItem();
  RemoveEmptiedItemEntry();
  DrawClosingItemWindows();
  CastFieldMenuSpell();
  ChangeFieldMenuEquipment();
  // Must follow the item and spell effects, which add without a cap, and precede the texts. A
  // member at 90 of 100 HP healed by 50 stands at 140 until this call cuts it to 100, so 140 is
  // not drawn.
  RunPartyUpkeep(*mapScene);
  // The texts wait until the main window has fully grown; the actions and the upkeep above run
  // regardless.
  if (mapScene->menu.windowCounter[COUNTER_MAIN] == kWindowCounterFull) DrawFieldMenuTexts();
}

// Places the frames from the animation counters and the cursor bars from the cursor fields. Those
// fields change meaning with the page, so a bar's formula is valid just for the page it stands
// under.
void CMenuZoDX::DrawFieldMenuWindows() {
  const MenuState& menu = mapScene->menu;
  const int* counter = menu.windowCounter;
  const int page = menu.category;
  const int viewHeight = records_.system.viewHeight;
  const FieldMenuParty party(*mapScene);
  const bool memberPresent = party.Present(menu.memberCursor);

  DrawWindowGrow(16, 0, 176, 204, counter[COUNTER_MAIN]);
  // The bar lies 2 pixels below the y of its label in DrawFieldMenuTexts: PAGE_STATUS (3) gives a
  // bar at 70 and a label at 68.
  if (Shown(menu.mainWindow)) DrawWindowOpenV(24, 10 + 20 * menu.category, 158, 20, counter[COUNTER_MAIN]);
  DrawWindowGrow(16, 204, 176, 516, counter[COUNTER_MAIN]);

  if (Shown(menu.memberWindow)) {
    if (page == PAGE_MAGIC || page == PAGE_EQUIPMENT || page == PAGE_FORMATION || page == PAGE_ROW) {
      // The step of 96 is the height of one member's block in DrawFieldMenuMemberPanel: position 2
      // puts the bar at 406, and that member's name is drawn at 408.
      DrawWindowOpenV(24, 214 + 96 * menu.memberCursor, 158, 88, counter[COUNTER_MEMBER]);
    } else if (page == PAGE_TITLE) {
      // On the title page memberCursor is the chosen answer, not a party position. The box hangs
      // from the bottom of the view: with a viewHeight of 720 it starts at 496, and the bar is at
      // 500 for answer 0 and 520 for answer 1.
      DrawWindowGrowCentre(851, viewHeight - 224, 200, 50, counter[COUNTER_MEMBER]);
      DrawWindowOpenV(855, viewHeight - 220 + 20 * menu.memberCursor, 190, 20, counter[COUNTER_MEMBER]);
    }
  }

  if (Shown(menu.contentWindow)) {
    switch (page) {
      case PAGE_ITEMS:
      case PAGE_MAGIC:
        // This break leaves the switch: without a present member there is no spell list to frame.
        // The item page shares the frames but belongs to nobody, so it skips the test.
        if (page == PAGE_MAGIC && !memberPresent) break;
        DrawWindowGrow(304, 0, 879, 76, counter[COUNTER_CONTENT]);
        DrawWindowGrow(304, 76, 879, 604, counter[COUNTER_CONTENT]);
        // The bar follows the cell on screen and ignores the scroll: row 2, column 1 gives x 600,
        // y 126.
        DrawWindowOpenV(312 + 288 * menu.column, 86 + 20 * menu.row, 272, 20, counter[COUNTER_CONTENT]);
        break;
      case PAGE_EQUIPMENT:
        if (!memberPresent) break;
        DrawWindowGrow(304, 0, 879, 240, counter[COUNTER_CONTENT]);
        DrawWindowGrow(304, 240, 879, 76, counter[COUNTER_CONTENT]);
        DrawWindowGrow(304, 316, 879, 404, counter[COUNTER_CONTENT]);
        // Here menu.row is the equipment slot. Slots are 40 pixels apart, so row 2 puts the bar at
        // 118, beside the item name that DrawFieldMenuEquipment writes at 116.
        DrawWindowOpenV(888, 38 + 40 * menu.row, 272, 20, counter[COUNTER_CONTENT]);
        if (Shown(menu.targetWindow)) {
          // The candidate list has its own cursor in targetRow and targetColumn, because menu.row
          // still holds the slot being changed.
          DrawWindowOpenV(312 + 288 * menu.targetColumn, 324 + 20 * menu.targetRow, 272, 20, counter[COUNTER_TARGET]);
        }
        break;
      case PAGE_STATUS:
        // Empty party positions get their column too; DrawFieldMenuStatus then leaves it without
        // text.
        for (int k = 0; k < kPartySize; ++k) DrawWindowGrow(304 + 176 * k, 0, 176, 720, counter[COUNTER_CONTENT]);
        break;
      case PAGE_FORMATION:
        // menu.row is a second party position here, marked beside the member bar that follows
        // memberCursor.
        DrawFixedWindowAnimated(28, 218 + 96 * menu.row, 158, 88, counter[COUNTER_CONTENT]);
        break;
      case PAGE_OPTIONS: {
        DrawWindowGrow(304, 0, 879, 720, counter[COUNTER_CONTENT]);
        const int row = menu.row;
        // Rows 6 to 9 sit 24 pixels lower than the even spacing: row 5 is at 314, row 6 at 390,
        // row 9 at 546 and row 10 back on the even line at 574.
        const int y = (row >= 6 && row <= 9) ? 78 + 52 * row : 54 + 52 * row;
        DrawWindowOpenV(356, y, 188, 20, counter[COUNTER_CONTENT]);
        DrawFieldMenuOptionBars();
        break;
      }
      case PAGE_SAVE:
        // Sixteen frames, 8 rows by 2 columns, fill 880 by 720 pixels. The bar is inset into its
        // frame: row 3, column 1 has its frame at 744, 270 and its bar at 748, 275.
        for (int r = 0; r < 8; ++r) {
          for (int c = 0; c < 2; ++c) DrawWindowGrow(304 + 440 * c, 90 * r, 440, 90, counter[COUNTER_CONTENT]);
        }
        DrawWindowOpenV(308 + 440 * menu.column, 5 + 90 * menu.row, 430, 80, counter[COUNTER_CONTENT]);
        break;
      default:
        break;
    }
  }

  // The item list has to be active, not merely shown, so the action bar is gone while the list
  // opens or closes.
  if (page == PAGE_ITEMS && menu.contentWindow == WIN_ACTIVE) {
    const int entry = ItemEntryIndex(menu.row, menu.column, mapScene->scene.listScroll);
    if (mapScene->items[ItemIdAt(*mapScene, entry)].effectType != 0 && Shown(menu.actionWindow)) {
      DrawWindowGrow(304, 680, 527, 40, counter[COUNTER_ACTION]);
      DrawWindowOpenV(347 + 150 * menu.actionCursor, 690, 120, 20, counter[COUNTER_ACTION]);
      // The confirm box needs the target window closed, so the question and the target marker are
      // not on screen together. DrawFieldMenuTexts repeats this test for the two answers; change
      // both together.
      if (menu.actionWindow == WIN_ACTIVE && menu.targetWindow == WIN_CLOSED && Shown(menu.confirmWindow)) {
        DrawWindowGrow(831, 680, 351, 40, counter[COUNTER_CONFIRM]);
        DrawWindowOpenV(881 + 150 * menu.confirmCursor, 690, 80, 20, counter[COUNTER_CONFIRM]);
      }
    }
  }

  // The target marker while a target is chosen: one, or one per present member for an
  // item or spell that reaches the whole party.
  if ((page == PAGE_ITEMS || page == PAGE_MAGIC) && Shown(menu.targetWindow)) {
    bool wholeParty = false;
    if (page == PAGE_ITEMS) {
      const int entry = ItemEntryIndex(menu.row, menu.column, mapScene->scene.listScroll);
      const int effect = mapScene->items[ItemIdAt(*mapScene, entry)].effectType;
      // Once the item is gone, the markers of the last use stay while the windows close.
      wholeParty = UsableInField(mapScene->items[ItemIdAt(*mapScene, entry)]) ? effect == 19 || effect == 20
                                                                             : frame_.fieldMenuPages.lastItemWholeParty;
    } else {
      // On the magic page a targetColumn of 1 stands for the whole party; with other values
      // targetRow is the party position marked.
      wholeParty = menu.targetColumn == 1;
    }
    if (!wholeParty) {
      DrawFixedWindowAnimated(28, 218 + 96 * menu.targetRow, 158, 88, counter[COUNTER_TARGET]);
    } else {
      for (int p = 0; p < kPartySize; ++p) {
        if (party.Present(p)) DrawFixedWindowAnimated(28, 218 + 96 * p, 158, 88, counter[COUNTER_TARGET]);
      }
    }
  }
}

// Draws the page names, gold and member panel whenever it is called. The texts of the content
// window come last and wait for that window's own counter.
void CMenuZoDX::DrawFieldMenuTexts() {
  const MenuState& menu = mapScene->menu;
  const NameTable18& words = mapScene->systemWords;
  const int viewHeight = records_.system.viewHeight;
  // Word row 0 is skipped: PAGE_ITEMS (0) takes row 1 and PAGE_SAVE (8) row 9. A new page
  // therefore needs its word at the matching row.
  for (int k = 0; k < kFieldMenuPages; ++k) DrawLabel(52, 8 + 20 * k, words.Row(k + 1));
  DrawLabel(144, 692, words.Row(11));
  // Eight characters of 10 pixels from 62 end at 142, just before the label at 144. The padding
  // keeps the digits against that label.
  DrawAscii(62, 692, Format("%8d", mapScene->scene.gold).c_str());
  DrawFieldMenuMemberPanel();

  if (menu.category == PAGE_ITEMS && Shown(menu.actionWindow) &&
      menu.windowCounter[COUNTER_ACTION] == kWindowCounterFull) {
    DrawLabel(387, 688, words.Row(21));
    DrawLabel(507, 688, words.Row(22));
    DrawLabel(657, 688, words.Row(23));
    if (menu.windowCounter[COUNTER_CONFIRM] == kWindowCounterFull && menu.actionWindow == WIN_ACTIVE &&
        menu.targetWindow == WIN_CLOSED && Shown(menu.confirmWindow)) {
      DrawLabel(891, 688, words.Row(15));
      DrawLabel(1051, 688, words.Row(16));
    }
  }
  // Unlike the box, which is drawn through Shown, the answers appear just in the open and active
  // states and so not while the box is opening.
  if (menu.category == PAGE_TITLE && (menu.memberWindow == WIN_OPEN || menu.memberWindow == WIN_ACTIVE)) {
    DrawLabel(855, viewHeight - 220, words.Row(15));
    DrawLabel(855, viewHeight - 200, words.Row(16));
  }
  // Stands ahead of the return below so that it also runs in frames whose content window is hidden
  // or still growing.
  ArmFieldMenuTitleReturn();

  if (!Shown(menu.contentWindow) || menu.windowCounter[COUNTER_CONTENT] != kWindowCounterFull) return;
  switch (menu.category) {
    case PAGE_ITEMS:
      DrawFieldMenuItemList();
      break;
    case PAGE_MAGIC:
      DrawFieldMenuSpellList();
      break;
    case PAGE_EQUIPMENT:
      DrawFieldMenuEquipment();
      break;
    case PAGE_STATUS:
      DrawFieldMenuStatus();
      break;
    case PAGE_OPTIONS:
      DrawFieldMenuOptionTexts();
      break;
    case PAGE_SAVE:
      DrawSaveSlotHeaders();
      DrawSaveSlotTimes();
      break;
    default:
      break;
  }
}

void CMenuZoDX::DrawFieldMenuMemberPanel() {
  MapSceneEntity& world = *mapScene;
  const FieldMenuParty party(world);
  for (int p = 0; p < kPartySize; ++p) {
    const int c = party.MemberAt(p);
    const bool present = party.Present(p);
    // A position without a present member keeps these 14 blanks, the width of a filled line: "HP "
    // plus 5, 1 and 5 characters.
    std::string lines[3] = {std::string(14, ' '), std::string(14, ' '), std::string(14, ' ')};
    if (present) {
      const CharacterRecord& r = world.characters[c];
      lines[0] = Format("HP %5d/%5d", r.hp, r.maxHp);
      lines[1] = Format("EN %5d/%5d", r.en, r.maxEn);
      lines[2] = Format("MP %5d/%5d", r.mp, r.maxMp);
    }
    for (int k = 0; k < 3; ++k) {
      // The lines are kept in the world's text rows of the member, as the menu writes them.
      if (c >= 0) {
        // Three rows belong to a character id, starting at row 1: id 4 uses rows 13 to 15. The row
        // follows the character, not the party position, and must hold 128 characters with the
        // terminator.
        char16_t* row = world.scene.textLines[3 * c + 1 + k];
        size_t i = 0;
        for (; i < lines[k].size() && i < 127; ++i) row[i] = static_cast<char16_t>(lines[k][i]);
        row[i] = u'\0';
      }
      // The stored row keeps the whole line, while the screen gets 14 characters, so longer
      // numbers cannot run past the panel.
      DrawAscii(34, 236 + 20 * k + 96 * p, lines[k].substr(0, 14).c_str());
    }
    if (present) {
      // A backRow of 1 indents the name by 20 pixels, from 34 to 54, which is how the panel shows
      // the row.
      DrawLabel(34 + 20 * world.characters[c].backRow, 216 + 96 * p, world.characterNames.Row(c));
    }
  }
}

void CMenuZoDX::DrawFieldMenuItemList() {
  const MapSceneEntity& world = *mapScene;
  const int scroll = world.scene.listScroll;
  // The scroll counts entries, not lines: 100 entries scrolled by 30 leave 70 to draw. A scroll
  // past the end gives a negative count and the loop does not run.
  const int count = std::min(kItemsShown, world.inventoryCount - scroll);
  for (int k = 0; k < count; ++k) {
    const int entry = scroll + k;
    // inventoryCount is not clamped here, so this test keeps the index inside the inventory
    // tables.
    if (entry < 0 || entry >= kTableCapacity) break;
    const int id = ItemIdAt(world, entry);
    const int quantity = world.inventoryQuantity[entry];
    const int column = k % kListColumns, line = k / kListColumns;
    const uint32_t color = quantity == 0 ? kInvisible : kTextWhite;
    DrawItemIcon(318 + 288 * column, 87 + 20 * line, world.items[id], color);
    DrawLabel(338 + 288 * column, 84 + 20 * line, world.itemNames.Row(id), color);
    const bool counted = id < kCountlessItemId && quantity != 0;
    DrawAscii(554 + 288 * column, 83 + 20 * line, counted ? Format("%2d", quantity).c_str() : "  ");
  }
  DrawDescription(0, 0, 0);
}

void CMenuZoDX::DrawFieldMenuSpellList() {
  const MapSceneEntity& world = *mapScene;
  const FieldMenuParty party(world);
  // MemberAt can give -1, so caster is no valid index until the test below has passed.
  const int caster = party.MemberAt(world.menu.memberCursor);
  if (!party.Present(world.menu.memberCursor)) return;
  const CharacterRecord& c = world.characters[caster];
  // Spell lists scroll per character, unlike the item list, so changing the caster brings back
  // that character's own scroll.
  const int scroll = world.scene.fieldMagicScroll[caster];
  const int count = std::min(kItemsShown, world.learnedMagicCount[caster] - scroll);
  for (int k = 0; k < count; ++k) {
    const MagicRecord& spell = world.magic[SpellIdAt(world, caster, scroll + k)];
    const int column = k % kListColumns, line = k / kListColumns;
    // The name greys on missing MP, the cost below on missing MP or EN. With 10 MP and 2 EN, a
    // spell costing 4 MP and 5 EN has a white name and a grey cost.
    const uint32_t nameColor = c.mp < spell.mpCost ? kGreyed : kTextWhite;
    DrawSpellIcon(318 + 288 * column, 88 + 20 * line, spell, nameColor);
    DrawLabel(338 + 288 * column, 84 + 20 * line,
              world.magicNames.Row(SpellIdAt(world, caster, scroll + k)), nameColor);
    const uint32_t costColor = c.mp < spell.mpCost || c.en < spell.enCost ? kGreyed : kTextWhite;
    DrawAscii(554 + 288 * column, 83 + 20 * line,
              spell.mpCost != 0 ? Format("%2d", spell.mpCost).c_str() : "  ", costColor);
  }
  DrawDescription(0, 1, 0);
}

void CMenuZoDX::DrawFieldMenuEquipment() {
  const MapSceneEntity& world = *mapScene;
  const FieldMenuParty party(world);
  if (!party.Present(world.menu.memberCursor)) return;
  const int id = party.MemberAt(world.menu.memberCursor);
  // Taken through mapScene rather than the const world, because RecomputeAttackAndDefence below
  // writes to the record.
  CharacterRecord& c = mapScene->characters[id];
  const NameTable18& words = world.systemWords;
  DrawLabel(320, 8, world.characterNames.Row(id));
  for (int k = 0; k < 11; ++k) DrawLabel(586, 6 + 20 * k, words.Row(45 + k));
  for (int k = 0; k < 5; ++k) DrawLabel(850, 16 + 40 * k, words.Row(56 + k));
  const int equipped[5] = {c.weapon, c.armour[0], c.armour[1], c.armour[2], c.armour[3]};
  for (int k = 0; k < 5; ++k) {
    // An id outside the item table is drawn as item 0, so a slot holding -1 does not index before
    // the table.
    const int item = equipped[k] >= 0 && equipped[k] < kTableCapacity ? equipped[k] : 0;
    DrawItemIcon(894, 39 + 40 * k, world.items[item], kTextWhite);
    DrawLabel(914, 36 + 40 * k, world.itemNames.Row(item));
  }
  const int scroll = world.scene.listScroll;
  const int count = std::min(kCandidatesShown, world.inventoryCount - scroll);
  for (int k = 0; k < count; ++k) {
    const int entry = scroll + k;
    if (entry < 0 || entry >= kTableCapacity) break;
    const int item = ItemIdAt(world, entry);
    const int quantity = world.inventoryQuantity[entry];
    const int column = k % kListColumns, line = k / kListColumns;
    // cannotEquip is indexed by character id, not by party position, so the greying stays right
    // after the formation changes.
    const uint32_t fit = world.items[item].cannotEquip[id] == 1 ? kGreyed : kTextWhite;
    const uint32_t color = quantity == 0 ? kInvisible : fit;
    DrawItemIcon(318 + 288 * column, 325 + 20 * line, world.items[item], color);
    DrawLabel(338 + 288 * column, 322 + 20 * line, world.itemNames.Row(item), color);
    DrawAscii(554 + 288 * column, 322 + 20 * line,
              item < kCountlessItemId ? Format("%2d", quantity).c_str() : "  ", fit);
  }
  DrawDescription(1, 0, 0);
  DrawMemberNumbers(c, 362, 44, 124);
  // Has to run before DrawMemberValues, which prints c.attack and c.defence as stored.
  // DrawMemberNumbers uses neither and may come first.
  RecomputeAttackAndDefence(c);
  DrawMemberValues(c, 706, 6);
  DrawStatusIcons(c, 358, 198);
}

void CMenuZoDX::DrawFieldMenuStatus() {
  const MapSceneEntity& world = *mapScene;
  const FieldMenuParty party(world);
  const NameTable18& words = world.systemWords;
  for (int p = 0; p < kPartySize; ++p) {
    if (!party.Present(p)) continue;
    const int id = party.MemberAt(p);
    const CharacterRecord& c = world.characters[id];
    DrawLabel(320 + 176 * p, 8, world.characterNames.Row(id));
    // The portrait sheet holds 8 cells of 32 by 80 in a row, drawn at three times their size: id
    // 10 is column 2 of row 1, read from 64, 80.
    QueueSprite(TEX_PORTRAIT, 348 + 174 * p, 228, 96, 240, (id % 8) * 32, (id / 8) * 80, 32, 80,
                kTextWhite);
    DrawMemberNumbers(c, 312 + 176 * p, 64, 144);
    // These eleven labels share their start and 20-pixel step with the eleven values
    // DrawMemberValues prints beside them.
    for (int k = 0; k < 11; ++k) DrawLabel(320 + 176 * p, 468 + 20 * k, words.Row(45 + k));
    DrawMemberValues(c, 388 + 176 * p, 468);
    DrawStatusIcons(c, 306 + 176 * p, 262);
  }
}

// All six lines are 16 characters wide, 160 pixels, so their right edges line up and fit the
// 176-pixel columns of the status page. poolsY is separate so that a page can set the pools apart.
void CMenuZoDX::DrawMemberNumbers(const CharacterRecord& c, int x, int y, int poolsY) {
  DrawAscii(x, y, Format("Level   %8d", c.level).c_str());
  DrawAscii(x, y + 20, Format("Exp %12d", c.exp).c_str());
  DrawAscii(x, y + 40, Format("ExpNext %8d", c.expToNext).c_str());
  DrawAscii(x, poolsY, Format("HP   %5d/%5d", c.hp, c.maxHp).c_str());
  DrawAscii(x, poolsY + 20, Format("EN   %5d/%5d", c.en, c.maxEn).c_str());
  DrawAscii(x, poolsY + 40, Format("MP   %5d/%5d", c.mp, c.maxMp).c_str());
}

// The order must match the words from row 45 on, since callers draw those labels on their own.
// Both formats give 8 characters, the percent sign included, so counts and rates end at the same
// column.
void CMenuZoDX::DrawMemberValues(const CharacterRecord& c, int x, int y) {
  const int counts[6] = {c.growth[GROWTH_ATTACK], c.growth[GROWTH_AGILITY], c.growth[GROWTH_DEFENCE],
                         c.growth[GROWTH_MAGIC], c.attack, c.defence};
  for (int k = 0; k < 6; ++k) DrawAscii(x, y + 20 * k, Format("%8d", counts[k]).c_str());
  const int rates[5] = {c.hitRate, c.evasion, c.magicAccuracy, c.magicEvasion, c.criticalRate};
  for (int k = 0; k < 5; ++k) DrawAscii(x, y + 20 * (6 + k), Format("%7d%%", rates[k]).c_str());
}

void CMenuZoDX::DrawStatusIcons(const CharacterRecord& c, int x, int y) {
  for (int k = 0; k < 6; ++k) {
    // A status keeps its own place even when others are absent: stone alone (k = 4) is drawn at x
    // + 112 from source x 160. Drawn 32 wide at a step of 28, neighbours overlap by 4 pixels.
    if (StatusFlag(c, k) != 1) continue;
    QueueSprite(TEX_UI, x + 28 * k, y, kStatusIconSize, kStatusIconSize, 96 + 16 * k, 0, kIconSize,
                kIconSize, kTextWhite);
  }
}

void CMenuZoDX::DrawAscii(int x, int y, const char* text, uint32_t color) {
  for (int i = 0; text[i] != '\0'; ++i) {
    // The cast keeps bytes from 0x80 up from turning negative and selecting a cell outside the
    // sheet. 'A' (65) is column 1, row 4, read from 16, 128.
    const int ch = static_cast<unsigned char>(text[i]);
    QueueSprite(TEX_ASCII, x + kAsciiAdvance * i, y, 16, 32, (ch % 16) * 16, ((ch / 16) % 16) * 32,
                16, 32, color);
  }
}

void CMenuZoDX::DrawItemIcon(int x, int y, const ItemRecord& item, uint32_t color) {
  QueueSprite(TEX_UI, x, y, kIconSize, kIconSize, ItemIconX(item), 16, kIconSize, kIconSize, color);
}

void CMenuZoDX::DrawSpellIcon(int x, int y, const MagicRecord& spell, uint32_t color) {
  const int index = SpellIconIndex(spell);
  // The first cell of the strip serves a negative index, so real icons start one cell later: index
  // 0 reads from 16, index 3 from 64.
  const int srcX = index < 0 ? 0 : 16 + 16 * index;
  QueueSprite(TEX_UI, x, y, kIconSize, kIconSize, srcX, 64, kIconSize, kIconSize, color);
}
