// What one magic or item does to one battler in battle.
#include <gtest/gtest.h>

#include "battle/action_tables.h"
#include "tests/battle/action_test_fixture.h"

namespace action_test {
namespace {

constexpr int kSpell = 30;  // the magic id the tests write their spells into

// Member 0 holds the turn as caster with accuracy 100 and magic attack 20, so a test that changes
// neither hits for power times 20. Each test scripts its draws in the order the code must ask for
// them; an extra draw, a missing one or a different range fails the test.
class MagicEffectTest : public BattleActionTest {
 protected:
  void SetUp() override {
    BattleActionTest::SetUp();
    member(0).magicAccuracy = 100;
    member(0).magicAttack = 20;
    SetTurn(0, 0, 1);
  }
};

TEST_F(MagicEffectTest, AttackMagicHitsForPowerTimesMagicAttackLessMagicDefence) {
  // SetMagic takes the element before the power: this is element 4, power 2, cost 5. Damage is 2 x
  // 20 - 10 = 30, and the spread draw therefore runs over 0..29.
  SetMagic(kSpell, MAGIC_ATTACK, 4, 2, 5);
  MemberCasts(0, kSpell, 0, 0, 1);
  enemy(1).magicDefence = 10;
  // An evasion roll evades only when it is below this number: the scripted 10 against 10 still
  // hits, while 49 against 50 in the evasion test below does not.
  enemy(1).magicEvasion = 10;
  // Accuracy roll, evasion roll, the spread of 30.
  DrawScript random{Roll(0), Roll(10), {0, 29, 0}};
  ExecuteAndApply(random);
  EXPECT_TRUE(random.AllUsed());
  // Enemy 1 is hit, but a single target's result is shown in row 0 of its side.
  EXPECT_EQ(enemy(0).resultValue, 30);
  EXPECT_EQ(enemy(1).hp, 70);
  EXPECT_EQ(member(0).mp, 45);
}

TEST_F(MagicEffectTest, AttackMagicThatCannotPierceMagicDefenceDealsOne) {
  SetMagic(kSpell, MAGIC_ATTACK, 0, 1);
  MemberCasts(0, kSpell, 0, 0, 1);
  // 1 x 20 - 20 leaves nothing, so the damage becomes 1 and no spread is drawn; the script holds
  // just the two percent rolls.
  enemy(1).magicDefence = 20;
  DrawScript random{Roll(0), Roll(0)};
  ExecuteAndApply(random);
  EXPECT_TRUE(random.AllUsed());
  EXPECT_EQ(enemy(1).hp, 99);
}

TEST_F(MagicEffectTest, EvadedAttackMagicIsPaidForAndDoesNothing) {
  SetMagic(kSpell, MAGIC_ATTACK, 0, 2, 5);
  MemberCasts(0, kSpell, 0, 0, 1);
  enemy(1).magicEvasion = 50;
  DrawScript random{Roll(0), Roll(49)};
  ExecuteAndApply(random);
  EXPECT_TRUE(random.AllUsed());
  EXPECT_EQ(enemy(1).hitAsTarget, 0);
  EXPECT_EQ(enemy(1).hp, 100);
  EXPECT_EQ(member(0).mp, 45);
}

// The draws leave out the accuracy roll, which the test scripts itself. Healing is a negative
// result, so the target ends at 10 minus the result.
struct HealCase {
  const char* name;
  int power, magicAttack;
  std::vector<Draw> draws;
  int result;
};

class HealTest : public MagicEffectTest, public ::testing::WithParamInterface<HealCase> {};

TEST_P(HealTest, HealsPowerTimesMagicAttackIntoRowZero) {
  const HealCase& c = GetParam();
  SetMagic(kSpell, MAGIC_HEAL, 0, c.power);
  MemberCasts(0, kSpell, 1, 0, 3);
  member(0).magicAttack = c.magicAttack;
  member(3).hp = 10;
  DrawScript random{Roll(0)};
  for (const Draw& d : c.draws) random.Add({d});
  ExecuteAndApply(random);
  EXPECT_TRUE(random.AllUsed());
  EXPECT_EQ(member(0).resultValue, c.result) << "a single-target result goes to row 0";
  // The healed value is not held to maxHp here: the huge case expects 10 + 2113929216 on a member
  // whose maximum is 100.
  EXPECT_EQ(member(3).hp, 10 - c.result);
  EXPECT_EQ(member(3).hitAsTarget, 1);
}

// The spread takes off a 64th and adds a 32nd of the draw, in whole numbers: 60 - 0 + 59 / 32
// gives 61. The huge product is held to 2147483647, then loses 33554431, which leaves 2113929216.
// A product of zero draws no spread at all.
INSTANTIATE_TEST_SUITE_P(
    Heals, HealTest,
    ::testing::Values(HealCase{"Spread", 3, 20, {{0, 59, 59}}, -61},
                      HealCase{"NoMagicAttack", 3, 0, {}, 0},
                      HealCase{"NoPower", 0, 20, {}, 0},
                      // Power and magic attack beyond an int's reach heal at most that much.
                      HealCase{"HugeProductStaysInRange", 255, 2000000000, {{0, 2147483646, 0}}, -2113929216}),
    CaseName<HealCase>);

// A stat change on enemy 1's attack (raise 14, lower 17), the caster's accuracy roll already made.
struct StatChangeCase {
  const char* name;
  int effect, power;
  // The enemy's state before the spell: its current attack, whether a raise or a lowering is
  // already on it, and its evasion.
  int attack, up, down, magicEvasion;
  std::vector<Draw> draws;
  int attackAfter, upAfter, downAfter, affected;
};

class StatChangeTest : public MagicEffectTest, public ::testing::WithParamInterface<StatChangeCase> {};

TEST_P(StatChangeTest, RaisesLowersAndRestores) {
  const StatChangeCase& c = GetParam();
  SetMagic(kSpell, c.effect, 0, c.power);
  MemberCasts(0, kSpell, 0, 0, 1);
  // The effect is called directly, without the executor's accuracy roll, so the success that roll
  // would have left is set by hand.
  member(0).actionSucceeded = 1;
  EnemyBattler& target = enemy(1);
  target.attack = c.attack;
  // Cancelling an opposite change returns to this base, whatever the current attack is: both 20
  // and 79 go back to 40.
  target.attackBase = 40;
  target.atkUp = c.up;
  target.atkDown = c.down;
  target.magicEvasion = c.magicEvasion;
  DrawScript random;
  for (const Draw& d : c.draws) random.Add({d});
  // The return value says that the effect is one this method handles, not that it took hold; the
  // cases that miss also expect 1.
  EXPECT_EQ(Executor(random).ApplyMagicPartyToEnemy(1), 1);
  EXPECT_TRUE(random.AllUsed());
  EXPECT_EQ(target.attack, c.attackAfter);
  EXPECT_EQ(target.atkUp, c.upAfter);
  EXPECT_EQ(target.atkDown, c.downAfter);
  EXPECT_EQ(target.hitAsTarget, c.affected);
}

// A raise makes no evasion roll, a lowering does, even when it then misses. The raise gives 40 x 2
// = 80, less 80 / 64, so 79 on a draw of 0. The lowering gives 40 / 2 = 20, too small to lose a
// 64th. A cancelled change draws no spread.
INSTANTIATE_TEST_SUITE_P(
    StatChanges, StatChangeTest,
    ::testing::Values(
        StatChangeCase{"RaiseMultiplies", 14, 2, 40, 0, 0, 0, {{0, 79, 0}}, 79, 1, 0, 1},
        StatChangeCase{"SecondRaiseMisses", 14, 2, 79, 1, 0, 0, {}, 79, 1, 0, 0},
        StatChangeCase{"RaiseCancelsALowering", 14, 2, 20, 0, 1, 0, {}, 40, 0, 0, 1},
        StatChangeCase{"RaiseOfNothingMisses", 14, 2, 0, 0, 0, 0, {}, 0, 0, 0, 0},
        StatChangeCase{"LowerDivides", 17, 2, 40, 0, 0, 0, {Roll(0), {0, 19, 0}}, 20, 0, 1, 1},
        StatChangeCase{"SecondLoweringMisses", 17, 2, 20, 0, 1, 0, {Roll(0)}, 20, 0, 1, 0},
        StatChangeCase{"LoweringCancelsARaise", 17, 2, 79, 1, 0, 0, {Roll(0)}, 40, 0, 0, 1},
        StatChangeCase{"EvadedLoweringChangesNothing", 17, 2, 40, 0, 0, 100, {Roll(99)}, 40, 0, 0, 0},
        // A lowering of power 0 cannot divide; it does not apply.
        StatChangeCase{"LoweringOfPowerZeroMisses", 17, 0, 40, 0, 0, 0, {Roll(0)}, 40, 0, 0, 0}),
    CaseName<StatChangeCase>);

TEST_F(MagicEffectTest, WholeSideHpDrainMovesWhatEachEnemyHasAndTheCasterCollectsTheTotal) {
  SetMagic(kSpell, MAGIC_DRAIN_HP, 0, 1);
  MemberCasts(0, kSpell, 0, 1, 0);
  member(0).magicAttack = 10;
  member(0).hp = 50;
  const int hp[4] = {50, 3, 50, 0};
  for (int e = 0; e < 4; ++e) enemy(e).hp = hp[e];
  // Absent enemies get no draws, while enemy 3, present with 0 hp, still uses up both of its own.
  enemy(4).absent = enemy(5).absent = 1;
  // Accuracy, then per enemy its evasion roll and the amount 1 + 9.
  DrawScript random{Roll(0)};
  for (int e = 0; e < 4; ++e) random.Add({Roll(0), {0, 9, 9}});
  Execute(random);
  EXPECT_TRUE(random.AllUsed());
  // Each enemy gives up the smaller of the drained amount, 10, and its hp. The caster gains the
  // sum, 10 + 3 + 10 + 0 = 23, and goes from 50 to 73.
  const int moved[4] = {10, 3, 10, 0};
  for (int e = 0; e < 4; ++e) {
    EXPECT_EQ(enemy(e).resultValue, moved[e]) << "enemy " << e;
    EXPECT_EQ(enemy(e).hp, hp[e] - moved[e]) << "enemy " << e;
  }
  EXPECT_EQ(member(0).resultValue, -23);
  EXPECT_EQ(member(0).hp, 73);
  EXPECT_EQ(battle().hpDrained, 1);
  // The drain has already moved the hp during Execute, so this pass must change neither side
  // again.
  ApplyDamage(random);
  for (int e = 0; e < 4; ++e)
    EXPECT_EQ(enemy(e).hp, hp[e] - moved[e]) << "the applier takes no second helping";
  EXPECT_EQ(member(0).hp, 73);
  EXPECT_EQ(member(0).resultValue, -23) << "the caster in the leading place keeps its gain";
}

TEST_F(MagicEffectTest, ADrainOnTheCasterItselfMovesNothingAndShowsZero) {
  SetMagic(kSpell, MAGIC_DRAIN_MP, 0, 1);
  MemberCasts(2, kSpell, 1, 0, 2);
  member(2).magicAccuracy = 100;
  SetTurn(2, 0, 1);
  member(0).resultValue = 77;  // left from nothing: the sequencer clears it, the drain writes it
  // The amount is still drawn when caster and target are the same battler, but taking and giving
  // back leave mp at 50.
  DrawScript random{Roll(0), Roll(0), {0, 29, 5}};
  Execute(random);
  EXPECT_TRUE(random.AllUsed());
  EXPECT_EQ(member(2).mp, 50);
  EXPECT_EQ(member(0).resultValue, 0);
  EXPECT_EQ(member(2).resultValue, 0);
  EXPECT_EQ(battle().mpDrained, 1);
}

TEST_F(MagicEffectTest, AWholeSideDrainOfTheCastersOwnSideKeepsItsTotal) {
  SetMagic(kSpell, MAGIC_DRAIN_MP, 0, 1);
  MemberCasts(2, kSpell, 1, 1, 0);
  member(2).magicAccuracy = 100;
  SetTurn(2, 0, 1);
  DrawScript random{Roll(0)};
  // The caster is among the five targets and uses up its two draws like the others. A draw of 9
  // moves 10 mp from each of the other four, so the caster ends at 50 + 40 = 90, above its maxMp
  // of 50.
  for (int p = 0; p < kPartyBattlers; ++p) random.Add({Roll(0), {0, 29, 9}});
  Execute(random);
  EXPECT_TRUE(random.AllUsed());
  EXPECT_EQ(member(2).mp, 90);
  EXPECT_EQ(member(2).resultValue, -40) << "its own 0 does not wipe the running total";
  EXPECT_EQ(member(4).resultValue, 10);
}

TEST_F(MagicEffectTest, AnHpDrainByACasterWithoutMagicAttackTakesOnePoint) {
  SetMagic(kSpell, MAGIC_DRAIN_HP, 0, 1);
  MemberCasts(0, kSpell, 0, 0, 1);
  member(0).magicAttack = 0;
  member(0).hp = 50;
  // With a magic attack of 0 there is no range to draw an amount from: one point moves, and the
  // script ends after the accuracy and evasion rolls.
  DrawScript random{Roll(0), Roll(0)};
  Execute(random);
  EXPECT_TRUE(random.AllUsed());
  EXPECT_EQ(enemy(1).hp, 99);
  EXPECT_EQ(member(0).hp, 51);
  EXPECT_EQ(member(0).resultValue, -1);
}

TEST_F(MagicEffectTest, AMagicMemberRefusesAnEffectItDoesNotDo) {
  SetMagic(kSpell, 26, 0, 1);
  MemberCasts(0, kSpell, 0, 0, 1);
  // The empty script makes any draw a failure, so the refusal must come before the evasion roll.
  DrawScript random;
  EXPECT_EQ(Executor(random).ApplyMagicPartyToEnemy(1), 0);
  EXPECT_EQ(member(0).actionSucceeded, 0);
  EXPECT_EQ(enemy(1).hitAsTarget, 0);
}

// The result is negative for what is restored and is read from row 0, though the target is member
// 3. The mp starts at 10, so restoring 15 ends at 25.
struct ItemEffectCase {
  const char* name;
  int effect, power;
  int resultAfter, mpAfter;
};

class ItemEffectTest : public MagicEffectTest, public ::testing::WithParamInterface<ItemEffectCase> {};

TEST_P(ItemEffectTest, ItemsHealAndRestoreWithoutSpread) {
  const ItemEffectCase& c = GetParam();
  SetItem(7, c.effect, c.power);
  MemberUses(0, 7, 0, 1, 0, 3);
  member(3).mp = 10;
  member(3).poison = member(3).sleep = 1;
  DrawScript random;
  EXPECT_EQ(Executor(random).ApplyItemPartyToParty(3), 1);
  EXPECT_EQ(member(0).resultValue, c.resultAfter);
  EXPECT_EQ(member(3).mp, c.mpAfter);
  EXPECT_EQ(member(0).actionSucceeded, 1);
  EXPECT_EQ(member(3).hitAsTarget, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Items, ItemEffectTest,
    ::testing::Values(ItemEffectCase{"HealHp", ITEM_HEAL_HP, 30, -30, 10},
                      ItemEffectCase{"HealNothing", ITEM_HEAL_HP, 0, 0, 10},
                      ItemEffectCase{"RestoreMp", ITEM_RESTORE_MP, 15, -15, 25},
                      ItemEffectCase{"RestoreNoMp", ITEM_RESTORE_MP, 0, 0, 10}),
    CaseName<ItemEffectCase>);

TEST_F(MagicEffectTest, ItemAndMagicCuresNumberSleepAndParalysisApart) {
  SetItem(7, ITEM_CURE_SLEEP, 0);
  MemberUses(0, 7, 0, 1, 0, 3);
  // Both conditions are set at once so that a cure taking the wrong one shows up. The order
  // matters: the item must leave the paralysis in place for the spell to cure.
  member(3).sleep = member(3).paralysis = 1;
  DrawScript random;
  Executor(random).ApplyItemPartyToParty(3);
  EXPECT_EQ(member(3).sleep, 0);
  EXPECT_EQ(member(3).paralysis, 1);
  SetMagic(kSpell, MAGIC_CURE_PARALYSIS, 0, 0);
  MemberCasts(0, kSpell, 1, 0, 3);
  Executor(random).ApplyMagicPartyToParty(3);
  EXPECT_EQ(member(3).paralysis, 0);
}

}  // namespace
}  // namespace action_test
