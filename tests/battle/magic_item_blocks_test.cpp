// The magic and item actions of a turn: cost, accuracy, barrier and reflect, items taken from
// the inventory, revive and full recovery.
#include <gtest/gtest.h>

#include "battle/action_tables.h"
#include "tests/battle/action_test_fixture.h"

namespace action_test {
namespace {

// Runs the magic and item actions of a battle turn against scripted random draws and checks the
// battle records afterwards. A case sets up a spell or item row, gives a battler the action and a
// target, and lists the draws in the order the action asks for them. Execute settles cost,
// targets, hits and results, and ApplyDamage then turns the stored results into hit points. A
// positive result takes hit points and a negative one gives them. Cases that check the state
// between the two steps call them separately; the others use ExecuteAndApply.
constexpr int kSpell = 30;
constexpr int kTechnique = 90;
constexpr int kPotion = 7;

class MagicActionTest : public BattleActionTest {
 protected:
  // An accuracy of 100 lets the scripted accuracy roll of 0 succeed. A magic attack of 20 makes a
  // spell of power 2 worth 40, hence the spread draws from 0 to 39 in the member cases below.
  void SetUp() override {
    BattleActionTest::SetUp();
    for (int p = 0; p < kPartyBattlers; ++p) member(p).magicAccuracy = 100;
    member(0).magicAttack = 20;
    SetTurn(0, 0, 1);
  }
  // The frame of the next member's turn: what the sequencer clears before it.
  void NextTurn(int battler) {
    // A case that runs two turns in a row needs this. Left in place, the first action's results
    // and hit marks would still be there when the second turn's damage is applied, and an old
    // actionFailed could not be told from a new one.
    for (int p = 0; p < kPartyBattlers; ++p) {
      member(p).resultValue = member(p).hitAsTarget = member(p).actionSucceeded = 0;
    }
    for (int e = 0; e < kEnemyBattlers; ++e) {
      enemy(e).resultValue = enemy(e).hitAsTarget = enemy(e).actionSucceeded = 0;
    }
    battle().actionFailed = 0;
    SetTurn(battler, 0, 1);
  }
};

// mpAfter counts from the caster's starting 50 MP, so 45 means the cost of 5 was paid and 50 means
// it was not.
struct BarrierCase {
  const char* name;
  int magicId, effect;
  int affected, mpAfter;
};

class BarrierTest : public MagicActionTest, public ::testing::WithParamInterface<BarrierCase> {};

TEST_P(BarrierTest, ABarrierStopsSpellsExceptDispelAndTechniques) {
  const BarrierCase& c = GetParam();
  SetMagic(c.magicId, c.effect, 0, 2, 5);
  MemberCasts(0, c.magicId, 0, 0, 1);
  enemy(1).barrier = 1;
  enemy(1).atkUp = 1;
  DrawScript random{Roll(0)};
  // The accuracy roll comes first in each case. Only an attack that gets past the barrier goes on
  // to an evasion roll and a spread draw, so a stopped attack must leave the script at one draw.
  if (c.effect == MAGIC_ATTACK && c.affected) random.Add({Roll(0), {0, 39, 0}});
  ExecuteAndApply(random);
  EXPECT_TRUE(random.AllUsed());
  EXPECT_EQ(enemy(1).hitAsTarget, c.affected);
  EXPECT_EQ(member(0).mp, c.mpAfter) << "a spell that did nothing costs nothing";
}

INSTANTIATE_TEST_SUITE_P(
    Barriers, BarrierTest,
    ::testing::Values(BarrierCase{"AttackSpellStopped", kSpell, MAGIC_ATTACK, 0, 50},
                      BarrierCase{"DispelPasses", kSpell, MAGIC_DISPEL, 1, 45},
                      BarrierCase{"TechniquePasses", kTechnique, MAGIC_ATTACK, 1, 45}),
    CaseName<BarrierCase>);

// The barrier does not ask who the caster is: a heal from the member's own side is stopped after
// the accuracy roll, before any spread is drawn, and its cost is not taken.
TEST_F(MagicActionTest, ABarrierStopsAHealOnAnAllyToo) {
  SetMagic(kSpell, MAGIC_HEAL, 0, 2, 5);
  MemberCasts(0, kSpell, 1, 0, 3);
  member(3).barrier = 1;
  member(3).hp = 10;
  DrawScript random{Roll(0)};
  ExecuteAndApply(random);
  EXPECT_TRUE(random.AllUsed());
  EXPECT_EQ(member(3).hp, 10);
  EXPECT_EQ(member(0).mp, 50);
}

TEST_F(MagicActionTest, ASpellOnAReflectingEnemyIsCastAgainOnTheCaster) {
  SetMagic(kSpell, MAGIC_ATTACK, 0, 2, 5);
  MemberCasts(0, kSpell, 0, 0, 1);
  enemy(1).reflect = 1;
  // On the enemy: accuracy, evasion, spread of 40; again on the caster: the same three.
  DrawScript random{Roll(0), Roll(0), {0, 39, 0}, Roll(0), Roll(0), {0, 39, 8}};
  // Run without ApplyDamage, so that the redirected target and the stored result can be checked
  // before hit points change.
  Execute(random);
  EXPECT_TRUE(random.AllUsed());
  EXPECT_EQ(member(0).targetsOwnSide[0], 1);
  EXPECT_EQ(member(0).allyTarget[0], 0) << "aimed at the caster";
  EXPECT_EQ(battle().sparkTarget, 1);
  EXPECT_EQ(battle().reflectKind[0], 1);
  EXPECT_EQ(member(0).mp, 40) << "paid twice";
  // The second spread draw is 8, yet the result is still 40, the same as a draw of 0 would leave
  // on the other cases' figures of 20 times 2.
  EXPECT_EQ(member(0).resultValue, 40);
  ApplyDamage(random);
  EXPECT_EQ(member(0).hp, 60) << "the caster takes it";
  EXPECT_EQ(enemy(1).hp, 100);
}

TEST_F(MagicActionTest, ASpellWithoutEnoughMpIsNotCastAndTheTargetMovesOn) {
  // The cost of 60 is more than the 50 MP the caster has.
  SetMagic(kSpell, MAGIC_ATTACK, 0, 2, 60);
  MemberCasts(0, kSpell, 0, 0, 1);
  enemy(1).defeated = 1;
  // This draw is the re-pick, not an accuracy roll: with enemy 1 defeated, five of the six enemies
  // stand, and index 0 among them is enemy 0. The target therefore moves even though the spell is
  // then refused for its cost.
  DrawScript random{{0, 4, 0}};
  Execute(random);
  EXPECT_TRUE(random.AllUsed());
  EXPECT_EQ(battle().costLacking, 1);
  EXPECT_EQ(member(0).enemyTarget[0], 0);
  EXPECT_EQ(member(0).mp, 50);
}

// The spell is aimed at the enemy side only, yet party members lose their effects as well. One
// accuracy roll covers both sides, with no roll per target.
TEST_F(MagicActionTest, DispelOnAllEnemiesDispelsTheStandingPartyToo) {
  SetMagic(kSpell, MAGIC_DISPEL, 0, 0, 5);
  MemberCasts(0, kSpell, 0, 1, 0);
  enemy(3).barrier = 1;
  enemy(3).attack = 99;
  // Dispel does more than clear the flags: the raised attack of 99 has to fall back to this base
  // value.
  enemy(3).attackBase = 10;
  member(2).reflect = member(2).defUp = 1;
  member(4).knockedOut = 1;
  member(4).barrier = 1;
  DrawScript random{Roll(0)};
  Execute(random);
  EXPECT_TRUE(random.AllUsed());
  EXPECT_EQ(enemy(3).barrier, 0);
  EXPECT_EQ(enemy(3).attack, 10);
  EXPECT_EQ(member(2).reflect, 0);
  EXPECT_EQ(member(2).defUp, 0);
  EXPECT_EQ(member(4).barrier, 1) << "a knocked-out member is not dispelled";
  EXPECT_EQ(member(0).mp, 45);
}

// draws lists what follows the accuracy roll. result is the caster's stored value, negative
// because a revive gives hit points.
struct ReviveCase {
  const char* name;
  int effect;
  int aimed;
  std::vector<int> knockedOut;
  std::vector<Draw> draws;
  int revived;  // -1: nobody
  int result;
};

class ReviveTest : public MagicActionTest, public ::testing::WithParamInterface<ReviveCase> {};

TEST_P(ReviveTest, RevivesTheAimedOrAKnockedOutMember) {
  const ReviveCase& c = GetParam();
  SetMagic(kSpell, c.effect, 0, 0, 5);
  MemberCasts(0, kSpell, 1, 0, c.aimed);
  for (int p : c.knockedOut) {
    member(p).knockedOut = 1;
    // Poison and downMark are set as well, to show that a revive clears them together with the
    // knocked-out flag.
    member(p).hp = 0;
    member(p).poison = member(p).downMark = 1;
  }
  DrawScript random{Roll(0)};
  for (const Draw& d : c.draws) random.Add({d});
  ExecuteAndApply(random);
  EXPECT_TRUE(random.AllUsed());
  if (c.revived >= 0) {
    EXPECT_EQ(member(c.revived).knockedOut, 0);
    EXPECT_EQ(member(c.revived).poison, 0);
    EXPECT_EQ(member(c.revived).downMark, 0);
    // The member starts from 0 hit points, so what it holds afterwards is exactly the negated
    // result.
    EXPECT_EQ(member(c.revived).hp, -c.result);
    EXPECT_EQ(member(0).allyTarget[0], c.revived);
  } else {
    EXPECT_EQ(member(c.aimed).hitAsTarget, 0);
  }
  EXPECT_EQ(member(0).resultValue, c.result);
  EXPECT_EQ(member(0).mp, 45) << "paid even with nobody to revive";
}

// The hit points are the draw from 0 to 8 plus one, so 8 gives 9. When the aimed member stands, a
// draw over the knocked-out list comes first: with members 2 and 4 down, index 1 picks member 4,
// and a draw of 4 then gives 5. Full recovery draws no amount.
INSTANTIATE_TEST_SUITE_P(
    Revives, ReviveTest,
    ::testing::Values(ReviveCase{"OneHitPoint", MAGIC_REVIVE, 3, {3}, {{0, 8, 0}}, 3, -1},
                      ReviveCase{"NineHitPoints", MAGIC_REVIVE, 3, {3}, {{0, 8, 8}}, 3, -9},
                      ReviveCase{"AimedAtAStandingMember", MAGIC_REVIVE, 1, {2, 4}, {{0, 1, 1}, {0, 8, 4}}, 4, -5},
                      ReviveCase{"NobodyDown", MAGIC_REVIVE, 1, {}, {}, -1, 0},
                      ReviveCase{"FullRecovery", MAGIC_FULL_RECOVERY, 3, {3}, {}, 3, -100}),
    CaseName<ReviveCase>);

TEST_F(MagicActionTest, AStoneCureMovesToAStonedMember) {
  SetMagic(kSpell, MAGIC_CURE_STONE, 0, 0, 5);
  MemberCasts(0, kSpell, 1, 0, 1);
  member(2).stone = member(4).stone = 1;
  // Member 1 is not stoned, so the second draw chooses between members 2 and 4, and index 1 takes
  // the later one. Only that member is cured.
  DrawScript random{Roll(0), {0, 1, 1}};
  Execute(random);
  EXPECT_TRUE(random.AllUsed());
  EXPECT_EQ(member(4).stone, 0);
  EXPECT_EQ(member(2).stone, 1);
  EXPECT_EQ(member(0).allyTarget[0], 4);
  EXPECT_EQ(member(0).mp, 45);
}

class EnemyMagicTest : public MagicActionTest {
 protected:
  // Enemy 1 (battler 6) casts slot 0's spell.
  void EnemyCasts(int magicId, int ownSide, int wholeSide, int target) {
    // Aims through the isMagic flag of the action slot; the item case below passes isItem instead.
    EnemyAims(1, &EnemyBattler::isMagic, ownSide, wholeSide, target);
    enemy(1).magicId[0] = magicId;
    enemy(1).magicAccuracy = 100;
    enemy(1).magicAttack = 10;
    SetTurn(6, 0, 1);
  }
};

// The mirror of the member case: 10 times power 3 gives 30, so the spread runs to 29. Two payments
// of 4 take the MP from 50 to 42, and the enemy's own 30 damage leaves it at 70.
TEST_F(EnemyMagicTest, ASpellOnAReflectingMemberIsCastAgainOnTheEnemy) {
  SetMagic(kSpell, MAGIC_ATTACK, 0, 3, 4);
  EnemyCasts(kSpell, 0, 0, 2);
  member(2).reflect = 1;
  DrawScript random{Roll(0), Roll(0), {0, 29, 0}, Roll(0), Roll(0), {0, 29, 0}};
  Execute(random);
  EXPECT_TRUE(random.AllUsed());
  EXPECT_EQ(enemy(1).targetsOwnSide[0], 1);
  EXPECT_EQ(enemy(1).enemyTarget[0], 1) << "aimed at the caster";
  EXPECT_EQ(enemy(1).mp, 42) << "paid twice";
  EXPECT_EQ(battle().sparkTarget, 2);
  ApplyDamage(random);
  EXPECT_EQ(enemy(1).hp, 70);
  EXPECT_EQ(member(2).hp, 100);
}

TEST_F(EnemyMagicTest, AHealOnAReflectingEnemyTurnsToTheCasterWithoutARoll) {
  SetMagic(kSpell, MAGIC_HEAL, 0, 1);
  EnemyCasts(kSpell, 1, 0, 3);
  enemy(3).reflect = 1;
  enemy(1).hp = 50;
  enemy(1).magicEvasion = 100;  // a roll for the caster would miss it
  // One accuracy roll and one spread draw for 10 points are all that is used; an evasion roll for
  // the caster would need a third entry.
  DrawScript random{Roll(0), {0, 9, 0}};
  ExecuteAndApply(random);
  EXPECT_TRUE(random.AllUsed());
  EXPECT_EQ(battle().reflectKind[0], 2);
  EXPECT_EQ(enemy(1).enemyTarget[0], 1);
  EXPECT_EQ(enemy(1).hitAsTarget, 0) << "the caster is rolled for only after a re-pick";
  EXPECT_EQ(enemy(1).hp, 50) << "so the turned heal does not reach it";
}

TEST_F(EnemyMagicTest, AWholePartySpellFlashesTheHitMembersUntilPhaseSevenFrameSeven) {
  SetMagic(kSpell, MAGIC_ATTACK, 0, 1);
  EnemyCasts(kSpell, 0, 1, 0);
  // An evasion of 100 makes the scripted roll of 0 an evasion, so no spread is drawn for this
  // member, while a roll of 99 lets the others be hit. Absent member 4 takes no draw at all.
  member(1).magicEvasion = 100;
  member(4).absent = 1;
  // Accuracy, then in row order each member's evasion roll and, when reached, its spread.
  DrawScript ordered{Roll(0), Roll(99), {0, 9, 0}, Roll(0), Roll(99), {0, 9, 0}, Roll(99), {0, 9, 0}};
  Execute(ordered);
  EXPECT_TRUE(ordered.AllUsed());
  EXPECT_EQ(member(0).hitFlash, 1);
  EXPECT_EQ(member(1).hitFlash, 0) << "evaded";
  EXPECT_EQ(member(2).hitFlash, 1);
  EXPECT_EQ(member(4).hitFlash, 0);
  EXPECT_EQ(battle().flashClearPending[3], 1);
  // The flashes outlast the frame that set them and are cleared by a later call at this point of
  // the turn, which draws nothing.
  battle().phase = 7;
  battle().phaseFrame = 7;
  DrawScript none;
  Execute(none);
  for (int p = 0; p < kPartyBattlers; ++p) EXPECT_EQ(member(p).hitFlash, 0) << p;
}

// No inventory slot is given and the action still succeeds, taking enemy 4 from 30 to 70.
TEST_F(EnemyMagicTest, AnEnemyUsesItsItemWithoutAnInventory) {
  SetItem(kPotion, ITEM_HEAL_HP, 40);
  EnemyAims(1, &EnemyBattler::isItem, 1, 0, 4);
  enemy(1).itemId[0] = kPotion;
  enemy(4).hp = 30;
  SetTurn(6, 0, 1);
  DrawScript random;
  ExecuteAndApply(random);
  EXPECT_EQ(enemy(4).hp, 70);
  EXPECT_EQ(battle().actionFailed, 0);
}

// Silence stops the spell before its cost is taken, so both the MP and the target stay as they
// were.
TEST_F(EnemyMagicTest, ASilencedEnemyCastsNothing) {
  SetMagic(kSpell, MAGIC_ATTACK, 0, 3, 4);
  EnemyCasts(kSpell, 0, 0, 2);
  enemy(1).silence = 1;
  DrawScript random;
  ExecuteAndApply(random);
  EXPECT_EQ(enemy(1).mp, 50);
  EXPECT_EQ(member(2).hp, 100);
}

class ItemActionTest : public MagicActionTest {
 protected:
  // Slot 4 holds a single potion, so one use empties it. Member 3 at 20 ends at 50 after a heal of
  // 30.
  void SetUp() override {
    MagicActionTest::SetUp();
    SetItem(kPotion, ITEM_HEAL_HP, 30);
    map().inventory[4].itemId = kPotion;
    map().inventoryQuantity[4] = 1;
    member(3).hp = 20;
  }
};

// Both members chose slot 4 while it still held the potion, so the quantity has to be checked
// again when each turn runs. The second use must neither heal nor take the quantity below 0.
TEST_F(ItemActionTest, TheLastPotionTakenByTwoMembersServesTheFirstOnly) {
  MemberUses(0, kPotion, 4, 1, 0, 3);
  MemberUses(1, kPotion, 4, 1, 0, 3);
  DrawScript random;
  ExecuteAndApply(random);
  EXPECT_EQ(member(3).hp, 50);
  EXPECT_EQ(map().inventoryQuantity[4], 0);
  NextTurn(1);
  ExecuteAndApply(random);
  EXPECT_EQ(battle().actionFailed, 1);
  EXPECT_EQ(member(3).hp, 50);
  EXPECT_EQ(map().inventoryQuantity[4], 0);
  EXPECT_EQ(member(1).actionSucceeded, 0);
}

TEST_F(ItemActionTest, AnItemWhoseSlotNoLongerHoldsItFails) {
  MemberUses(0, kPotion, 4, 1, 0, 3);
  // The slot has stock, so only the comparison of item ids can make this action fail, and the
  // other item must not be spent.
  map().inventory[4].itemId = 8;  // the list moved on: another item in the slot
  map().inventoryQuantity[4] = 3;
  DrawScript random;
  ExecuteAndApply(random);
  EXPECT_EQ(battle().actionFailed, 1);
  EXPECT_EQ(map().inventoryQuantity[4], 3);
  EXPECT_EQ(member(3).hp, 20);
}

TEST_F(ItemActionTest, AnItemSlotOutsideTheInventoryFails) {
  // The slot number is checked against the table's capacity before the inventory is read with it.
  MemberUses(0, kPotion, kTableCapacity, 1, 0, 3);
  DrawScript random;
  ExecuteAndApply(random);
  EXPECT_EQ(battle().actionFailed, 1);
  EXPECT_EQ(member(3).hp, 20);
}

TEST_F(ItemActionTest, AnItemThatIsNotConsumedNeverRunsOut) {
  // The last argument marks the item as not consumed, which is why an empty slot does not stop it.
  SetItem(kPotion, ITEM_HEAL_HP, 30, 0);
  map().inventoryQuantity[4] = 0;
  MemberUses(0, kPotion, 4, 1, 0, 3);
  DrawScript random;
  ExecuteAndApply(random);
  EXPECT_EQ(battle().actionFailed, 0);
  EXPECT_EQ(member(3).hp, 50);
}

TEST_F(ItemActionTest, AFullReviveFillsHitPointsMpAndEn) {
  SetItem(kPotion, ITEM_FULL_REVIVE, 0);
  MemberUses(0, kPotion, 4, 1, 0, 3);
  member(3).knockedOut = 1;
  member(3).hp = member(3).mp = member(3).en = 0;
  DrawScript random;
  ExecuteAndApply(random);
  EXPECT_EQ(member(3).knockedOut, 0);
  EXPECT_EQ(member(3).hp, 100);
  EXPECT_EQ(member(3).mp, 50);
  EXPECT_EQ(member(3).en, 20);
  EXPECT_EQ(battle().flashClearPending[0], 1);
}

TEST_F(ItemActionTest, AReviveItemGivesOneToNineHitPoints) {
  SetItem(kPotion, ITEM_REVIVE, 0);
  MemberUses(0, kPotion, 4, 1, 0, 3);
  member(3).knockedOut = 1;
  member(3).hp = 0;
  // The same rule as the revive spell: a draw of 6 plus one gives 7 hit points.
  DrawScript random{{0, 8, 6}};
  ExecuteAndApply(random);
  EXPECT_TRUE(random.AllUsed());
  EXPECT_EQ(member(3).knockedOut, 0);
  EXPECT_EQ(member(3).hp, 7);
}

// Being a target and being changed are separate: each member is marked as hit with a result of 0,
// and the item is spent all the same.
TEST_F(ItemActionTest, AWholeSideMpItemOfPowerZeroChangesNothingButMarksEveryone) {
  SetItem(kPotion, ITEM_RESTORE_MP, 0);
  MemberUses(0, kPotion, 4, 1, 1, 0);
  member(2).mp = 5;
  DrawScript random;
  ExecuteAndApply(random);
  for (int p = 0; p < kPartyBattlers; ++p) {
    EXPECT_EQ(member(p).hitAsTarget, 1);
    EXPECT_EQ(member(p).resultValue, 0);
  }
  EXPECT_EQ(member(2).mp, 5);
  EXPECT_EQ(map().inventoryQuantity[4], 0);
}

// The whole-side list leaves out knocked-out members, so member 2 stays at 0 while member 1 goes
// from 10 to 35.
TEST_F(ItemActionTest, AWholeSideHealHealsEveryStandingMember) {
  SetItem(kPotion, ITEM_HEAL_ALL, 25);
  MemberUses(0, kPotion, 4, 1, 1, 0);
  member(1).hp = 10;
  member(2).knockedOut = 1;
  member(2).hp = 0;
  DrawScript random;
  ExecuteAndApply(random);
  EXPECT_EQ(member(1).hp, 35);
  EXPECT_EQ(member(2).hp, 0) << "the knocked-out member is not on the list";
}

}  // namespace
}  // namespace action_test
