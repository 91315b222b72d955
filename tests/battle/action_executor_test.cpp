// The action executor's frame and its physical attacks.
#include <gtest/gtest.h>

#include "tests/battle/action_test_fixture.h"

namespace action_test {
namespace {

class AttackTest : public BattleActionTest {
 protected:
  // Member 0 attacks enemy 2; the strike step comes on the 4th frame of phase 4.
  void SetUp() override {
    // The base set-up must run first: it resets the battle and sets each command to CMD_NONE, so
    // an aim made before it would be lost.
    BattleActionTest::SetUp();
    MemberAims(0, CMD_ATTACK, 0, 0, 2);
    SetTurn(0, 4, 0);
  }
  // Moves the frame counter before each call, so from SetTurn's frame 0 the fourth call runs frame
  // 4. Only the executor runs, not the damage applier, so the tests read resultValue rather than
  // lost hp.
  void StrikeFrames(DrawScript& random, int frames) {
    for (int f = 0; f < frames; ++f) {
      battle().phaseFrame += 1;
      Execute(random);
    }
  }
};

struct StrikeCase {
  const char* name;
  int criticalRate, hitRate, evasion, attack, defence;
  // In the order asked for: critical, hit, evasion, spread. A critical hit skips the hit and
  // evasion rolls.
  std::vector<Draw> draws;
  // Without a critical, succeeded is the hit roll's outcome and hit the evasion roll's; a miss
  // that was not evaded gives 0 and 1.
  int succeeded, hit, critical, damage;
};

class StrikeRollTest : public AttackTest, public ::testing::WithParamInterface<StrikeCase> {};

TEST_P(StrikeRollTest, RollsOnTheFourthFrameOfPhaseFour) {
  const StrikeCase& c = GetParam();
  PartyBattler& attacker = member(0);
  attacker.criticalRate = c.criticalRate;
  attacker.hitRate = c.hitRate;
  attacker.attack = c.attack;
  enemy(2).evasion = c.evasion;
  enemy(2).defence = c.defence;
  DrawScript random;
  StrikeFrames(random, 3);
  EXPECT_EQ(random.used(), 0u) << "no draw before the strike step";
  // Added only now, so that a draw in the first three frames would meet an empty script and fail.
  for (const Draw& d : c.draws) random.Add({d});
  StrikeFrames(random, 1);
  EXPECT_TRUE(random.AllUsed());
  EXPECT_EQ(attacker.actionSucceeded, c.succeeded);
  EXPECT_EQ(enemy(2).hitAsTarget, c.hit);
  EXPECT_EQ(attacker.critical, c.critical);
  EXPECT_EQ(enemy(0).resultValue, c.damage) << "the single-target register is enemy row 0's";
  EXPECT_EQ(battle().strikeRolled, 1);
}

// A roll succeeds when it is below its rate: against hit rate 90 a 10 hits and a 90 misses;
// against evasion 20 a 19 evades and a 20 does not. The spread draw runs from 0 to one less than
// the damage: 100 - 36 = 64 asks for 0..63, and the lowest draw gives 64 - 64 / 64 = 63.
INSTANTIATE_TEST_SUITE_P(
    Attacks, StrikeRollTest,
    ::testing::Values(
        // A critical hit ignores defence: Vary(60) with the top draw is 61.
        StrikeCase{"CriticalIgnoresDefence", 10, 100, 0, 30, 100, {Roll(9), {0, 59, 59}}, 1, 1, 1, 61},
        // Attack 0 has no spread to draw; a critical hit still deals 1.
        StrikeCase{"CriticalWithoutAttackDealsOne", 10, 100, 0, 0, 0, {Roll(0)}, 1, 1, 1, 1},
        StrikeCase{"HitDealsAttackMinusDefence", 0, 100, 0, 100, 36, {Roll(0), Roll(99), Roll(0), {0, 63, 0}}, 1, 1, 0, 63},
        StrikeCase{"EvadedHitDealsNothing", 5, 90, 20, 100, 0, {Roll(50), Roll(10), Roll(19)}, 1, 0, 0, 0},
        // The evasion roll is made after a failed hit roll too.
        StrikeCase{"MissedHitDealsNothing", 5, 90, 20, 100, 0, {Roll(50), Roll(90), Roll(20)}, 0, 1, 0, 0},
        StrikeCase{"AttackEqualToDefenceDealsOne", 0, 100, 0, 30, 30, {Roll(0), Roll(0), Roll(0)}, 1, 1, 0, 1},
        StrikeCase{"AttackOneAboveDefenceDealsOne", 0, 100, 0, 30, 29, {Roll(0), Roll(0), Roll(0), {0, 0, 0}}, 1, 1, 0, 1},
        StrikeCase{"EvasionHundredNeverLands", 0, 100, 100, 30, 0, {Roll(0), Roll(0), Roll(99)}, 1, 0, 0, 0}),
    CaseName<StrikeCase>);

// The target draw comes before the critical roll and counts standing enemies only.
TEST_F(AttackTest, AttackOnADefeatedEnemyTurnsOnceToAStandingOne) {
  enemy(2).defeated = 1;
  enemy(4).absent = 1;
  member(0).hitRate = 100;
  member(0).attack = 20;
  // Standing enemies 0, 1, 3, 5: the draw 2 picks enemy 3.
  DrawScript random{{0, 3, 2}, Roll(50), Roll(0), Roll(0), {0, 19, 0}};
  StrikeFrames(random, 4);
  EXPECT_TRUE(random.AllUsed());
  EXPECT_EQ(member(0).enemyTarget[0], 3) << "the epilogue stores the new target";
  EXPECT_EQ(enemy(3).hitAsTarget, 1);
  EXPECT_EQ(battle().retargeted, 1);
  EXPECT_EQ(enemy(0).resultValue, 20);
}

// With nobody standing there is no target draw, so the script opens with the critical roll.
TEST_F(AttackTest, WithNobodyLeftToHitTheOldTargetIsRolledAgainst) {
  for (int e = 0; e < kEnemyBattlers; ++e) enemy(e).defeated = 1;
  member(0).hitRate = 100;
  DrawScript random{Roll(50), Roll(0), Roll(0)};
  StrikeFrames(random, 4);
  EXPECT_TRUE(random.AllUsed());
  EXPECT_EQ(member(0).enemyTarget[0], 2);
}

TEST_F(AttackTest, TheRollIsMadeOnceATurnAndLaterStrikesOnlyJolt) {
  member(0).hitRate = 100;
  member(0).attack = 10;
  enemy(2).sleep = 1;
  DrawScript random{Roll(50), Roll(0), Roll(0), {0, 9, 0}};
  StrikeFrames(random, 3);
  EXPECT_EQ(enemy(2).hitJolt, 0);
  StrikeFrames(random, 1);
  EXPECT_EQ(enemy(2).hitJolt, 6);
  EXPECT_EQ(enemy(2).sleep, 0) << "the hit wakes it";
  StrikeFrames(random, 1);
  EXPECT_EQ(enemy(2).hitJolt, 0) << "the jolt lasts the strike frame only";
  // Stoned by the hit's ailment: the later strike steps neither re-target nor roll again.
  enemy(2).stone = 1;
  // Runs frames 6 to 16 of the phase. The script is used up, so a further draw would fail the
  // test.
  StrikeFrames(random, 11);
  EXPECT_TRUE(random.AllUsed());
  EXPECT_EQ(member(0).enemyTarget[0], 2);
  EXPECT_EQ(enemy(0).resultValue, 10);
}

TEST_F(AttackTest, CriticalHitJoltsHarder) {
  member(0).criticalRate = 100;
  member(0).attack = 10;
  // A critical hit doubles the attack: 2 x 10 = 20, hence the range 0..19.
  DrawScript random{Roll(0), {0, 19, 0}};
  StrikeFrames(random, 4);
  EXPECT_EQ(enemy(2).hitJolt, 9);
  EXPECT_EQ(enemy(2).hitFlash, 0) << "a hit on an enemy sets no flash";
}

TEST_F(AttackTest, AnAttackOnAnAllyFlashesItUntilPhaseSevenFrameSeven) {
  MemberAims(0, CMD_ATTACK, 1, 0, 3);
  member(0).hitRate = 100;
  member(0).attack = 10;
  DrawScript random{Roll(50), Roll(0), Roll(0), {0, 9, 0}};
  StrikeFrames(random, 4);
  EXPECT_EQ(member(3).hitFlash, 1);
  EXPECT_EQ(member(3).hitJolt, 6);
  EXPECT_EQ(battle().partyStrikeCycle, 1) << "own-side attacks count their strike steps";
  battle().phase = 7;
  // StrikeFrames adds one before it executes, so the next call runs frame 7.
  battle().phaseFrame = 6;
  StrikeFrames(random, 1);
  EXPECT_EQ(member(3).hitFlash, 0);
  EXPECT_TRUE(random.AllUsed());
}

TEST_F(AttackTest, AnEnemyAttackRollsAgainstItsPartyTarget) {
  EnemyAims(1, &EnemyBattler::isAttack, 0, 0, 4);
  enemy(1).hitRate = 100;
  enemy(1).attack = 25;
  member(4).defence = 5;
  // Battler 6 is enemy 1, as the enemies follow the five members. Its damage is 25 - 5 = 20.
  SetTurn(6, 4, 0);
  DrawScript random{Roll(50), Roll(0), Roll(0), {0, 19, 0}};
  StrikeFrames(random, 4);
  EXPECT_TRUE(random.AllUsed());
  EXPECT_EQ(member(0).resultValue, 20) << "the single-target register is party row 0's";
  EXPECT_EQ(member(4).hitFlash, 1);
  EXPECT_EQ(battle().actorEnemy, 1);
}

TEST_F(AttackTest, NoBlockRunsWhileTheRoundIsNotRunningOrTheBattleIsOver) {
  DrawScript random;
  // One gate is closed at a time: the round not running, then the battle-over timer, then a
  // knocked-out actor.
  scene().roundRunning = 0;
  StrikeFrames(random, 4);
  scene().roundRunning = 1;
  battle().battleOverTimer = 1;
  StrikeFrames(random, 4);
  member(0).knockedOut = 1;
  battle().battleOverTimer = 0;
  StrikeFrames(random, 4);
  EXPECT_EQ(random.used(), 0u);
  EXPECT_EQ(battle().strikeRolled, 0);
}

TEST_F(AttackTest, AnAttackOnAWholeSideDoesNothing) {
  // Only the whole-side flag differs from the aim made in SetUp, so it alone stops the attack.
  MemberAims(0, CMD_ATTACK, 0, 1, 2);
  DrawScript random;
  StrikeFrames(random, 4);
  EXPECT_EQ(random.used(), 0u);
}

}  // namespace
}  // namespace action_test
