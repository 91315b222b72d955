// The battle's text windows: the two bottom windows with the enemy and party names and the
// status lines, the command window, the magic and item lists with the help window, and the
// result pages at the end of a battle.
#include <algorithm>
#include <cstdio>

#include "battle/record_lookup.h"
#include "battle_screen/battle_menu.h"
#include "battle_screen/battle_results.h"
#include "engine/graphics/texture_slots.h"
#include "engine/system.h"
#include "menu/field_menu_icons.h"
#include "menu/party_upkeep.h"
#include "menu/menu_zodx.h"
#include "menu/window_state.h"
#include "world/battle_record/battle_scene_entity.h"
#include "world/map_scene_entity.h"

namespace {

// Marks list entries that cannot be chosen at the moment. DrawListWindow picks it for a revive
// with nobody down, for a spell whose cost is not covered and for the spell effects 26 and 27,
// which AcceptListEntry refuses as well.
constexpr uint32_t kGrey = 0xFF9F9F9F;
// Narrower than the 16 pixel cell, so neighbouring cells overlap by 6 pixels. A status line of 14
// characters spans 13 * 10 + 16 = 146 pixels and so fits the 154 pixels between two status
// columns.
constexpr int kAsciiAdvance = 10;
constexpr int kAsciiCellW = 16;
constexpr int kAsciiCellH = 32;
constexpr int kStatusLineChars = 14;
// Three columns take 816 pixels. Starting at x 456 they end at 1272, inside the list window that
// runs from 448 to 1280.
constexpr int kListColumnWidth = 272;
constexpr int kLineStep = 20;
constexpr int kPartyLineStep = 25;
// Items from this number on show blanks in place of a quantity: 299 still has a count, 300 has
// none.
constexpr int kNoCountItemFirst = 300;
// Takes the place of a member on the page kResultPageLeave, where DrawResultPages pairs its name
// with kWordResultEnd instead of the level-up word.
constexpr int kShownCharacterOnLeave = 47;

// System words of the windows.
constexpr int kWordFirstCommand = 29;
constexpr int kWordLevelUp = 41;
constexpr int kWordResultEnd = 28;
constexpr int kWordLearned = 39;
constexpr int kWordItemFound = 42;
constexpr int kWordVictoryA = 35;
constexpr int kWordVictoryB = 36;
constexpr int kWordVictoryC = 37;
constexpr int kWordEscaped = 40;
constexpr int kWordDefeated = 43;
constexpr int kWordMarker = 12;

// The marker blinks 30 of every 48 frames and bobs.
constexpr int kMarkerCycle = 48;
constexpr int kMarkerVisible = 30;
constexpr int kMarkerHeight = 12;

// Icons of the UI sheet: 16 x 16, items in the row at y 16, spells at y 64.
constexpr int kListIconSize = 16;
constexpr int kItemIconRowY = 16;
constexpr int kSpellIconRowY = 64;
// The spell icons start one cell in from the left edge: index 0 is cut at x 16, index 3 at x 64.
int SpellIconSourceX(const MagicRecord& spell) { return kListIconSize + kListIconSize * SpellIconIndex(spell); }

// Spells and items number their effects separately: a revive is 11 on a spell but 12 on an item,
// so neither constant may be tested against the other kind of record.
constexpr int kMagicRevive = 11;
constexpr int kItemRevive = 12;

bool InRange(int value, int count) { return value >= 0 && value < count; }

// Compares the alive count of each side with its size, so one fallen member or one fallen enemy is
// enough for a revive to be offered.
bool NobodyDown(const SceneState& scene) {
  return scene.partyAlive == scene.partyCount && scene.enemiesAlive == scene.enemyCount;
}

// Gives 0 for a troop number outside the table. The result serves as a row of monsterNames as it
// stands, while monsterStats counts from zero, so DrawResultPages takes 1 off first.
int MonsterOfSlot(const SceneState& scene, int slot) {
  return InRange(scene.troopId, kTroopCount) ? scene.troops[scene.troopId][slot] : 0;
}

}  // namespace

// Knocked out and stone both count as down. Four positions with one absent, two knocked out and
// one turned to stone give present 3, down 3 and allDown. With nobody present both flags stay
// false, so an empty party is neither beaten nor escaped.
ResultCounts CountResults(const BattleSceneEntity& battle, const SceneState& scene) {
  ResultCounts counts;
  const int positions = std::clamp(scene.partyCount, 0, kPartyBattlers);
  for (int p = 0; p < positions; ++p) {
    const PartyBattler& row = battle.party[p];
    if (row.absent) continue;
    ++counts.present;
    if (row.knockedOut || row.stone) ++counts.down;
    if (row.escaped) ++counts.escaped;
  }
  // Only the members present count: absent places turn no defeat into a victory.
  counts.allDown = counts.present > 0 && counts.down >= counts.present;
  counts.allEscaped = counts.present > 0 && counts.escaped == counts.present;
  return counts;
}

// The CMenuZoDX is built for this one call and gone after it, so whatever must last between calls
// has to live outside that object. The same holds for the other forwarding methods below.
int CMenuZoDXBtl::GetGlyphCell(GlyphCell* cell) { return CMenuZoDX(records_, frame_).GetGlyphCell(cell); }

void CMenuZoDXBtl::ResetMessage() { CMenuZoDX(records_, frame_).ResetMessage(); }

void CMenuZoDXBtl::DrawMessageText(int x, int y, int kind) {
  CMenuZoDX(records_, frame_).DrawMessageText(MESSAGE_DESCRIPTION, x, y, kind == 1 ? DESCRIPTION_MAGIC : DESCRIPTION_ITEM);
}

void CMenuZoDXBtl::DrawPageMarker(int type) {
  int x = 0, y = 0;
  // Types 1 to 3 are fixed screen positions that do not follow the view size; the help text uses
  // 1. Other types fall back to the marker of CMenuZoDX.
  switch (type) {
    case 1: x = 862, y = 546; break;
    case 2: x = 751, y = 586; break;
    case 3: x = 862, y = 290; break;
    default:
      CMenuZoDX(records_, frame_).DrawPageMarker(0);
      return;
  }
  DrawMarkerAt(x, y);
}

void CMenuZoDXBtl::DrawMarkerAt(int x, int y) {
  MapSceneEntity& world = *mapScene;
  MessageState& message = world.message;
  const int c = message.markerBlink;
  // The counter moves on with each call, so two markers drawn in one frame would blink at double
  // speed.
  message.markerBlink = (c + 1) % kMarkerCycle;
  if (message.markerBlink >= kMarkerVisible) return;
  // The bob is taken from the counter before its step. From 0 to 28 it sinks from 0 to 4 pixels,
  // one pixel every 6 frames; the remaining visible frame starts from 47 and gives 8 - 7 = 1.
  const int bob = c < kMarkerVisible ? c / 6 : 8 - c / 6;
  for (char16_t ch : world.systemWords.Row(kWordMarker)) DrawGlyph(x, y + bob, ch, kLabelGlyphSize, kMarkerHeight);
}

void CMenuZoDXBtl::DrawPageMarkerBottom() {
  // Follows the view size, unlike the fixed positions above: in a view 1280 wide the marker stands
  // at x 880, 14 pixels above the bottom edge.
  DrawMarkerAt(records_.system.viewWidth / 2 + 240, records_.system.viewHeight - 14);
}

// Stops at a zero character or after length characters, whichever comes first. The low byte picks
// the cell from a sheet of 16 columns: 'A' is 65, so column 1 and row 4, cut at x 16, y 128.
void CMenuZoDXBtl::DrawAsciiText(int x, int y, const char16_t* text, int length, uint32_t color) {
  for (int i = 0; i < length && text[i] != 0; ++i) {
    const int ch = text[i] & 0xFF;
    QueueSprite(TEX_ASCII, x + kAsciiAdvance * i, y, kAsciiCellW, kAsciiCellH, (ch % 16) * kAsciiCellW,
                ((ch / 16) % 16) * kAsciiCellH, kAsciiCellW, kAsciiCellH, color);
  }
}

void CMenuZoDXBtl::DrawIcon(int x, int y, int sourceX, int sourceY) {
  QueueSprite(TEX_UI, x, y, kListIconSize, kListIconSize, sourceX, sourceY, kListIconSize, kListIconSize, kTextWhite);
}

// Draws one frame of the battle windows, and also does work the input side depends on: it sorts
// the lists, hands the entry under the cursor to the acting member and, through the result pages,
// settles how the battle ended. Leaving out a frame's Draw therefore changes more than the
// picture.
void CMenuZoDXBtl::Draw() {
  MapSceneEntity& world = *mapScene;
  SceneState& scene = world.scene;
  MenuState& menu = world.menu;
  const int H = records_.system.viewHeight;

  AdvanceBlinkAlpha(scene.blinkAlpha, frame_.battlePulseDown);
  DrawSkinnedWindow(0, H - 144, 448, 144);
  DrawSkinnedWindow(448, H - 144, 832, 144);
  DrawNames();
  DrawCommandWindow();
  // The lists are put in order before DrawListWindow and PassEntryUnderCursor read them, so the
  // entry shown under the cursor and the id passed on come from the same order.
  SortInventory(world);
  for (int c = 0; c < kCharacterCount; ++c) SortMagicList(world, c);
  CapItemQuantities(world);
  // Text waits until the window's opening counter has passed 7, so the words do not appear over a
  // window that is still small. The list and the help text use the same threshold.
  if (menu.windowCounter[COUNTER_COMMAND] > 7) {
    for (int i = 0; i < 6; ++i) DrawLabel(328, H - 136 + kLineStep * i, world.systemWords.Row(kWordFirstCommand + i));
  }
  DrawStatusLines();
  DrawListWindow();
  PassEntryUnderCursor();
  // The cursor rows 1 and 3 are magic and items, the two commands with a list to explain. The
  // closing state is included so that the text stays until the shrinking window falls to the
  // threshold.
  if (menu.windowCounter[COUNTER_HELP] > 7 && (menu.memberCursor == 1 || menu.memberCursor == 3) &&
      (menu.confirmWindow == WIN_ACTIVE || menu.confirmWindow == WIN_CLOSING)) {
    // Instant display ends once the text is complete, which sends the next text through the
    // gradual DrawMessageText again.
    if (world.message.textComplete == 1) world.message.instantText = 0;
    DrawHelpText(menu.memberCursor == 3 ? 0 : 1);
  }
  if (menu.targetWindow > 0) DrawResultPages();
}

void CMenuZoDXBtl::DrawNames() {
  const MapSceneEntity& world = *mapScene;
  const SceneState& scene = world.scene;
  const MenuState& menu = world.menu;
  const BattleSceneEntity& battle = records_.battleScene;
  const int H = records_.system.viewHeight;
  if (battle.battleOverTimer != 0) return;
  int line = 0;
  for (int k = 0; k < kEnemyBattlers; ++k) {
    const EnemyBattler& row = battle.enemies[k];
    // Enemies out of the battle take no line, and those after them move up: with the first of
    // three defeated, the second is written on the top line.
    if (row.defeated || row.fled || row.absent) continue;
    DrawLabel(10, H - 136 + kLineStep * line, world.monsterNames.Row(MonsterOfSlot(scene, k)));
    ++line;
  }
  // The list window covers the right-hand area where the party names stand, so they are left out
  // while a list is opening or open. DrawStatusLines applies the same test to keep names and
  // values together.
  const bool listUp = menu.mainWindow == CMDWIN_LIST_OPENING || menu.mainWindow == CMDWIN_LIST ||
                      scene.magicListOpen != 0 || scene.itemListOpen != 0;
  if (listUp) return;
  for (int p = 0; p < kPartyBattlers; ++p) {
    const int c = scene.partyMembers[p];
    if (!InRange(c, kCharacterCount) || scene.absent[c] != 0) continue;
    // Party names keep the line of their position, even when an earlier place is empty, because
    // DrawStatusLines sets the values by the same position.
    DrawLabel(472, H - 136 + kPartyLineStep * p, world.characterNames.Row(c));
  }
}

void CMenuZoDXBtl::DrawCommandWindow() {
  const MenuState& menu = mapScene->menu;
  const int H = records_.system.viewHeight;
  const int counter = menu.windowCounter[COUNTER_COMMAND];
  if (counter <= 0) return;
  DrawWindowGrow(304, H - 144, 144, 144, counter);
  // The bar under the chosen command is 20 pixels high like the line step, so cursor 2 puts it 40
  // pixels below the first line.
  DrawWindowOpenV(312, H - 134 + kLineStep * menu.memberCursor, 128, 20, counter);
}

void CMenuZoDXBtl::DrawStatusLines() {
  const SceneState& scene = mapScene->scene;
  const MenuState& menu = mapScene->menu;
  const int H = records_.system.viewHeight;
  if (records_.battleScene.battleOverTimer != 0) return;
  if (menu.mainWindow == CMDWIN_LIST_OPENING || menu.mainWindow == CMDWIN_LIST || scene.magicListOpen != 0 ||
      scene.itemListOpen != 0) {
    return;
  }
  static constexpr int kColumns[3] = {642, 796, 950};
  for (int p = 0; p < kPartyBattlers; ++p) {
    for (int k = 0; k < 3; ++k) {
      DrawAsciiText(kColumns[k], H - 136 + kPartyLineStep * p, scene.textLines[3 * p + 1 + k], kStatusLineChars,
                    kTextWhite);
    }
  }
}

void CMenuZoDXBtl::DrawListWindow() {
  MapSceneEntity& world = *mapScene;
  const SceneState& scene = world.scene;
  const MenuState& menu = world.menu;
  const BattleSceneEntity& battle = records_.battleScene;
  const int H = records_.system.viewHeight;
  const int counter = menu.windowCounter[COUNTER_BATTLE_LIST];
  if (counter <= 0 || battle.battleOverTimer != 0) return;
  DrawWindowGrow(448, H - 144, 832, 144, counter);
  // The help window sits directly on top of the list window: it is 96 high and starts at H - 240,
  // which ends at the list's upper edge, H - 144.
  if (menu.confirmWindow >= 1 && menu.confirmWindow <= 16) {
    DrawWindowGrow(448, H - 240, 832, 96, menu.windowCounter[COUNTER_HELP]);
  }
  DrawWindowOpenV(456 + kListColumnWidth * menu.column, H - 134 + kLineStep * menu.row, kListColumnWidth, 20, counter);
  if (counter <= 7) return;

  const bool nobodyDown = NobodyDown(scene);
  char16_t count[4] = {};
  auto formatCount = [&](int value) {
    // The clamp keeps the text at two characters, so three copied units are enough to include the
    // final zero: 5 becomes a blank and '5', 150 becomes 99.
    char text[8];
    std::snprintf(text, sizeof text, "%2d", std::clamp(value, -9, 99));
    for (int i = 0; i < 3; ++i) count[i] = static_cast<char16_t>(text[i]);
  };
  if (menu.memberCursor == 3) {
    const int scroll = std::clamp(scene.battleItemScroll, 0, kBattleItemScrollEnd);
    for (int j = 0; j < kBattleListShown; ++j) {
      const int column = j % 3, line = j / 3;
      const int entry = scroll + j;
      const int id = world.inventory[entry].itemId;
      const ItemRecord& item = ItemOrEmpty(world, id);
      DrawIcon(466 + kListColumnWidth * column, H - 133 + kLineStep * line, ItemIconX(item), kItemIconRowY);
      const uint32_t color = item.effectType == kItemRevive && nobodyDown ? kGrey : kTextWhite;
      DrawLabel(486 + kListColumnWidth * column, H - 136 + kLineStep * line, world.itemNames.Row(id), color);
      if (id <= kNoCountItemFirst - 1) {
        formatCount(world.inventoryQuantity[entry]);
      } else {
        count[0] = count[1] = u' ', count[2] = 0;
      }
      DrawAsciiText(702 + kListColumnWidth * column, H - 136 + kLineStep * line, count, 2, kTextWhite);
    }
  } else if (menu.memberCursor == 1) {
    const int m = std::clamp(battle.commandMember, 0, kPartyBattlers - 1);
    const int c = scene.partyMembers[m];
    if (!InRange(c, kCharacterCount)) return;
    const CharacterRecord& character = world.characters[c];
    const int scroll = std::clamp(scene.battleMagicScroll[c], 0, kBattleMagicScrollEnd);
    for (int j = 0; j < kBattleListShown; ++j) {
      const int column = j % 3, line = j / 3;
      const int id = world.learnedMagic[c][scroll + j].magicId;
      const MagicRecord& spell = MagicOrEmpty(world, id);
      DrawIcon(466 + kListColumnWidth * column, H - 132 + kLineStep * line, SpellIconSourceX(spell), kSpellIconRowY);
      // A spell needs both its costs covered, so a lack of either mp or en greys it. A revive is
      // greyed while nobody on either side is down.
      const bool greyed = character.mp < spell.mpCost || character.en < spell.enCost ||
                          (spell.effectType == kMagicRevive && nobodyDown) || spell.effectType == 26 ||
                          spell.effectType == 27;
      const uint32_t color = greyed ? kGrey : kTextWhite;
      DrawLabel(486 + kListColumnWidth * column, H - 136 + kLineStep * line, world.magicNames.Row(id), color);
      // A spell without an mp cost shows blanks instead of a zero, even if it costs en.
      if (spell.mpCost != 0) {
        formatCount(spell.mpCost);
      } else {
        count[0] = count[1] = u' ', count[2] = 0;
      }
      DrawAsciiText(702 + kListColumnWidth * column, H - 136 + kLineStep * line, count, 2, color);
    }
  }
}

// Writes the entry under the cursor into slot 0 of the acting member while the list is up.
// AcceptListEntry and ChooseTarget read the choice from there and not from the list, so this has
// to run before a confirm can take the entry.
void CMenuZoDXBtl::PassEntryUnderCursor() {
  MapSceneEntity& world = *mapScene;
  const SceneState& scene = world.scene;
  const MenuState& menu = world.menu;
  BattleSceneEntity& battle = records_.battleScene;
  if (menu.windowCounter[COUNTER_BATTLE_LIST] <= 7 || battle.battleOverTimer != 0) return;
  const int m = std::clamp(battle.commandMember, 0, kPartyBattlers - 1);
  PartyBattler& row = battle.party[m];
  // Turns the cursor into an offset from the scroll position: row 2 and column 1 give 7, and with
  // a scroll of 6 the entry is 13.
  const int offset = 3 * std::clamp(menu.row, 0, kBattleListRows - 1) + std::clamp(menu.column, 0, 2);
  if (menu.memberCursor == 1) {
    const int c = scene.partyMembers[m];
    if (!InRange(c, kCharacterCount)) return;
    row.magicId[0] = world.learnedMagic[c][std::clamp(scene.battleMagicScroll[c], 0, kBattleMagicScrollEnd) + offset].magicId;
  } else if (menu.memberCursor == 3) {
    const int entry = std::clamp(scene.battleItemScroll, 0, kBattleItemScrollEnd) + offset;
    row.itemId[0] = world.inventory[entry].itemId;
    // The slot is kept beside the item id, which ties the choice to one inventory entry as well as
    // to a kind of item.
    row.itemSlot = entry;
  }
}

void CMenuZoDXBtl::DrawHelpText(int kind) {
  MapSceneEntity& world = *mapScene;
  MessageState& message = world.message;
  const SceneState& scene = world.scene;
  const MenuState& menu = world.menu;
  // The comparison comes before helpIndex is set below, so a cursor move is noticed on the
  // following frame, and the text then starts over.
  if (message.helpIndex != message.helpIndexPrev) {
    ResetMessage();
    message.helpIndexPrev = message.helpIndex;
  }
  const int m = std::clamp(records_.battleScene.commandMember, 0, kPartyBattlers - 1);
  const int offset = 3 * std::clamp(menu.row, 0, kBattleListRows - 1) + std::clamp(menu.column, 0, 2);
  int id = 0;
  if (kind == 1) {
    const int c = scene.partyMembers[m];
    if (InRange(c, kCharacterCount)) {
      id = world.learnedMagic[c][std::clamp(scene.battleMagicScroll[c], 0, kBattleMagicScrollEnd) + offset].magicId;
    }
  } else {
    id = world.inventory[std::clamp(scene.battleItemScroll, 0, kBattleItemScrollEnd) + offset].itemId;
  }
  // Stored one higher than the id: id 5 gives 6. An id outside the table gives 1, the same as id
  // 0.
  message.helpIndex = InRange(id, kTableCapacity) ? id + 1 : 1;
  if (message.instantText == 1) {
    CMenuZoDX(records_, frame_).DrawWholeMessageText(MESSAGE_DESCRIPTION, 420, 480,
                                                     kind == 1 ? DESCRIPTION_MAGIC : DESCRIPTION_ITEM);
  } else {
    DrawMessageText(420, 480, kind);
  }
  if (message.textComplete == 1) DrawPageMarker(1);
}

// --- result pages ---------------------------------------------------------------------------

ResultPage CMenuZoDXBtl::KeepResultBookkeeping() {
  MapSceneEntity& world = *mapScene;
  SceneState& scene = world.scene;
  BattleSceneEntity& battle = records_.battleScene;
  const int page = world.menu.targetWindow;
  // The result is judged afresh on each drawn frame. The order of the tests matters: level-ups,
  // then found items, then victory, escape and defeat, with the first match deciding the page.
  const ResultCounts counts = CountResults(battle, scene);
  const bool stillStanding = !counts.allDown && !counts.allEscaped;
  const bool anyLevelUp = std::any_of(std::begin(scene.leveledUp), std::end(scene.leveledUp), [](int v) { return v == 1; });
  const bool anyDrop = std::any_of(std::begin(scene.itemDropped), std::end(scene.itemDropped), [](int v) { return v == 1; });

  // Level-up pages follow the victory page, or the items page if something dropped: they start at
  // page 2 without a drop and at page 3 with one.
  if (stillStanding && anyLevelUp && (anyDrop ? page > 2 : page > 1)) {
    // The list is rebuilt on each call, so the count must return to zero first or the same members
    // would be added again.
    scene.levelUpCount = 0;
    for (int p = 0; p < std::clamp(scene.partyCount, 0, kPartyBattlers); ++p) {
      const PartyBattler& row = battle.party[p];
      if (scene.leveledUp[p] != 1 || row.knockedOut || row.stone || row.escaped || row.absent) continue;
      scene.levelUpList[scene.levelUpCount++] = scene.partyMembers[p];
    }
    if (scene.levelUpCount > 0) {
      const int index = page - (anyDrop ? 3 : 2);
      // With a drop and two members listed, page 3 has index 0 and shows the first, page 4 has
      // index 1 and shows the last. Mode 2 is the signal on which TurnResultPages leaves.
      if (index >= scene.levelUpCount - 1) {
        // The last member's page: the next turn leaves.
        scene.resultMember = scene.levelUpList[scene.levelUpCount - 1];
        scene.resultMode = 2;
      } else {
        scene.resultMember = scene.levelUpList[std::max(index, 0)];
      }
      if (page == kResultPageLeave) scene.resultMember = kShownCharacterOnLeave;
      return ResultPage::kLevelUp;
    }
  }
  if (page == 2 && anyDrop && stillStanding) return ResultPage::kItemsFound;

  bool enemiesOut = true, someEnemyFled = false, enemiesFledOrDown = true;
  for (const EnemyBattler& row : battle.enemies) {
    if (!(row.defeated || row.stone || row.fled || row.absent)) enemiesOut = false;
    if (row.fled && !row.absent) someEnemyFled = true;
    if (!(row.fled || row.defeated || row.stone || row.absent)) enemiesFledOrDown = false;
  }
  // A guardian that fled is not beaten: its battle ends on the escape page, not won.
  const bool guardianGotAway = IsBossTroop(scene.troopId) && someEnemyFled;
  // Victory is tested before escape, so a party with one member left standing wins once the
  // enemies are out, even if the others fled. Enemies that fled count as out here, except in a
  // boss troop.
  if (page == kResultPageFirst && stillStanding && enemiesOut && !guardianGotAway) return ResultPage::kVictory;
  // At least one member must have fled and nobody may be left fighting: of three present, one
  // knocked out and two escaped give 1 + 2 >= 3.
  const bool partyGotAway = counts.escaped >= 1 && counts.down + counts.escaped >= counts.present;
  if ((page == kResultPageFirst && partyGotAway) || (someEnemyFled && enemiesFledOrDown)) {
    scene.battleNotWon = 1;
    return ResultPage::kEscaped;
  }
  if (page == kResultPageFirst && counts.down >= counts.present) {
    // This flag and battleNotWon make TurnResultPages go from the first page straight to the
    // leaving page, past items and level-ups.
    battle.partyDefeated = 1;
    return ResultPage::kDefeated;
  }
  return ResultPage::kNone;
}

void CMenuZoDXBtl::DrawResultPages() {
  MapSceneEntity& world = *mapScene;
  SceneState& scene = world.scene;
  const BattleSceneEntity& battle = records_.battleScene;
  const int H = records_.system.viewHeight;
  // Must run before the drawing below, because it sets resultMember for the level-up page on each
  // frame; that page clears it again when done.
  const ResultPage page = KeepResultBookkeeping();
  switch (page) {
    case ResultPage::kLevelUp: {
      const int c = scene.resultMember;
      if (world.menu.actionWindow == 0 && InRange(c, kCharacterCount)) {
        DrawLabel(466, H - 136, world.characterNames.Row(c));
        DrawLabel(626, H - 136, world.systemWords.Row(c == kShownCharacterOnLeave ? kWordResultEnd : kWordLevelUp));
        const CharacterRecord& character = world.characters[c];
        int position = scene.newMagicStart[c];
        // At most five lines, and never more than the spells this battle taught.
        const int learned = std::clamp(scene.newMagicCount[c], 0, kLevelUpSpellLines);
        // Walks the member's learn list from where this battle's new spells begin. An entry above
        // the current level or an empty one ends the lines early, even if the count promised more.
        for (int i = 0; i < learned && InRange(position, kLearnListLength); ++i, ++position) {
          if (character.learnLevel[position] > character.level || character.learnMagic[position] == 0) break;
          const int id = scene.newMagicIds[c][i];
          DrawIcon(466, H - 112 + kLineStep * i, SpellIconSourceX(MagicOrEmpty(world, id)), kSpellIconRowY);
          DrawLabel(486, H - 116 + kLineStep * i, world.magicNames.Row(id));
          DrawLabel(686, H - 116 + kLineStep * i, world.systemWords.Row(kWordLearned));
        }
      }
      DrawPageMarkerBottom();
      scene.resultMember = 0;
      break;
    }
    case ResultPage::kItemsFound: {
      // Moves down only when an item is written, so drops from the first and third enemy stand on
      // neighbouring lines.
      int y = H - 136;
      for (int k = 0; k < kEnemyBattlers; ++k) {
        const EnemyBattler& row = battle.enemies[k];
        if (scene.itemDropped[k] != 1 || row.fled || row.absent) continue;
        const int m = MonsterOfSlot(scene, k) - 1;
        const int item = InRange(m, kMonsterRows) ? world.monsterStats[m].dropItem : 0;
        DrawIcon(466, y + 3, ItemIconX(ItemOrEmpty(world, item)), kItemIconRowY);
        DrawLabel(486, y, world.itemNames.Row(item));
        DrawLabel(686, y, world.systemWords.Row(kWordItemFound));
        y += kLineStep;
      }
      DrawPageMarkerBottom();
      break;
    }
    case ResultPage::kVictory: {
      DrawLabel(566, H - 136, world.systemWords.Row(kWordVictoryA));
      DrawLabel(746, H - 136, world.systemWords.Row(kWordVictoryB));
      DrawLabel(566, H - 116, world.systemWords.Row(kWordVictoryC));
      DrawLabel(626, H - 116, world.systemWords.Row(kWordVictoryB));
      DrawPageMarkerBottom();
      const BattleRewards rewards = TotalRewards(battle, world);
      char16_t text[kNumberTextLength];
      FormatNumber(rewards.exp, text);
      DrawAsciiText(466, H - 136, text, kNumberTextLength, kTextWhite);
      FormatNumber(rewards.gold, text);
      DrawAsciiText(466, H - 116, text, kNumberTextLength, kTextWhite);
      break;
    }
    case ResultPage::kEscaped:
      DrawLabel(466, H - 136, world.systemWords.Row(kWordEscaped));
      DrawPageMarkerBottom();
      break;
    case ResultPage::kDefeated:
      DrawLabel(466, H - 136, world.systemWords.Row(kWordDefeated));
      DrawPageMarkerBottom();
      break;
    case ResultPage::kNone:
      break;
  }
}
