// The end of rounds and battles: poison and paralysis at round end, the decision, the
// rewards with levels and learning, the exits, and the counts the result pages use.
#include <climits>
#include <string>

#include "battle_screen/battle_menu.h"
#include "battle_screen/battle_results.h"
#include "game/game.h"
#include "menu/party_upkeep.h"
#include "tests/battle_screen/battle_screen_fixture.h"
#include "world/data/derived_tables.h"
#include "world/game_state.h"
#include "world/map_scene_entity.h"
#include "world/party_gifts.h"

namespace battle_screen_test {
namespace {

// Every draw gives the same value.
class FixedDraws final : public BattleDraws {
 public:
  explicit FixedDraws(int value) : value_(value) {}
  // The fixed value is held to the range asked for, so one value serves rolls of different ranges:
  // 50 asked for within 0 to 3 gives 3.
  int Uniform(int lo, int hi) override { return std::clamp(value_, lo, hi); }

 private:
  int value_;
};

// The fixture stands one knock-out away from a win: five members at level 1 against a single
// monster with known rewards. A test sets up how the round or battle ends and then runs frames of
// UpdateResults, whose effects are read back from the battle, the scene and the character records.
class BattleResultsTest : public BattleScreenTest {
 protected:
  void SetUp() override {
    BattleScreenTest::SetUp();
    // The level thresholds must be in place before a win is paid, since the new level and the
    // experience to the next one are checked against them.
    WriteExperienceTables(world());
    scene().roundRunning = 1;
    for (int p = 0; p < kPartyBattlers; ++p) {
      CharacterRecord& c = world().characters[kPartyFirstCharacter + p];
      c.level = 1;
      // These two growth values are the factors 10 and 8 in the checks of maximum HP and MP after
      // a level-up.
      c.growth[2] = 10;
      c.growth[3] = 8;
    }
    // A troop of one monster worth 100 experience and 7 gold that always drops item 5.
    scene().troops[kTroop][0] = 1;
    // Monster numbers in a troop count from 1, so monster 1 has its stats in record 0.
    MonsterBattleRecord& m = world().monsterStats[0];
    m.exp = 100;
    m.gold = 7;
    m.dropItem = 5;
    m.dropRate = 100;
    // With the other slots absent, the fall of enemy 0 alone decides the battle.
    for (int k = 1; k < kEnemyBattlers; ++k) battle().enemies[k].absent = 1;
  }

  CObjectZoDXBtl40 Results() { return CObjectZoDXBtl40(records(), game_->frame.battle, game_->frame.menus); }
  // The default draw of 50 is not below 15, so it does not end a paralysis, and it lies within the
  // drop rate of 100.
  void Frame(int draw = 50) {
    FixedDraws draws(draw);
    Results().UpdateResults(draws);
  }
  // The enemy falls at phase 11 of a turn.
  void DefeatTheEnemy() {
    battle().enemies[0].defeated = 1;
    // The flag alone is not the whole set-up: the phase is also moved to the knock-outs, where the
    // next frame finds the battle decided.
    battle().phase = PHASE_KNOCK_OUTS;
  }
  CharacterRecord& character(int p) { return world().characters[kPartyFirstCharacter + p]; }
};

// The poison takes 160 / 16 = 10. The member has only 6 HP and stops at 0, yet the recorded damage
// stays the full 10. The knock-out waits for step 11, and the twelve steps take 96 frames, 8 for
// each.
TEST_F(BattleResultsTest, APoisonedRoundLastsTwelveStepsAndFellsAtStepEleven) {
  battle().roundOver = 1;
  PartyBattler& member = battle().party[0];
  member.poison = 1;
  member.maxHp = 160;
  member.hp = 6;
  Frame();
  EXPECT_EQ(member.hp, 0) << "a sixteenth of 160, down to 0 and no lower";
  EXPECT_EQ(member.poisonDamage, 10);
  EXPECT_EQ(member.knockedOut, 0) << "poison never knocks out at once";
  // Starts at 1 because the frame that dealt the poison damage belongs to the count.
  int frames = 1;
  while (battle().roundOver == 1 && frames < 200) {
    if (battle().endOfRoundStep == 11) {
      EXPECT_EQ(member.knockedOut, 1);
    }
    Frame();
    ++frames;
  }
  EXPECT_EQ(frames, 96);
  EXPECT_EQ(member.poison, 0) << "the knock-out clears the statuses";
  EXPECT_EQ(scene().roundRunning, 0) << "the menu takes the next round";
}

// With nobody poisoned there are no steps to play, so the round closes in the frame that rolls for
// the paralysis. The draw of 14 is the highest that still ends it.
TEST_F(BattleResultsTest, ARoundWithoutPoisonEndsInItsFrameAndParalysisRollsOnce) {
  battle().roundOver = 1;
  battle().party[1].paralysis = 1;
  Frame(14);
  EXPECT_EQ(battle().party[1].paralysis, 0) << "a draw below 15 ends it";
  EXPECT_EQ(battle().roundOver, 0);
  EXPECT_EQ(scene().roundRunning, 0);
}

TEST_F(BattleResultsTest, AWinPaysEveryAbleMemberAndCountsOnlyTheMembersPresent) {
  battle().party[3].absent = 1;
  battle().party[4].knockedOut = 1;
  DefeatTheEnemy();
  Frame();
  EXPECT_EQ(battle().battleOverTimer, 1);
  EXPECT_EQ(world().menu.targetWindow, 1);
  EXPECT_EQ(scene().gold, 7);
  EXPECT_EQ(character(0).exp, 100);
  EXPECT_EQ(character(3).exp, 0) << "absent";
  EXPECT_EQ(character(4).exp, 0) << "knocked out";
  // 100 experience is level 5 (totals 2, 10, 28, 60, 110 ...): straight to the highest.
  EXPECT_EQ(character(0).level, 5);
  EXPECT_EQ(scene().leveledUp[0], 1);
  // Level 5 starts at 60 and level 6 at 110, so 110 - 100 = 10 experience is left to gain.
  EXPECT_EQ(character(0).expToNext, world().expTotal[6] - 100);
  // That is 200 HP, and the next check is 5 * 8 / 4 = 10 MP.
  EXPECT_EQ(character(0).maxHp, 4 * 5 * 10);
  EXPECT_EQ(character(0).maxMp, 5 * 8 / 4);
  EXPECT_EQ(scene().itemDropped[0], 1);
  ASSERT_EQ(world().inventoryCount, 1);
  EXPECT_EQ(world().inventory[0].itemId, 5);
  // The battle is still won in this second frame, but battleOverTimer is no longer 0, which keeps
  // the rewards from being paid again.
  Frame();
  EXPECT_EQ(scene().gold, 7) << "granted once";
}

struct PurseCase {
  const char* name;
  int goldBefore, goldGained, goldAfter;
  int expBefore, expGained, expAfter;
};

class RewardCapTest : public BattleResultsTest, public ::testing::WithParamInterface<PurseCase> {};

// Both rewards stop at their cap instead of overflowing: INT_MAX - 2 plus 7 gives INT_MAX.
// Experience already above its cap, such as 1,500,000,000, stays as it is and is not pulled down
// to it.
TEST_P(RewardCapTest, AWinNeverLowersThePurseOrTheExperience) {
  const PurseCase& c = GetParam();
  scene().gold = c.goldBefore;
  world().monsterStats[0].gold = c.goldGained;
  world().monsterStats[0].exp = c.expGained;
  character(0).exp = c.expBefore;
  DefeatTheEnemy();
  Frame();
  EXPECT_EQ(scene().gold, c.goldAfter);
  EXPECT_EQ(character(0).exp, c.expAfter);
  // A chest holds the purse to the same cap.
  scene().gold = c.goldBefore;
  AddGold(world(), c.goldGained);
  EXPECT_EQ(scene().gold, c.goldAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Caps, RewardCapTest,
    ::testing::Values(PurseCase{"Plain", 1000, 7, 1007, 10, 100, 110},
                      // Shops and chests fill the purse up to the largest int; a win does too.
                      PurseCase{"AFullPurse", 2'147'483'000, 4, 2'147'483'004, 0, 100, 100},
                      PurseCase{"AtTheCap", INT_MAX - 2, 7, INT_MAX, 999'999'950, 100, kMaxExperience},
                      // Experience a save brought above the cap is not cut by a win.
                      PurseCase{"ExperienceAboveTheCap", 0, 7, 7, 1'500'000'000, 100, 1'500'000'000}),
    [](const auto& param) { return std::string(param.param.name); });

// The member still receives the 100 experience, but there is no level 100 to count towards, so the
// remainder is 0.
TEST_F(BattleResultsTest, LevelNinetyNineHasNoNextThreshold) {
  character(0).exp = world().expTotal[kMaxLevel];
  character(0).level = kMaxLevel;
  DefeatTheEnemy();
  Frame();
  EXPECT_EQ(character(0).level, kMaxLevel);
  EXPECT_EQ(character(0).expToNext, 0);
}

// Every entry can be learned at level 1, so only the end of the list can stop the learning. From
// base 118 the positions 0 and 1 reach entries 118 and 119, and position 2 would lie outside the
// list of 120.
TEST_F(BattleResultsTest, LearningStopsAtTheEndOfTheLists) {
  CharacterRecord& c = character(0);
  c.learnBase = kLearnListLength - 2;
  c.learnPos = 0;
  for (int i = 0; i < kLearnListLength; ++i) {
    c.learnLevel[i] = 1;
    c.learnMagic[i] = 1 + i;
  }
  DefeatTheEnemy();
  Frame();
  EXPECT_EQ(c.learnPos, 2) << "entries 118 and 119 only";
  EXPECT_EQ(scene().newMagicCount[kPartyFirstCharacter], 2);
  EXPECT_EQ(world().learnedMagic[kPartyFirstCharacter][kLearnListLength - 1].magicId, 2);
}

TEST_F(BattleResultsTest, ADropIntoAFullInventoryIsLostButAHeldOneStacks) {
  world().inventoryCount = kSavedInventorySlots;
  for (int i = 0; i < kSavedInventorySlots; ++i) {
    // The ids start at 10, so the dropped item 5 has no stack to join and no free slot either.
    world().inventory[i].itemId = 10 + i;
    world().inventoryQuantity[i] = 1;
  }
  DefeatTheEnemy();
  Frame();
  EXPECT_EQ(world().inventoryCount, kSavedInventorySlots);
  world().inventory[3].itemId = 5;
  // Setting the timer back to 0 lets the same win be decided and paid a second time, now with item
  // 5 in the inventory. Its quantity goes from 1 to 2 and the slot count does not matter.
  battle().battleOverTimer = 0;
  Frame();
  // The inventory is sorted by item id before the drop: item 5 leads.
  EXPECT_EQ(world().inventory[0].itemId, 5);
  EXPECT_EQ(world().inventoryQuantity[0], 2);
}

constexpr int kOtherTroop = 7;  // the fixture's troop

struct ExitCase {
  const char* name;
  int troop;
  bool defeated;
  int notWonBefore;  // as the escape page left it
  int state;
  int specialLost;
  int notWon;  // what the field finds
};

class BattleExitTest : public BattleResultsTest, public ::testing::WithParamInterface<ExitCase> {};

// Leaving takes two stages. At alpha 250 the frame only asks for the fade-out and stays in the
// battle. At 255 it changes the state and clears the battle's own marks.
TEST_P(BattleExitTest, LeavesOnceFadedOut) {
  const ExitCase& c = GetParam();
  scene().troopId = c.troop;
  scene().gameState = GS_BATTLE;
  scene().currentMap = 906;
  scene().battlePrepared = 1;
  battle().partyDefeated = c.defeated ? 1 : 0;
  scene().battleNotWon = c.notWonBefore;
  world().menu.targetWindow = kResultPageLeave;
  scene().fadeAlpha = 250;
  Frame();
  EXPECT_EQ(scene().gameState, GS_BATTLE) << "not before the screen is black";
  EXPECT_EQ(scene().fadeOut, 1);
  scene().fadeAlpha = 255;
  Frame();
  EXPECT_EQ(scene().gameState, c.state);
  EXPECT_EQ(scene().specialBattleLost, c.specialLost);
  EXPECT_EQ(scene().battleNotWon, c.notWon) << "a guardian's event reads the mark in the field";
  // The field gets its map back, while the way to the title clears it to 0.
  EXPECT_EQ(scene().currentMap, c.state == GS_FIELD ? 906 : 0);
  EXPECT_EQ(scene().battlePrepared, 0);
  EXPECT_EQ(world().menu.targetWindow, 0);
}

// Only troops 80 and 81 return a beaten party to the field, with both marks set. A loss to another
// troop ends at the title. A mark left by the escape page survives for troop 80 and is cleared for
// the ordinary troop.
INSTANTIATE_TEST_SUITE_P(Exits, BattleExitTest,
                         ::testing::Values(ExitCase{"Won", kOtherTroop, false, 0, GS_FIELD, 0, 0},
                                           ExitCase{"LostToTheGuardian", 80, true, 0, GS_FIELD, 1, 1},
                                           ExitCase{"LostToTheDemonKing", 81, true, 0, GS_FIELD, 1, 1},
                                           ExitCase{"TheGuardianGotAway", 80, false, 1, GS_FIELD, 0, 1},
                                           ExitCase{"GotAwayFromAnother", kOtherTroop, false, 1, GS_FIELD, 0, 0},
                                           ExitCase{"LostToAnother", kOtherTroop, true, 0, GS_TITLE, 0, 0}),
                         [](const auto& param) { return std::string(param.param.name); });

struct CountCase {
  const char* name;
  int absent, knockedOut, escaped;  // bit p for party position p
  bool allDown, allEscaped;
};

class ResultCountsTest : public BattleScreenTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(ResultCountsTest, CountOnlyTheMembersPresent) {
  const CountCase& c = GetParam();
  // Each mask is read from its lowest bit: absent 0b11000 leaves out positions 3 and 4, and
  // knockedOut 0b00111 fells positions 0, 1 and 2.
  for (int p = 0; p < kPartyBattlers; ++p) {
    battle().party[p].absent = (c.absent >> p) & 1;
    battle().party[p].knockedOut = (c.knockedOut >> p) & 1;
    battle().party[p].escaped = (c.escaped >> p) & 1;
  }
  const ResultCounts counts = CountResults(battle(), scene());
  EXPECT_EQ(counts.allDown, c.allDown);
  EXPECT_EQ(counts.allEscaped, c.allEscaped);
}

// Absent members must not count as standing: with two absent, three down are the whole party. If
// position 2 is still up, neither result holds.
INSTANTIATE_TEST_SUITE_P(
    Party, ResultCountsTest,
    ::testing::Values(CountCase{"ThreePresentAllDown", 0b11000, 0b00111, 0, true, false},
                      CountCase{"ThreePresentAllEscaped", 0b11000, 0, 0b00111, false, true},
                      CountCase{"OneStillStanding", 0b11000, 0b00011, 0, false, false},
                      CountCase{"FivePresentTwoDown", 0, 0b00011, 0, false, false}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(ResultNumberTest, NineCellsHeldToNineDigits) {
  // The buffer has exactly nine cells and no room for a terminator, so the comparisons pass the
  // length explicitly.
  char16_t text[kNumberTextLength];
  FormatNumber(120, text);
  EXPECT_EQ(std::u16string(text, kNumberTextLength), u"      120");
  FormatNumber(2'000'000'000, text);
  EXPECT_EQ(std::u16string(text, kNumberTextLength), u"999999999");
  // The sign takes one of the nine cells, which leaves eight digits for a negative number.
  FormatNumber(-2'000'000'000, text);
  EXPECT_EQ(std::u16string(text, kNumberTextLength), u"-99999999");
}

}  // namespace
}  // namespace battle_screen_test
