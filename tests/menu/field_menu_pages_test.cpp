// The field menu's page actions as the drawing half carries them out on the windows and
// cursors of its frame: items, magic, equipment, row, formation, options, save and the
// return to the title.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/input_state.h"
#include "engine/messages.h"
#include "engine/system.h"
#include "menu/field_menu.h"
#include "menu/menu_zodx.h"
#include "menu/window_state.h"
#include "platform/path.h"
#include "tests/menu/menu_view_fixture.h"
#include "tests/support/temp_dir.h"
#include "world/game_state.h"
#include "world/map_scene_entity.h"
#include "world/save/save_paths.h"
#include "world/settings/settings_files.h"

namespace {

// Each test puts the windows and cursors into the state it needs and runs only the drawing half,
// so the input half never moves them in between. The result is read from the world, the settings,
// the save files or the message boxes, not from the sprites queued. Whether a button counts as a
// new press depends on the latch in the input record, which lasts from one frame to the next.
class FieldMenuPagesTest : public menu_test::MenuViewTest {
 protected:
  void SetUp() override {
    MenuViewTest::SetUp();
    MapSceneEntity& w = world();
    w.NewGame();
    // The table agrees with the records below: level 10 stands at 100 x 10 = 1000, the exp each of
    // them is given.
    for (int level = 1; level <= kMaxLevel; ++level) w.expTotal[level] = 100 * level;
    // Members 40..42 present at level 10: hp 100 of 200, mp 10 of 20, en 12 of 12.
    for (int c = 40; c <= 44; ++c) {
      CharacterRecord& r = w.characters[c];
      r.level = 10;
      r.exp = 1000;
      // Growth counts once per level: at level 10, growth 0 gives 10 x 3 = 30 and growth 3 gives
      // 10 x 8 = 80, the amounts the equipment and spell tests expect.
      r.growth[0] = 3;
      r.growth[2] = 5;
      r.growth[3] = 8;
      r.maxHp = 200;
      r.maxMp = 20;
      r.maxEn = 12;
      r.hp = 100;
      r.mp = 10;
      r.en = 12;
      r.learnMagic[0] = 0;  // nothing to learn here
    }
    w.scene.fadeAlpha = 0;
    MenuState& m = w.menu;
    m.mainWindow = WIN_ACTIVE;
    // Full counters make every window count as grown, so a page can act on the very first frame.
    for (int& counter : m.windowCounter) counter = kWindowCounterFull;
  }

  // Goes through the party list on each call, so after a formation change the same position yields
  // another character. Position 3 holds character 44, who has a record but is not present.
  CharacterRecord& Member(int position) { return world().characters[world().scene.partyMembers[position]]; }

  // Writes both the entry and the shared item record, so stocking the same id twice overwrites its
  // effect and power. The count is only ever raised here; a test that wants a shorter list must
  // lower it first.
  void Stock(int entry, int itemId, int effectType, int quantity, int power = 0) {
    world().inventory[entry].itemId = itemId;
    world().inventoryQuantity[entry] = quantity;
    ItemRecord& item = world().items[itemId];
    item.effectType = effectType;
    item.power = power;
    item.consumable = 1;
    world().inventoryCount = std::max(world().inventoryCount, entry + 1);
  }

  // The items page with the use chosen on entry 0 and the target window on `target`.
  void ChooseItemTarget(int target) {
    // The page's row and column are left alone, so they must still be 0 for entry 0 to be the one
    // used.
    MenuState& m = world().menu;
    m.category = PAGE_ITEMS;
    m.contentWindow = m.actionWindow = m.targetWindow = WIN_ACTIVE;
    m.actionCursor = ACTION_USE;
    m.targetRow = target;
  }

  // One drawing frame with these buttons held.
  void Draw(uint32_t buttons = 0, uint32_t dirs = 0) {
    // The held state is written directly and the latch is not touched, so repeated calls with the
    // same button look like one long hold.
    game_->system->input.buttonsHeld = buttons;
    game_->system->input.dirHeld = dirs;
    ClearBatch();
    View().DrawFieldMenu();
  }
  // A fresh confirm press: up for a frame, then held.
  void Press() {
    // The released frame is a full drawing frame too: on the items page it already removes a spent
    // entry before the confirm arrives.
    Draw(0);
    Draw(BTN_CONFIRM);
  }
};

TEST_F(FieldMenuPagesTest, AnItemIsUsedUpOncePerPressAndOnlyWhenItActs) {
  Stock(0, 7, 2, 3, 50);
  ChooseItemTarget(0);
  Press();
  // 100 + 50 = 150, and one of the three units is gone.
  EXPECT_EQ(Member(0).hp, 150);
  EXPECT_EQ(world().inventoryQuantity[0], 2);
  Draw(BTN_CONFIRM);
  Draw(BTN_CONFIRM);
  EXPECT_EQ(world().inventoryQuantity[0], 2) << "a held confirm acts once";
  Member(0).hp = 195;
  Press();
  EXPECT_EQ(Member(0).hp, 200) << "245 cut back to the maximum in the same frame";
  Press();
  EXPECT_EQ(world().inventoryQuantity[0], 1) << "a full member takes nothing";
  // An absent position is no target.
  ChooseItemTarget(3);
  // Member 0 could use the item again, so a use that fell back to another position would show in
  // the quantity.
  Member(0).hp = 100;
  Press();
  EXPECT_EQ(world().inventoryQuantity[0], 1);
}

TEST_F(FieldMenuPagesTest, TheLastUnitUsedRemovesItsEntryAndClearsTheVacatedCell) {
  Stock(0, 7, 2, 1, 50);
  Stock(1, 9, 2, 4, 10);
  ChooseItemTarget(0);
  Press();
  EXPECT_EQ(world().inventoryCount, 1);
  EXPECT_EQ(world().inventory[0].itemId, 9);
  EXPECT_EQ(world().inventoryQuantity[0], 4);
  // Entry 1 has moved down to entry 0; without the clearing, its old cell would still name item 9
  // past the count.
  EXPECT_EQ(world().inventory[1].itemId, 0);
  EXPECT_EQ(world().inventoryQuantity[1], 0);
}

TEST_F(FieldMenuPagesTest, AnEmptiedEntryIsNeverUsedAndLeavesOnlyFromTheItemsPage) {
  Stock(0, 7, 2, 0, 50);
  Stock(1, 9, 2, 4, 10);
  world().menu.category = PAGE_STATUS;
  Draw();
  EXPECT_EQ(world().inventoryCount, 2) << "row and column mean other things on other pages";
  // The use comes before the removal in a frame: the spent entry is under the cursor.
  ChooseItemTarget(0);
  // Clearing the latch by hand makes the next confirm a fresh press without the idle frame of
  // Press, which would remove the spent entry before the use is tried.
  game_->system->input.buttonLatch = 0;
  Draw(BTN_CONFIRM);
  EXPECT_EQ(Member(0).hp, 100);
  EXPECT_EQ(world().inventoryCount, 1);
  // Had the removal come first, item 9 would have been used instead: hp 110 and 3 units left.
  EXPECT_EQ(world().inventoryQuantity[0], 4) << "the entry that moved up was not used";
}

TEST_F(FieldMenuPagesTest, DiscardingTakesOneOrAllAfterTheYesAndNeverAKeptItem) {
  struct Case {
    int action, cursor, discardFlag, quantityAfter, countAfter;
  };
  // Both entries start at 5 and 3 units. Cursor 1 is yes and 0 is no; a discard flag of 2 keeps
  // the item even after a yes.
  const Case cases[] = {
      {ACTION_DISCARD_ONE, 1, 0, 4, 2},
      {ACTION_DISCARD_ALL, 1, 0, 3, 1},  // the next entry moves up
      {ACTION_DISCARD_ONE, 0, 0, 5, 2},
      {ACTION_DISCARD_ALL, 1, 2, 5, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action * 100 + c.cursor * 10 + c.discardFlag);
    // Stock never lowers the count, so the case that removed an entry must not leave its count to
    // the next one.
    world().inventoryCount = 0;
    Stock(0, 7, 2, 5);
    Stock(1, 9, 2, 3);
    world().items[7].discardFlag = c.discardFlag;
    MenuState& m = world().menu;
    m.category = PAGE_ITEMS;
    m.contentWindow = m.actionWindow = m.confirmWindow = WIN_ACTIVE;
    m.targetWindow = WIN_CLOSED;
    m.actionCursor = c.action;
    m.confirmCursor = c.cursor;
    Press();
    EXPECT_EQ(world().inventoryQuantity[0], c.quantityAfter);
    EXPECT_EQ(world().inventoryCount, c.countAfter);
    // The question closes on either answer, also when the item is kept.
    EXPECT_EQ(m.confirmWindow, WIN_CLOSING);
  }
}

TEST_F(FieldMenuPagesTest, ASpellIsPaidOnlyWhenItActsAndReachesThePartyWhenChosen) {
  MapSceneEntity& w = world();
  w.learnedMagic[40][0].magicId = 11;
  w.learnedMagicCount[40] = 1;
  w.magic[11].effectType = 1;
  w.magic[11].power = 1;
  w.magic[11].mpCost = 4;
  MenuState& m = w.menu;
  m.category = PAGE_MAGIC;
  m.memberWindow = m.contentWindow = m.targetWindow = WIN_ACTIVE;
  m.memberCursor = 0;
  m.targetRow = 1;
  // Strength: scaledGrowth 3 (10 x 8) x power 1 = 80 on one member.
  Press();
  // 100 + 80 = 180, and the caster, not the target, pays: 10 - 4 = 6.
  EXPECT_EQ(Member(1).hp, 180);
  EXPECT_EQ(Member(0).mp, 6);
  // Right flips to the whole party once per press: 40 each to the living.
  Draw(0, DIR_RIGHT);
  // The second frame is the same hold; another flip there would move the column off 1.
  Draw(0, DIR_RIGHT);
  EXPECT_EQ(m.targetColumn, 1);
  Member(2).hp = 0;
  Member(2).down = 1;
  Press();
  EXPECT_EQ(Member(0).hp, 140);
  // 180 + 40 = 220 is cut back to the maximum of 200.
  EXPECT_EQ(Member(1).hp, 200);
  EXPECT_EQ(Member(2).hp, 0);
  // One cast costs 4 however many it reaches: 6 - 4 = 2.
  EXPECT_EQ(Member(0).mp, 2);
  // Everybody living is full: nothing, and nothing paid.
  Member(0).hp = 200;
  // The 2 mp left would not cover the cost of 4, so mp is refilled to make the lack of any effect
  // the only reason for not casting.
  Member(0).mp = 10;
  Press();
  EXPECT_EQ(Member(0).mp, 10);
}

TEST_F(FieldMenuPagesTest, EquippingMovesOneUnitBetweenTheSlotAndTheInventory) {
  MapSceneEntity& w = world();
  Stock(0, 20, 14, 1, 12);  // a sword
  Stock(1, 21, 14, 2, 30);  // a better one
  Stock(2, 30, 15, 1, 5);   // armour
  Member(0).weapon = 20;
  // The entry stays listed at 0 units because only the items page removes spent entries, and the
  // unequipped sword needs it to return to.
  w.inventoryQuantity[0] = 0;  // the equipped sword's entry is spent...
  w.inventoryCount = 3;
  MenuState& m = w.menu;
  m.category = PAGE_EQUIPMENT;
  m.memberWindow = m.contentWindow = m.targetWindow = WIN_ACTIVE;
  m.memberCursor = 0;
  m.row = 0;
  // Counts the units of an item in the inventory and in the weapon slots of the three present
  // members. Equipping only moves units, so the sum must stay the same through every change: 1 for
  // item 20 and 2 for item 21.
  auto units = [&](int itemId) {
    int n = 0;
    for (int e = 0; e < w.inventoryCount; ++e) n += w.inventory[e].itemId == itemId ? w.inventoryQuantity[e] : 0;
    for (int p = 0; p < 3; ++p) n += Member(p).weapon == itemId ? 1 : 0;
    return n;
  };
  // ...so it is never equipped twice from nothing.
  m.targetRow = 0;
  m.targetColumn = 0;
  Press();
  // The slot held this sword before, so the unit count is what shows that none was created.
  EXPECT_EQ(Member(0).weapon, 20);
  EXPECT_EQ(units(20), 1);
  // The better sword: the old one goes back onto its entry.
  m.targetColumn = 1;
  Press();
  EXPECT_EQ(Member(0).weapon, 21);
  EXPECT_EQ(units(20), 1);
  EXPECT_EQ(units(21), 2);
  // The attack is worked out again in the frame of the change: power 30 plus 10 x 3 from growth 0.
  EXPECT_EQ(Member(0).attack, 30 + 30) << "the weapon's power and scaledGrowth 0";
  // Armour does not fit the weapon slot.
  m.targetColumn = 2;
  Press();
  EXPECT_EQ(Member(0).weapon, 21);
  // An empty cell takes the weapon off.
  m.targetRow = 5;
  Press();
  EXPECT_EQ(Member(0).weapon, 0);
  // The removed sword is back on its entry, which again holds both units.
  EXPECT_EQ(units(21), 2);
  // Character 6 keeps its weapon.
  w.scene.partyMembers[1] = 6;
  w.characters[6].weapon = 20;
  m.memberCursor = 1;
  m.targetRow = 0;
  // Entry 1 holds a weapon with 2 units in stock, so neither the kind of item nor the quantity
  // explains the refusal.
  m.targetColumn = 1;
  Press();
  EXPECT_EQ(w.characters[6].weapon, 20);
}

TEST_F(FieldMenuPagesTest, AnItemReturnedToAFullEntryIsNotLost) {
  MapSceneEntity& w = world();
  Stock(0, 20, 14, 99);
  Stock(1, 21, 14, 1);
  Member(0).weapon = 20;
  MenuState& m = w.menu;
  m.category = PAGE_EQUIPMENT;
  m.memberWindow = m.contentWindow = m.targetWindow = WIN_ACTIVE;
  m.targetColumn = 1;
  Press();
  // Taking item 21 would send the old weapon back to an entry of 99, which has no room for a
  // hundredth unit.
  EXPECT_EQ(Member(0).weapon, 20) << "99 held: the change is refused";
  EXPECT_EQ(w.inventoryQuantity[0], 99);
  // The refusal comes before anything moves, so the new weapon's only unit stays on its entry.
  EXPECT_EQ(w.inventoryQuantity[1], 1);
}

TEST_F(FieldMenuPagesTest, TheRowFlipsOnAPresentMemberOnly) {
  MenuState& m = world().menu;
  m.category = PAGE_ROW;
  m.memberWindow = WIN_ACTIVE;
  m.memberCursor = 1;
  Press();
  EXPECT_EQ(Member(1).backRow, 1);
  Press();
  EXPECT_EQ(Member(1).backRow, 0);
  m.memberCursor = 3;  // absent
  Press();
  EXPECT_EQ(Member(3).backRow, 0);
}

TEST_F(FieldMenuPagesTest, TheFormationSwapsTwoPositionsOncePerPress) {
  MenuState& m = world().menu;
  m.category = PAGE_FORMATION;
  m.memberWindow = m.contentWindow = WIN_ACTIVE;
  m.memberCursor = 0;
  m.row = 3;
  Press();
  // The member cursor and the row name the two positions. A second swap during this hold would put
  // 40 back in position 0. Position 3 takes part although its character is absent.
  Draw(BTN_CONFIRM);
  EXPECT_EQ(world().scene.partyMembers[0], 44);
  EXPECT_EQ(world().scene.partyMembers[3], 40);
}

TEST_F(FieldMenuPagesTest, OptionValuesReachTheSettingsAtOnce) {
  System& s = *game_->system;
  MenuState& m = world().menu;
  m.category = PAGE_OPTIONS;
  m.contentWindow = WIN_ACTIVE;
  s.optionValues[1] = 1;
  s.optionValues[2] = 3;
  s.optionValues[3] = 1;
  s.optionValues[4] = 20;
  s.optionValues[10] = 4;
  // Differs from the 10'000 that option value 20 stands for, so the change can be seen.
  s.bgmVolume = 5'000;
  m.row = 0;
  Draw();
  // These three are applied on every frame of the page, with no direction held and the cursor on
  // another row.
  EXPECT_EQ(s.vsync, 1);
  EXPECT_EQ(s.timerMode, 3);
  EXPECT_EQ(s.frameSkip, 1);
  m.row = 4;
  Draw();
  EXPECT_NE(s.bgmVolume, 10'000) << "only while left or right is held";
  Draw(0, DIR_RIGHT);
  EXPECT_EQ(s.bgmVolume, 10'000);
  m.row = 10;
  Draw(0, DIR_LEFT);
  // The held direction only lets the value through: the drawing half copies the 4 as it is and
  // does not step it.
  EXPECT_EQ(world().scene.windowSkin, 4);
  m.row = 6;
  s.optionValues[6] = 2;
  Draw(0, DIR_RIGHT);
  EXPECT_EQ(s.input.padButtonMap[0], 2);
}

// Row 3, column 1 of the two-column slot list is slot 3 x 2 + 1 = 7, whose file carries the number
// 8 because file names count from one.
class FieldMenuSaveTest : public FieldMenuPagesTest {
 protected:
  void SetUp() override {
    // The base set-up comes first: it builds the game and starts the new world that the lines
    // below change.
    FieldMenuPagesTest::SetUp();
    SetBufferText(game_->system->exeDir, folder_.GamePath());
    MenuState& m = world().menu;
    m.category = PAGE_SAVE;
    m.contentWindow = WIN_ACTIVE;
    m.row = 3;
    m.column = 1;
    // A world a save file can hold: every character at a level.
    for (CharacterRecord& c : world().characters) c.level = std::max(c.level, 1);
    world().scene.currentMap = 901;
  }
  tesvi_test::TempDir folder_;
};

TEST_F(FieldMenuSaveTest, SlotSevenIsWrittenToItsFileAndTheListReadsItAgain) {
  world().scene.gold = 4321;
  // With the list marked as current, only the save itself can cause the slots to be read again.
  game_->frame.menus.saveSlots.stale = false;
  Press();
  const std::filesystem::path file = folder_.path() / "save0008.dat";
  ASSERT_TRUE(std::filesystem::exists(file));
  EXPECT_EQ(std::filesystem::file_size(file), 65'536u);
  // Any box shown is reported with its text, so a failed save explains itself in the test output.
  for (const auto& box : host_->messageBoxes()) ADD_FAILURE() << platform::ToUtf8(box.text);
  EXPECT_EQ(world().saveImages[7].gold, 4321);
  EXPECT_TRUE(game_->frame.menus.saveSlots.shown[7]) << "read back from the file in the same frame";
  EXPECT_TRUE(host_->messageBoxes().empty());
}

TEST_F(FieldMenuSaveTest, AFailedSaveSaysSoOnceAndKeepsTheSlotsImage) {
  // The folder does not exist, so the writer cannot create its file.
  SetBufferText(game_->system->exeDir, folder_.GamePath() + u"missing/");
  world().scene.gold = 4321;
  Press();
  for (int i = 0; i < 5; ++i) Draw(BTN_CONFIRM);
  // An assertion, because the lines below index the second box. The five further held frames must
  // add none.
  ASSERT_EQ(host_->messageBoxes().size(), 2u) << "the writer's box and the page's, once";
  EXPECT_EQ(host_->messageBoxes()[1].text, kMsgSaveFailed);
  EXPECT_EQ(host_->messageBoxes()[1].title, kTitleError);
  EXPECT_NE(world().saveImages[7].gold, 4321);
}

TEST_F(FieldMenuPagesTest, YesOnTheTitlePageFadesOutAndGoesBackWhateverTheMenuShowsThen) {
  MapSceneEntity& w = world();
  w.scene.gameState = GS_FIELD;
  MenuState& m = w.menu;
  m.category = PAGE_TITLE;
  m.memberWindow = WIN_ACTIVE;
  m.memberCursor = 0;
  Press();
  EXPECT_EQ(w.scene.fadeOut, 0) << "no";
  m.memberCursor = 1;
  Press();
  // Yes only starts the fade and arms the return; the state changes on a later frame.
  EXPECT_EQ(w.scene.fadeOut, 1);
  // The page changes before the fade ends; the return still comes once it is dark.
  m.memberWindow = WIN_CLOSED;
  m.category = PAGE_STATUS;
  w.scene.fadeAlpha = 200;
  Draw();
  // At 200 of 255 the screen is not yet dark, so the game stays in the field.
  EXPECT_EQ(w.scene.gameState, GS_FIELD);
  w.scene.fadeAlpha = 255;
  Draw();
  EXPECT_EQ(w.scene.gameState, GS_TITLE);
  EXPECT_EQ(w.menu.mainWindow, 0);
  // The flag lives in the frame state because View builds a new menu object for each call. It is
  // cleared on the return so that a later dark frame does not trigger another.
  EXPECT_FALSE(game_->frame.menus.fieldMenuPages.titleReturnArmed);
}

}  // namespace
