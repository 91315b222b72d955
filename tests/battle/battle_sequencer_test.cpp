/*
 * Runs the battle's turn sequencer one UpdateBattle call at a time and checks turn order, turn
 * lengths, and the commands and targets drawn by chance. A test changes the world's tables, calls
 * PrepareBattle to copy them into the battle rows, and then edits the rows, since an earlier edit
 * would be overwritten. StartRound stores the commands, and the next frame both sets up the round
 * and runs the first frame of its first turn. Strict scripts pin the range and order of the draws,
 * so adding, dropping or moving one in the sequencer breaks these tests.
 */
#include <gtest/gtest.h>

#include "battle/element_codes.h"
#include "battle_test_support.h"

namespace {

using battle_test::BattleFixture;
using battle_test::ScriptedDraws;

// Adds a spell, a weapon technique and a sword for the leader, character 40. They must be in place
// before PrepareBattle, which copies the weapon into the row.
class Sequencer : public BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    world().magic[5] = {5, 7, 1, 4, 10, 2, 0};     // a spell on one enemy, element code 4
    world().magic[90] = {90, 7, 1, 2, 10, 0, 4};   // a weapon technique
    world().items[6].poseClass = 0;                // a sword
    world().characters[40].weapon = 6;
  }

  // The draws of the fixture's round set-up with every draw at its lowest: one action choice
  // for each of the three monsters, the eleven initiatives, then a party and an enemy target
  // for every enemy slot.
  static void ScriptLowestRoundSetUp(ScriptedDraws& draws) {
    for (int e = 0; e < 3; ++e) draws.Then(0, 99, 0);
    // Each upper bound is agility / 32 rounded down, so 100 gives 3 and 60 gives 1. The monsters'
    // 20 and the empty slots' 1 give 0, hence the 0..0 draws below.
    const int partyRanges[5] = {3, 2, 2, 2, 1};  // agility 100, 90, 80, 70, 60 over 32
    for (const int hi : partyRanges) draws.Then(0, hi, 0);
    for (int b = 5; b < 11; ++b) draws.Then(0, 0, 0);
    for (int e = 0; e < 6; ++e) {
      draws.Then(0, 4, 0);
      draws.Then(0, 2, 0);
    }
  }
};

TEST_F(Sequencer, TheRoundSetUpDrawsInitiativeFromAgilityAndKeepsEqualKeysInOrder) {
  PrepareBattle();
  // Eleven equal keys: agility 64 everywhere gives 63 + U(0..2).
  for (PartyBattler& row : battle().party) row.agility = 64;
  for (EnemyBattler& row : battle().enemies) row.agility = 64;
  StartRound({CMD_GUARD, CMD_GUARD, CMD_GUARD, CMD_GUARD, CMD_GUARD});
  ScriptedDraws draws;
  for (int e = 0; e < 3; ++e) draws.Then(0, 99, 0);
  // With every key equal at 63 + 1 = 64, the order has to stay that of the battler numbers, so the
  // sort must be stable.
  for (int b = 0; b < 11; ++b) draws.Then(0, 2, 1);
  draws.Lenient();
  View().UpdateBattle(draws);
  for (int i = 0; i < 11; ++i) {
    EXPECT_EQ(battle().turnOrder[i].battler, i);
    EXPECT_EQ(battle().turnOrder[i].initiative, 64);
  }
}

TEST_F(Sequencer, InitiativeOrdersTheRoundAndANegativeAgilityCountsAsNone) {
  PrepareBattle();
  battle().enemies[3].agility = -40;
  StartRound({CMD_GUARD, CMD_GUARD, CMD_GUARD, CMD_GUARD, CMD_GUARD});
  ScriptedDraws draws;
  for (int e = 0; e < 3; ++e) draws.Then(0, 99, 0);
  // Party 100, 90, 80, 70, 60: 99 + 0, 89 + 2, 79 + 0, 69 + 1, 60 + 1.
  draws.Then(0, 3, 0);
  draws.Then(0, 2, 2);
  draws.Then(0, 2, 0);
  draws.Then(0, 2, 1);
  draws.Then(0, 1, 1);
  for (int b = 5; b < 11; ++b) draws.Then(0, 0, 0);
  draws.Lenient();
  View().UpdateBattle(draws);
  const int expected[11] = {0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 8};
  // The keys fit agility minus agility / 64 plus the draw: 90 gives 90 - 1 + 2 = 91, and 60 gives
  // 60 - 0 + 1 = 61. Empty slots have agility 1 and key 1. Battler 8 is enemy slot 3, whose -40
  // counts as 0, so it goes last.
  const int keys[11] = {99, 91, 79, 70, 61, 20, 20, 20, 1, 1, 0};
  for (int i = 0; i < 11; ++i) {
    EXPECT_EQ(battle().turnOrder[i].battler, expected[i]) << "position " << i;
    EXPECT_EQ(battle().turnOrder[i].initiative, keys[i]) << "position " << i;
  }
}

TEST_F(Sequencer, TheRoundSetUpChoosesEveryAbleEnemysActionAndTargets) {
  PrepareBattle();
  battle().enemies[2].stone = 1;  // a stoned enemy gets no action
  StartRound({CMD_GUARD, CMD_GUARD, CMD_GUARD, CMD_GUARD, CMD_GUARD});
  ScriptedDraws draws;
  // A draw takes an entry when it falls below the entry's share, and a refused share is taken off
  // the next range. Attack has 51 of 100, so 51 refuses it and 49 are left (0..48); entry 1 has 7,
  // so 8 refuses it and 42 are left (0..41).
  draws.Then(0, 99, 51);  // enemy 0 refuses the attack...
  draws.Then(0, 48, 8);   // ... and entry 1 (7 of 49): entry 2, magic 43 on the whole party
  draws.Then(0, 41, 0);
  draws.Then(0, 99, 0);   // enemy 1 attacks
  for (const int hi : {3, 2, 2, 2, 1}) draws.Then(0, hi, 0);
  for (int b = 5; b < 11; ++b) draws.Then(0, 0, 0);
  for (int e = 0; e < 6; ++e) {
    draws.Then(0, 4, e % 5);  // party targets
    draws.Then(0, 1, 1);      // enemy targets among the two able enemies 0 and 1
  }
  View().UpdateBattle(draws);
  EXPECT_TRUE(draws.ScriptDone());
  const EnemyBattler& first = battle().enemies[0];
  EXPECT_EQ(first.isMagic[0], 1);
  EXPECT_EQ(first.magicId[0], 43);
  EXPECT_EQ(first.targetsAll[0], 1);
  EXPECT_EQ(battle().enemies[1].isAttack[0], 1);
  EXPECT_EQ(battle().enemies[2].isNoAction[0], 1);
  EXPECT_EQ(battle().enemies[3].isNoAction[0], 1);
  EXPECT_EQ(battle().enemies[4].partyTarget[0], 4);
  EXPECT_EQ(battle().enemies[4].enemyTarget[0], 1);
}

TEST_F(Sequencer, EachKindOfTurnRunsItsPhasesForItsFrames) {
  world().learnedMagicCount[41] = 0;
  PrepareBattle();
  battle().party[1].magicId[0] = 5;
  battle().party[2].magicId[0] = 90;
  // Set after PrepareBattle, which clears these flags.
  for (int p = 0; p < 5; ++p) scene().commandState[p] = 1;
  StartRound({CMD_ATTACK, CMD_MAGIC, CMD_MAGIC, CMD_ITEM, CMD_GUARD});
  struct Expect {
    const char* what;
    int frames;
  };
  const Expect turns[11] = {
      {"party attack", 88},  {"ordinary magic", 96}, {"technique", 88},
      {"item", 96},          {"guard", 1},           {"enemy 0", 96},
      {"enemy 1", 96},       {"enemy 2", 96},        {"empty slot 3", 1},
      {"empty slot 4", 1},   {"empty slot 5", 1},
  };
  for (int position = 0; position < 11; ++position) {
    EXPECT_EQ(battle().turnPosition, position);
    EXPECT_EQ(RunTurn().frames, turns[position].frames) << turns[position].what;
  }
  EXPECT_EQ(battle().roundOver, 1);
  EXPECT_EQ(battle().phase, 0);
  EXPECT_EQ(battle().phaseFrame, 0);
  // The turns that ran through their phases are marked done; a guard's waits for the results.
  EXPECT_EQ(scene().commandState[0], 0);
  EXPECT_EQ(scene().commandState[3], 0);
  EXPECT_EQ(scene().commandState[4], 1);
  // After the round nothing moves until the results hand it back.
  for (int n = 0; n < 20; ++n) Frame();
  EXPECT_EQ(battle().phase, 0);
  EXPECT_EQ(battle().phaseFrame, 0);
  // The last position stays in place: the sequencer sets roundOver and does not step on to 11.
  EXPECT_EQ(battle().turnPosition, 10);
}

TEST_F(Sequencer, APartyAttackSpendsFourFramesInEachStrikePhase) {
  PrepareBattle();
  StartRound({CMD_ATTACK, CMD_GUARD, CMD_GUARD, CMD_GUARD, CMD_GUARD});
  int framesIn[13] = {};
  for (int n = 0; n < 88; ++n) {
    Frame();
    // The 88th frame has already moved on to position 1 and is not counted, so the table adds up
    // to 87. The turn itself is ten phases of 8 frames and two of 4.
    if (battle().turnPosition == 0) ++framesIn[battle().phase];
  }
  EXPECT_EQ(battle().turnPosition, 1);
  // Phase 0's first frame is counted as the turn's start; its eighth already shows phase 1.
  const int expected[13] = {7, 8, 8, 8, 4, 4, 8, 8, 8, 8, 8, 8, 0};
  for (int phase = 0; phase < 13; ++phase) EXPECT_EQ(framesIn[phase], expected[phase]) << phase;
}

// A turn that ends at once must leave the phase counters so that the next turn starts from its
// first frame; otherwise the spell could resolve twice or not at all.
TEST_F(Sequencer, MagicAfterATurnThatEndsAtOnceResolvesExactlyOnce) {
  struct Case {
    const char* before;
    int command0;
    bool absent0;
    bool asleep0;
  };
  const Case cases[] = {
      {"after a guard", CMD_GUARD, false, false},
      {"after an absent member", CMD_ATTACK, true, false},
      {"after an asleep member", CMD_MAGIC, false, true},
  };
  for (const Case& c : cases) {
    // A cleared battlePrepared makes the set-up run again for the next case. The absence flag has
    // to be set before it and the sleep after it, because the set-up writes the rows.
    scene().battlePrepared = 0;
    scene().roundRunning = 0;
    scene().absent[40] = c.absent0 ? 1 : 0;
    PrepareBattle();
    battle().party[0].sleep = c.asleep0 ? 1 : 0;
    battle().party[1].magicId[0] = 5;
    StartRound({c.command0, CMD_MAGIC, CMD_GUARD, CMD_GUARD, CMD_GUARD});
    EXPECT_EQ(RunTurn().frames, 1) << c.before;
    const auto run = RunTurn();
    EXPECT_EQ(run.frames, 96) << c.before;
    EXPECT_EQ(run.resolveFrames, 1) << c.before;
    EXPECT_EQ(run.firstResolve, 1) << c.before;
  }
}

TEST_F(Sequencer, AnEscapeSucceedsBelowFortyInAHundred) {
  for (const int roll : {39, 40}) {
    scene().battlePrepared = 0;
    PrepareBattle();
    StartRound({CMD_GUARD, CMD_ESCAPE, CMD_GUARD, CMD_GUARD, CMD_GUARD});
    RunTurn();  // the guard, in the round set-up frame
    // A strict script of one step: the escape must take a single 0..99 draw. At 39 the member
    // leaves and keeps the turn for the walk; at 40 the turn passes on in the same frame.
    ScriptedDraws draws{{0, 99, roll}};
    View().UpdateBattle(draws);
    EXPECT_TRUE(draws.ScriptDone());
    const PartyBattler& row = battle().party[1];
    if (roll == 39) {
      EXPECT_EQ(row.escaped, 1);
      EXPECT_EQ(row.flip, 1);
      EXPECT_EQ(battle().turnPosition, 1);
      // The walk-off: 48 steps of 2 frames, the roll's frame included, then the next turn.
      const auto run = RunTurn();
      EXPECT_EQ(run.frames, 95);
      EXPECT_EQ(row.escaped, 1);
      EXPECT_EQ(row.rowOffset, 4 * 43);
    } else {
      EXPECT_EQ(row.escaped, 0);
      EXPECT_EQ(battle().turnPosition, 2) << "a failed escape ends the turn at once";
    }
    scene().roundRunning = 0;
  }
}

// A member that cannot act or has already left must end its turn in one frame without a draw; the
// empty strict script reports any draw as a failure.
TEST_F(Sequencer, OnlyAMemberAbleToActRollsItsEscape) {
  struct Case {
    const char* what;
    void (*make)(PartyBattler&);
  };
  const Case cases[] = {
      {"asleep", [](PartyBattler& r) { r.sleep = 1; }},
      {"paralysed", [](PartyBattler& r) { r.paralysis = 1; }},
      {"stoned", [](PartyBattler& r) { r.stone = 1; }},
      {"escaped before", [](PartyBattler& r) { r.escaped = 1; }},
      {"knocked out", [](PartyBattler& r) { r.knockedOut = 1; }},
  };
  for (const Case& c : cases) {
    scene().battlePrepared = 0;
    PrepareBattle();
    c.make(battle().party[1]);
    StartRound({CMD_GUARD, CMD_ESCAPE, CMD_GUARD, CMD_GUARD, CMD_GUARD});
    RunTurn();
    ScriptedDraws none;  // any draw fails the test
    View().UpdateBattle(none);
    EXPECT_EQ(battle().turnPosition, 2) << c.what;
    EXPECT_EQ(battle().escapeFrame, 0) << c.what;
    scene().roundRunning = 0;
  }
}

TEST_F(Sequencer, AnAsleepMemberWhoChoseTheRowEndsItsTurnWithoutWalking) {
  PrepareBattle();
  battle().party[0].sleep = 1;
  StartRound({CMD_ROW, CMD_GUARD, CMD_GUARD, CMD_GUARD, CMD_GUARD});
  EXPECT_EQ(RunTurn().frames, 1);
  EXPECT_EQ(battle().party[0].backRow, 0);
  EXPECT_EQ(battle().party[0].rowOffset, 0);
}

TEST_F(Sequencer, TheRowWalkTakesTheMemberToTheOtherRow) {
  PrepareBattle();
  StartRound({CMD_ROW, CMD_GUARD, CMD_GUARD, CMD_GUARD, CMD_GUARD});
  Frame();
  EXPECT_EQ(battle().cellWidth[0], 32);
  EXPECT_EQ(battle().cellSrcX[0], 320);
  // With the frame above this makes 13: six steps of two frames are done at 2 of offset per step,
  // so 12 of the 16 at which the back row stands.
  for (int n = 0; n < 12; ++n) Frame();
  EXPECT_EQ(battle().rowChangeFrame, 6);
  EXPECT_EQ(battle().party[0].rowOffset, 12);
  EXPECT_EQ(battle().cellSrcX[0], 288);
  scene().battlePrepared = 0;
  scene().roundRunning = 0;
  PrepareBattle();
  StartRound({CMD_ROW, CMD_GUARD, CMD_GUARD, CMD_GUARD, CMD_GUARD});
  EXPECT_EQ(RunTurn().frames, 96);
  EXPECT_EQ(battle().party[0].backRow, 1);
  EXPECT_EQ(battle().party[0].rowOffset, 16);
  EXPECT_EQ(battle().rowChangeFrame, 0);
}

TEST_F(Sequencer, TheBossLeaderActsTwiceWithTheElementOfEachSlot) {
  scene().troopId = 80;
  scene().troops[80][0] = 36;  // level 10, agility 300: it leads the round
  PrepareBattle();
  ASSERT_EQ(battle().enemies[0].extraActions, 1);
  world().magic[43].elementCode = 10;
  StartRound({CMD_GUARD, CMD_GUARD, CMD_GUARD, CMD_GUARD, CMD_GUARD});
  ScriptedDraws draws;
  draws.Then(0, 99, 0);   // slot 0: attack
  draws.Then(0, 99, 51);  // slot 1: magic 43 on one target
  // Refusing the first entry, 11 of 100, leaves 89, so this draw is over 0..88.
  draws.Then(0, 88, 0);
  draws.Lenient();
  View().UpdateBattle(draws);
  ASSERT_EQ(ActorAt(0), 5);
  EnemyBattler& boss = battle().enemies[0];
  ASSERT_EQ(boss.isAttack[0], 1);
  ASSERT_EQ(boss.isMagic[1], 1);
  boss.baseAttackCode = 2;
  // The set-up frame was the first of slot 0's turn.
  int frames = 1;
  // Stops at the frame that switches to slot 1. The mask is checked only while slot 0 is still
  // acting, since the element then becomes that of slot 1's spell.
  while (battle().enemySlot == 0 && frames < 200) {
    Frame();
    ++frames;
    if (battle().enemySlot == 0) {
      EXPECT_EQ(battle().enemyMasks[0].attack, AttackElementBits(2));
    }
  }
  EXPECT_EQ(frames, 96);
  EXPECT_EQ(battle().turnPosition, 0) << "the same enemy acts again";
  EXPECT_EQ(battle().enemySlot, 1);
  const auto second = RunTurn();
  EXPECT_EQ(second.frames, 96);
  EXPECT_EQ(battle().turnPosition, 1);
  EXPECT_EQ(battle().enemySlot, 0);
}

TEST_F(Sequencer, TheSecondActionUsesItsOwnSlotsElement) {
  scene().troopId = 80;
  scene().troops[80][0] = 36;
  PrepareBattle();
  world().magic[43].elementCode = 10;
  StartRound({CMD_GUARD, CMD_GUARD, CMD_GUARD, CMD_GUARD, CMD_GUARD});
  ScriptedDraws draws{{0, 99, 0}, {0, 99, 51}, {0, 88, 0}};
  draws.Lenient();
  View().UpdateBattle(draws);
  // The set-up frame plus these 96 make 97, one more than slot 0 lasts, so slot 1 has had its
  // first frame. Its mask must come from spell 43's element code 10, not from slot 0's attack.
  for (int n = 0; n < 96; ++n) Frame();
  ASSERT_EQ(battle().enemySlot, 1);
  Frame();
  EXPECT_EQ(battle().enemyMasks[0].attack, AttackElementBits(10));
}

// A confused member's menu command is replaced when its turn comes. The commands are offered one
// after another, each with its own draw out of 10000: attack below 2000, magic below 9500, nothing
// below 3333, guard below 5000. Magic then draws a spell and one or all; the side and the target
// come last.
TEST_F(Sequencer, AConfusedMembersCommandIsDrawnAtItsTurn) {
  world().learnedMagicCount[41] = 3;
  world().learnedMagic[41][0].magicId = 1;
  world().learnedMagic[41][1].magicId = 5;
  world().learnedMagic[41][2].magicId = 7;
  world().magic[5].targetKind = 4;  // one or all, by a coin
  struct Case {
    const char* what;
    std::vector<ScriptedDraws::Step> draws;
    int command;
    int magicId;
    int targetsAll;
    int ownSide;
    int allyTarget;
    int enemyTarget;
  };
  // The values sit on the edges of the thresholds: 1999 still attacks and 2000 goes on to magic,
  // 9499 casts and 9500 goes on. In the side draw 32 stays with the enemies and 33 turns on the
  // party. In the magic case 1 picks the second learned spell, id 5, and the coin's 50 makes it
  // hit all.
  const Case cases[] = {
      {"attack", {{0, 9999, 1999}, {0, 99, 32}, {0, 2, 2}}, CMD_ATTACK, 0, 0, 0, 0, 2},
      {"magic on the party",
       {{0, 9999, 2000}, {0, 9999, 9499}, {0, 2, 1}, {0, 99, 50}, {0, 99, 33}, {0, 4, 3}},
       CMD_MAGIC, 5, 1, 1, 3, 0},
      {"no command", {{0, 9999, 2000}, {0, 9999, 9500}, {0, 9999, 3332}, {0, 99, 0}, {0, 2, 1}},
       CMD_NONE, 0, 0, 0, 0, 1},
      {"guard",
       {{0, 9999, 9999}, {0, 9999, 9999}, {0, 9999, 3333}, {0, 9999, 4999}, {0, 99, 0},
        {0, 2, 0}},
       CMD_GUARD, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    scene().battlePrepared = 0;
    scene().roundRunning = 0;
    PrepareBattle();
    battle().party[1].confusion = 1;
    StartRound({CMD_GUARD, CMD_ATTACK, CMD_GUARD, CMD_GUARD, CMD_GUARD});
    RunTurn();
    ScriptedDraws draws;
    for (const auto& step : c.draws) draws.Then(step.lo, step.hi, step.value);
    View().UpdateBattle(draws);
    EXPECT_TRUE(draws.ScriptDone()) << c.what;
    const PartyBattler& row = battle().party[1];
    EXPECT_EQ(scene().commands[1], c.command) << c.what;
    EXPECT_EQ(row.magicId[0], c.magicId) << c.what;
    EXPECT_EQ(row.targetsAll[0], c.targetsAll) << c.what;
    EXPECT_EQ(row.targetsOwnSide[0], c.ownSide) << c.what;
    EXPECT_EQ(row.allyTarget[0], c.allyTarget) << c.what;
    EXPECT_EQ(row.enemyTarget[0], c.enemyTarget) << c.what;
  }
}

TEST_F(Sequencer, AConfusedMemberWithoutSpellsWhoDrawsMagicDoesNothing) {
  world().learnedMagicCount[41] = 0;
  PrepareBattle();
  battle().party[1].confusion = 1;
  StartRound({CMD_GUARD, CMD_ATTACK, CMD_GUARD, CMD_GUARD, CMD_GUARD});
  RunTurn();
  // 5000 refuses the attack and 0 takes magic. With no spell learned there is no draw for one,
  // whose range would be empty, yet the side and target draws still happen.
  ScriptedDraws draws{{0, 9999, 5000}, {0, 9999, 0}, {0, 99, 0}, {0, 2, 0}};
  View().UpdateBattle(draws);
  EXPECT_TRUE(draws.ScriptDone());
  EXPECT_EQ(scene().commands[1], CMD_NONE);
  EXPECT_EQ(battle().turnPosition, 2) << "nothing to do: the turn ends at once";
}

TEST_F(Sequencer, TheRoundsFirstTurnIsPreparedLikeEveryOther) {
  PrepareBattle();
  battle().party[0].confusion = 1;
  battle().party[0].resultValue = 55;  // left from the last round
  StartRound({CMD_MAGIC, CMD_GUARD, CMD_GUARD, CMD_GUARD, CMD_GUARD});
  ScriptedDraws draws;
  // The leader has the highest initiative, 99, and acts in the set-up frame itself, so its
  // confusion draws follow directly after the last target draw of the round set-up.
  ScriptLowestRoundSetUp(draws);
  draws.Then(0, 9999, 0);  // the confused leader attacks
  draws.Then(0, 99, 0);
  draws.Then(0, 2, 1);
  View().UpdateBattle(draws);
  EXPECT_TRUE(draws.ScriptDone());
  EXPECT_EQ(scene().commands[0], CMD_ATTACK);
  EXPECT_EQ(battle().party[0].enemyTarget[0], 1);
  EXPECT_EQ(battle().party[0].resultValue, 0);
}

TEST_F(Sequencer, AConfusedEnemyDrawsTheActionOfTheSlotThatActs) {
  PrepareBattle();
  battle().enemies[0].confusion = 1;
  StartRound({CMD_GUARD, CMD_GUARD, CMD_GUARD, CMD_GUARD, CMD_GUARD});
  // The lowest draws gave enemy 0 an attack at the round's set-up; its confusion must replace that
  // when its turn comes, after the five guards. The monsters tie at key 20, so enemy 0 goes first
  // among them.
  for (int position = 0; position < 5; ++position) RunTurn();
  ASSERT_EQ(ActorAt(5), 5);
  ScriptedDraws draws;
  draws.Then(0, 99, 99);  // refuses the attack; then magic 43 on everyone
  draws.Then(0, 48, 7);
  draws.Then(0, 41, 6);
  draws.Then(0, 99, 33);  // turns on its own side
  draws.Then(0, 2, 2);
  View().UpdateBattle(draws);
  EXPECT_TRUE(draws.ScriptDone());
  const EnemyBattler& row = battle().enemies[0];
  EXPECT_EQ(row.isMagic[0], 1);
  EXPECT_EQ(row.magicId[0], 43);
  EXPECT_EQ(row.targetsOwnSide[0], 1);
  EXPECT_EQ(row.enemyTarget[0], 2);
  EXPECT_EQ(row.targetsAll[0], 1) << "three enemies stand: it stays a whole-side spell";
}

TEST_F(Sequencer, AWholeSideActionOnTheLastAbleTargetBecomesSingle) {
  PrepareBattle();
  battle().enemies[1].defeated = 1;
  battle().enemies[2].hp = 0;
  battle().enemies[2].stone = 1;
  battle().party[1].magicId[0] = 5;
  battle().party[1].targetsAll[0] = 1;
  battle().party[2].targetsAll[0] = 1;
  battle().party[2].targetsOwnSide[0] = 1;
  StartRound({CMD_GUARD, CMD_MAGIC, CMD_ITEM, CMD_GUARD, CMD_GUARD});
  RunTurn();
  Frame();
  EXPECT_EQ(scene().enemiesAble, 1);
  // Only the defeated slot is left out of the six: the stoned enemy and the three empty slots
  // still count here. The spell turns single because enemiesAble is 1, whatever this count says.
  EXPECT_EQ(scene().enemiesAlive, 5);
  EXPECT_EQ(battle().party[1].targetsAll[0], 0);
  RunTurn();
  Frame();
  EXPECT_EQ(battle().party[2].targetsAll[0], 1) << "five members stand";
}

TEST_F(Sequencer, MasksFollowTheActionAndTheEquipment) {
  world().items[6].attackCode = 3;
  world().items[7] = {};
  world().items[7].weak = 2;
  world().items[7].immune = 25;
  world().items[8] = {};
  world().items[8].weak = 14;
  world().characters[40].armour[0] = 7;
  world().characters[40].armour[2] = 8;
  // The same weapon as the leader's, so the empty attack mask below comes from guarding and not
  // from a missing weapon.
  world().characters[41].weapon = 6;
  PrepareBattle();
  battle().enemies[0].weak = 5;
  StartRound({CMD_ATTACK, CMD_GUARD, CMD_GUARD, CMD_GUARD, CMD_GUARD});
  Frame();
  EXPECT_EQ(battle().partyMasks[0].attack, AttackElementBits(3));
  // The weak codes of both armour pieces join in one mask: code 2 gives 0x1 and code 14 gives
  // 0x10000.
  EXPECT_EQ(battle().partyMasks[0].weak, 0x1u | 0x10000u);
  EXPECT_EQ(battle().partyMasks[0].immune, 0xBF0000u);
  EXPECT_EQ(battle().partyMasks[1].attack, 0u) << "a guarding member has no attack element";
  EXPECT_EQ(battle().enemyMasks[0].weak, DefenceElementBits(5));
}

}  // namespace

namespace {

using battle_test::BattleFixture;

// Follows the round counter, which lives in the frame state and not in the battle record. View()
// builds a new view at each call, so a count kept in the view would be lost between frames.
class RoundCount : public BattleFixture {};

TEST_F(RoundCount, EveryRoundSetUpCountsAndABattleSetUpStartsAgain) {
  frameState_.round = 7;  // left from the last battle
  PrepareBattle();
  EXPECT_EQ(frameState_.round, 0);
  for (int round = 1; round <= 2; ++round) {
    StartRound({CMD_GUARD, CMD_GUARD, CMD_GUARD, CMD_GUARD, CMD_GUARD});
    Frame();
    EXPECT_EQ(frameState_.round, round);
    Frame();
    EXPECT_EQ(frameState_.round, round) << "once per round";
    // What the results do at the round's end.
    battle().roundPrepared = 0;
    battle().roundOver = 0;
    battle().turnPosition = battle().turnPositionCopy = 0;
    scene().roundRunning = 0;
    // A frame with no round running; it must not count, or the next pass would find 3 instead of
    // 2.
    Frame();
  }
}

}  // namespace
