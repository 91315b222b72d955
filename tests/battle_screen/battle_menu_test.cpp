// The battle menu's input: the command window member by member, refusals, the target choice
// and the paging of the result pages.
#include <string>
#include <utility>
#include <vector>

#include "battle_screen/battle_menu.h"
#include "engine/input_state.h"
#include "engine/system.h"
#include "game/game.h"
#include "tests/battle_screen/battle_screen_fixture.h"
#include "tests/battle_screen/test_battle_layout.h"
#include "world/map_scene_entity.h"

namespace battle_screen_test {
namespace {

// The fixture plays the menu one frame at a time, with the held keys as the only input. A key
// counts as pressed when it goes down, so the tests put an empty Frame() between two presses of
// the same key. Windows also need several frames to open and close, which is why most tests loop
// until a window state is reached.
class BattleMenuTest : public BattleScreenTest {
 protected:
  void SetUp() override {
    BattleScreenTest::SetUp();
    // The menu takes commands only between rounds. The result page tests set this back to 1
    // themselves.
    scene().roundRunning = 0;
  }
  // One frame of the menu's input with these keys held.
  void Frame(uint32_t buttons = 0, uint32_t dirs = 0) {
    game_->system->input.buttonsHeld = buttons;
    game_->system->input.dirHeld = dirs;
    // The menu object lives for one call. Cursor, windows and the memory of held keys carry over
    // to the next frame through the records and the frame state passed in here.
    CMenuZoDXBtl(records(), game_->frame.menus, game_->frame.battle).Update();
  }
  MenuState& menu() { return world().menu; }
  // Frames without keys until the command window takes the cursor.
  void OpenWindow() {
    // The limit of 20 frames turns a window that never opens into a failure instead of an endless
    // loop. The assertion leaves only this helper, so the calling test still runs on after it
    // fails.
    for (int f = 0; f < 20 && menu().mainWindow != CMDWIN_CURSOR; ++f) Frame();
    ASSERT_EQ(menu().mainWindow, CMDWIN_CURSOR);
  }
};

// Two presses of down, with a release between them, take the cursor from 0 to 2, the guard
// command.
TEST_F(BattleMenuTest, GuardNeedsNoTargetAndTheNextMemberFollows) {
  OpenWindow();
  Frame(0, DIR_DOWN);
  Frame();
  Frame(0, DIR_DOWN);
  EXPECT_EQ(menu().memberCursor, 2);
  Frame(BTN_CONFIRM);
  EXPECT_EQ(scene().commands[0], CMD_GUARD);
  // The command is stored in the frame of the press, but the window needs more frames to close.
  // Confirm stays held meanwhile and must not choose anything for the next member.
  for (int f = 0; f < 12 && menu().mainWindow != CMDWIN_CLOSED_HOLD; ++f) Frame(BTN_CONFIRM);
  EXPECT_EQ(menu().mainWindow, CMDWIN_CLOSED_HOLD);
  EXPECT_EQ(scene().commandState[0], COMMAND_CHOSEN);
  Frame();
  EXPECT_EQ(battle().commandMember, 1);
}

// One step down reaches magic. The refusal shows as no change: the cursor stays in the command
// window and no target choice is pending.
TEST_F(BattleMenuTest, MagicIsRefusedToASilencedMember) {
  battle().party[0].silence = 1;
  OpenWindow();
  Frame(0, DIR_DOWN);
  Frame(BTN_CONFIRM);
  EXPECT_EQ(menu().mainWindow, CMDWIN_CURSOR);
  EXPECT_EQ(scene().targetChoicePending, 0);
}

// A single frame passes over both members. The one knocked out ends with no command, while the
// sleeper keeps the attack it was given.
TEST_F(BattleMenuTest, AMemberWhoCannotActIsPassedOverAndKeepsItsCommand) {
  battle().party[0].knockedOut = 1;
  battle().party[1].sleep = 1;
  scene().commands[1] = CMD_ATTACK;
  Frame();
  EXPECT_EQ(battle().commandMember, 2);
  EXPECT_EQ(scene().commands[0], CMD_NONE);
  EXPECT_EQ(scene().commands[1], CMD_ATTACK);
}

TEST_F(BattleMenuTest, APartyThatCannotActStartsTheRoundAtOnce) {
  for (PartyBattler& row : battle().party) row.absent = 1;
  Frame();
  EXPECT_EQ(scene().roundRunning, 1);
  EXPECT_EQ(battle().commandMember, 0);
  for (int p = 0; p < kPartyBattlers; ++p) EXPECT_EQ(scene().commands[p], CMD_NONE);
}

// Each excluded slot has a different reason: 0 is defeated, 2 has fled and 5 is absent. That
// leaves 1, 3 and 4 as candidates.
TEST_F(BattleMenuTest, TheEnemyTargetSkipsTheFallenAndWraps) {
  battle().enemies[0].defeated = 1;
  battle().enemies[2].fled = 1;
  battle().enemies[5].absent = 1;
  OpenWindow();
  Frame(BTN_CONFIRM);  // attack
  Frame();
  ASSERT_EQ(menu().mainWindow, CMDWIN_TARGET);
  EXPECT_EQ(battle().party[0].enemyTarget[0], 1) << "the lowest candidate";
  EXPECT_EQ(battle().enemies[1].targetHighlight, 1);
  // Down from 1 goes to 3, then 4, then wraps to 1.
  const int downs[] = {3, 4, 1};
  for (int expected : downs) {
    Frame(0, DIR_DOWN);
    EXPECT_EQ(battle().party[0].enemyTarget[0], expected);
    Frame();
  }
  Frame(0, DIR_UP);
  EXPECT_EQ(battle().party[0].enemyTarget[0], 4) << "up from the leading candidate wraps to the last";
  // Right takes the target to an ally.
  Frame(0, DIR_RIGHT);
  EXPECT_EQ(menu().mode, TG_ONE_ALLY);
  EXPECT_EQ(battle().party[0].targetsOwnSide[0], 1);
}

// A way the help key can meet the confirm or cancel key in the item list, and the keys that
// bring the command window to the target choice afterwards.
struct HelpKeyCase {
  // Becomes the suffix of the test's name, so it must be unique and without spaces.
  const char* name;
  std::vector<std::pair<uint32_t, int>> keys;  // buttons held, for so many frames
};

class HelpKeyTest : public BattleMenuTest, public ::testing::WithParamInterface<HelpKeyCase> {};

// The item list is opened first, then the case's keys are played, and whatever they did, the
// target choice must be reached and usable.
TEST_P(HelpKeyTest, ThePlayerCanAlwaysChooseATargetAfterwards) {
  constexpr int kPotion = 1;
  world().items[kPotion].effectType = 2;  // heals
  world().items[kPotion].targetKind = 1;
  battle().party[0].itemId[0] = kPotion;  // the entry under the list cursor
  OpenWindow();
  // The comma keeps the release inside the loop body: three separate presses move the cursor from
  // 0 to 3, the item command.
  for (int k = 0; k < 3; ++k) Frame(0, DIR_DOWN), Frame();
  ASSERT_EQ(menu().memberCursor, 3);
  Frame(BTN_CONFIRM);
  // The list opens over several frames. The case's keys have to meet an active list, not one still
  // opening.
  for (int f = 0; f < 20 && menu().contentWindow != WIN_ACTIVE; ++f) Frame();
  ASSERT_EQ(menu().mainWindow, CMDWIN_LIST);
  ASSERT_EQ(menu().contentWindow, WIN_ACTIVE);

  // Entries follow each other without a release, so {confirm, 3}, {confirm and help, 2}, {confirm,
  // 10} is one confirm held for 15 frames. An entry with 0 buttons is the release.
  for (const auto& [buttons, frames] : GetParam().keys) {
    for (int f = 0; f < frames; ++f) Frame(buttons);
  }
  for (int f = 0; f < 20; ++f) Frame();
  ASSERT_EQ(menu().mainWindow, CMDWIN_TARGET);
  EXPECT_EQ(menu().confirmWindow, WIN_CLOSED) << "no help window stands over the target choice";
  // A fresh confirm takes the target and the next member follows.
  for (int f = 0; f < 12 && menu().mainWindow != CMDWIN_CLOSED_HOLD; ++f) Frame(BTN_CONFIRM);
  EXPECT_EQ(menu().mainWindow, CMDWIN_CLOSED_HOLD);
  Frame();
  EXPECT_EQ(battle().commandMember, 1);
  EXPECT_EQ(scene().commands[0], CMD_ITEM);
}

INSTANTIATE_TEST_SUITE_P(
    ItemList, HelpKeyTest,
    ::testing::Values(
        HelpKeyCase{"HelpAndConfirmTogether", {{BTN_CONFIRM | BTN_MENU, 1}, {BTN_CONFIRM, 10}}},
        HelpKeyCase{"HelpTappedWhileConfirmIsHeld", {{BTN_CONFIRM, 3}, {BTN_CONFIRM | BTN_MENU, 2}, {BTN_CONFIRM, 10}}},
        // The list closes with the help key held, then the item is chosen again.
        HelpKeyCase{"HelpAndCancelTogether",
                    {{BTN_CANCEL | BTN_MENU, 1}, {BTN_CANCEL, 12}, {0, 12}, {BTN_CONFIRM, 1}, {0, 20}, {BTN_CONFIRM, 1}}}),
    [](const auto& param) { return std::string(param.param.name); });

struct PagingCase {
  const char* name;
  bool drop;
  bool defeated;
  // Shorter rows are filled with zeros: {1, 8} is stored as 1, 8, 0, 0. The test has to stop at 8
  // or it would expect page 0.
  int pages[4];  // the pages in turn, ending at 8
};

class ResultPagingTest : public BattleMenuTest, public ::testing::WithParamInterface<PagingCase> {};

TEST_P(ResultPagingTest, EachPressTurnsAPage) {
  const PagingCase& c = GetParam();
  scene().roundRunning = 1;
  // Slot 2 and not slot 0, so that a drop from a later enemy also brings up the drop page.
  scene().itemDropped[2] = c.drop ? 1 : 0;
  // The defeat case sets a drop as well: a lost battle goes from page 1 to 8 and skips the drop
  // page.
  battle().partyDefeated = c.defeated ? 1 : 0;
  menu().targetWindow = 1;
  for (int page : c.pages) {
    EXPECT_EQ(menu().targetWindow, page);
    if (page == kResultPageLeave) break;
    Frame(BTN_CONFIRM);
    Frame(BTN_CONFIRM);  // held: counts once
    Frame();
  }
}

INSTANTIATE_TEST_SUITE_P(Pages, ResultPagingTest,
                         ::testing::Values(PagingCase{"Victory", false, false, {1, 8}},
                                           PagingCase{"VictoryWithADrop", true, false, {1, 2, 8}},
                                           PagingCase{"Defeat", true, true, {1, 8}}),
                         [](const auto& param) { return std::string(param.param.name); });

struct FirstPageCase {
  const char* name;
  int troop;
  bool slotZeroFled;  // else it was defeated
  int notWon;         // the escape page marks the battle not won
};

class FirstPageTest : public BattleMenuTest, public ::testing::WithParamInterface<FirstPageCase> {};

TEST_P(FirstPageTest, AGuardianThatFledIsNotBeaten) {
  const FirstPageCase& c = GetParam();
  scene().troopId = c.troop;
  scene().roundRunning = 1;
  // Only slots 0 and 1 stay in the battle. Slot 1 is always defeated, so the result depends on the
  // troop and on what became of slot 0.
  for (int k = 2; k < kEnemyBattlers; ++k) battle().enemies[k].absent = 1;
  (c.slotZeroFled ? battle().enemies[0].fled : battle().enemies[0].defeated) = 1;
  battle().enemies[1].defeated = 1;
  battle().battleOverTimer = 1;
  menu().targetWindow = kResultPageFirst;
  // Drawing the first page is what sets the mark, so no input frame is run.
  CMenuZoDXBtl(records(), game_->frame.menus, game_->frame.battle).Draw();
  EXPECT_EQ(scene().battleNotWon, c.notWon);
}

INSTANTIATE_TEST_SUITE_P(Troops, FirstPageTest,
                         ::testing::Values(FirstPageCase{"TheStoneGuardianFled", 80, true, 1},
                                           FirstPageCase{"TheDemonKingFled", 81, true, 1},
                                           FirstPageCase{"TheStoneGuardianFell", 80, false, 0},
                                           // A random troop's monster that got away leaves a won battle.
                                           FirstPageCase{"AMonsterFled", kTestTroop, true, 0}),
                         [](const auto& param) { return std::string(param.param.name); });

// The 180th frame turns the page, not the 179th. Without a drop the page after 1 is the leave
// page.
TEST_F(BattleMenuTest, APageWithoutInputTurnsAfter180Frames) {
  scene().roundRunning = 1;
  menu().targetWindow = 1;
  for (int f = 0; f < 179; ++f) Frame();
  EXPECT_EQ(menu().targetWindow, 1);
  Frame();
  EXPECT_EQ(menu().targetWindow, kResultPageLeave);
}

// The frame before the page opens makes confirm an already held key. Without it the second frame
// would be a fresh press and turn the page.
TEST_F(BattleMenuTest, AConfirmHeldFromBeforeThePageDoesNotTurnIt) {
  scene().roundRunning = 1;
  Frame(BTN_CONFIRM);
  menu().targetWindow = 1;
  Frame(BTN_CONFIRM);
  EXPECT_EQ(menu().targetWindow, 1);
}

}  // namespace
}  // namespace battle_screen_test
