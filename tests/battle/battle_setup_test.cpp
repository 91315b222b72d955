/*
 * Runs the battle set-up against a prepared world and reads back the rows, places and messages it
 * leaves. Tests write their inputs into the scene and character records, let the set-up run, then
 * check the battle entity. The fixture is rebuilt for each test, but within one test the scene
 * keeps its battlePrepared mark, so a further set-up needs that mark cleared first. PrepareBattle
 * answers draws with the lowest value; only the troop test scripts them.
 */
#include <gtest/gtest.h>

#include "battle/battle_layout.h"
#include "battle_test_support.h"

namespace {

using battle_test::BattleFixture;
using battle_test::ScriptedDraws;

class BattleSetup : public BattleFixture {};

TEST_F(BattleSetup, ARandomBattleChoosesTheTroopByTheAreaAndTheThresholds) {
  struct Case {
    int map;
    // Range and value of each draw the choice should make, in order. A first draw under 33 settles
    // the troop alone (32 gives troop 2 on map 900); from 33 on a second draw splits at 50, so 49
    // gives troop 1 and 50 gives troop 0.
    std::vector<ScriptedDraws::Step> troopDraws;
    int troop;
  };
  const Case cases[] = {
      {900, {{0, 99, 32}}, 2},
      {906, {{0, 99, 33}, {0, 99, 49}}, 1},
      {917, {{0, 99, 33}, {0, 99, 50}}, 0},
      {910, {{0, 99, 0}}, 18},
      {911, {{0, 99, 99}, {0, 99, 0}}, 33},
      {912, {{0, 99, 99}, {0, 99, 99}}, 48},
      {914, {{0, 99, 10}}, 50},
      {913, {{0, 99, 40}, {0, 99, 99}}, 64},
      {915, {{0, 99, 40}, {0, 99, 10}}, 65},
      {916, {{0, 99, 20}}, 66},
      {905, {}, 7},  // no random troops here: the troop left in troopId is fought
      {907, {}, 7},
  };
  for (const Case& c : cases) {
    // Without this the set-up counts as done after the first case, and later cases would draw
    // nothing.
    scene().battlePrepared = 0;
    scene().randomBattle = 1;
    scene().currentMap = c.map;
    // Written again for each case because a random choice overwrites it; the maps without random
    // troops must still show 7 afterwards.
    scene().troopId = 7;
    ScriptedDraws draws;
    for (const auto& step : c.troopDraws) draws.Then(step.lo, step.hi, step.value);
    // These come after the troop draws, one per member. Giving member p the value p lets the check
    // on party[3] prove which draw reached which row.
    for (int p = 0; p < kPartyBattlers; ++p) draws.Then(0, 22, p);  // idle animation starts
    View().SetupBattle(draws);
    EXPECT_EQ(scene().troopId, c.troop) << "map " << c.map;
    // The source is strict, so a draw too many already fails; this catches a draw too few.
    EXPECT_TRUE(draws.ScriptDone()) << "map " << c.map;
    EXPECT_EQ(battle().party[3].animCounter, 3);
  }
}

TEST_F(BattleSetup, AnEventBattleKeepsItsTroopAndRunsOnce) {
  scene().randomBattle = 0;
  // Map 900 does have random troops, so only the cleared randomBattle flag keeps troop 80 in
  // place.
  scene().currentMap = 900;
  scene().troopId = 80;
  PrepareBattle();
  EXPECT_EQ(scene().troopId, 80);
  EXPECT_EQ(scene().battlePrepared, 1);
  // Later frames of the same battle leave the rows alone.
  battle().party[0].hp = 3;
  // A second full set-up would copy the character's 200 hit points over the 3.
  PrepareBattle();
  EXPECT_EQ(battle().party[0].hp, 3);
}

TEST_F(BattleSetup, PartyRowsComeFromTheCharacters) {
  CharacterRecord& first = world().characters[40];
  first.hp = 50;  // exactly a quarter: low
  first.backRow = 1;
  first.poison = 1;
  first.down = 1;
  first.weapon = 3;
  first.armour[1] = 4;
  // Items 3 and 4 are the weapon and armour equipped above; their codes must reach the row through
  // those item numbers.
  world().items[3].attackCode = 5;
  world().items[4].resist = 14;
  CharacterRecord& second = world().characters[41];
  second.hp = 0;
  // The agility source: the fixture gave this member 90.
  second.scaledGrowth[1] = 0;
  // Indexed by character, not by position: character 44 is the fifth member, party[4].
  scene().absent[44] = 1;
  scene().commandState[2] = 1;

  PrepareBattle();
  const PartyBattler& row0 = battle().party[0];
  EXPECT_EQ(row0.maxHp, 200);
  EXPECT_EQ(row0.hp, 50);
  EXPECT_EQ(row0.lowHp, 1);
  EXPECT_EQ(row0.knockedOut, 0);
  EXPECT_EQ(row0.backRow, 1);
  EXPECT_EQ(row0.rowOffset, 16);
  EXPECT_EQ(row0.poison, 1);
  EXPECT_EQ(row0.downMark, 1);
  EXPECT_EQ(row0.agility, 100);
  EXPECT_EQ(row0.attackBase, 50);
  EXPECT_EQ(row0.weapon, 3);
  EXPECT_EQ(row0.attackCode, 5);
  EXPECT_EQ(row0.defenceCodes[1][1], 14);
  EXPECT_EQ(row0.tint, 0xFFFFFFFFu);
  const PartyBattler& row1 = battle().party[1];
  EXPECT_EQ(row1.knockedOut, 1) << "0 hp starts knocked out";
  EXPECT_EQ(row1.agility, 1) << "agility 0 counts as 1";
  EXPECT_EQ(row1.agilityBase, 1);
  EXPECT_EQ(battle().party[4].absent, 1);
  EXPECT_EQ(battle().party[3].absent, 0);
  EXPECT_EQ(scene().commandState[2], 0);
  EXPECT_EQ(battle().popupRise, 1);
}

TEST_F(BattleSetup, EnemyRowsComeFromTheMonsterTables) {
  scene().troopKind[0] = TROOP_HUMANOID;
  PrepareBattle();
  // Monster numbers in a troop start at 1 while the tables start at 0, so monster 1 in slot 0
  // reads entry 0, and monster 2 in slot 1 takes its actions from entry 1.
  const MonsterBattleRecord& slime = world().monsterStats[0];
  const EnemyBattler& row0 = battle().enemies[0];
  EXPECT_EQ(row0.maxHp, slime.maxHp);
  EXPECT_EQ(row0.agility, slime.Agility());
  EXPECT_EQ(row0.attack, slime.attack);
  EXPECT_EQ(row0.attackBase, slime.attack);
  EXPECT_EQ(row0.weak, slime.weak);
  EXPECT_EQ(row0.absent, 0);
  EXPECT_EQ(row0.tint, 0xFFFFFFFFu);
  EXPECT_EQ(row0.weapon, 21);
  EXPECT_EQ(row0.flip, 1);
  EXPECT_EQ(row0.deathImmune, 1);
  EXPECT_EQ(row0.extraActions, 0);
  EXPECT_EQ(battle().enemyActions[1][1].id, world().scene.monsterActions[1].entries[1].id);
  EXPECT_EQ(battle().enemyActions[1][0].percent, 51);
  // An empty slot: one hit point, absent, never seen.
  const EnemyBattler& empty = battle().enemies[3];
  EXPECT_EQ(empty.absent, 1);
  EXPECT_EQ(empty.hp, 1);
  EXPECT_EQ(empty.maxHp, 1);
  EXPECT_EQ(empty.tint, 0x00FFFFFFu);
  EXPECT_EQ(empty.agility, 1);
  // Unfilled slots are not reported as unknown monsters.
  EXPECT_TRUE(host_->messageBoxes().empty());
}

TEST_F(BattleSetup, OnlyTheBossTroopsLeaderActsTwice) {
  // 79 is the neighbour just below the two boss troops, and the second monster shows that the
  // extra action stays with slot 0.
  for (const int troop : {80, 81, 79}) {
    scene().battlePrepared = 0;
    scene().troopId = troop;
    scene().troops[troop][0] = 36;
    scene().troops[troop][1] = 1;
    PrepareBattle();
    EXPECT_EQ(battle().enemies[0].extraActions, troop == 79 ? 0 : 1) << troop;
    EXPECT_EQ(battle().enemies[1].extraActions, 0) << troop;
  }
}

TEST_F(BattleSetup, PlacesFollowTheTroopsLayout) {
  struct Case {
    int troop;
    int enemyX[5];
    int rowStep;
    ScreenPoint sixth;  // a slot before the leading one, in the top row
  };
  // Places zigzag, moving 96 left every two slots: 231, 135, 39 and 390, 294. The sixth continues
  // the pattern backwards from slot 0, 231 + 255 = 486, but stays at height 0.
  const Case cases[] = {
      {0, {231, 390, 135, 294, 39}, 81, {486, 0}},
      {17, {438, 183, 342, 87, 246}, 81, {279, 0}},
      {1, {132, 291, 36, 195, -60}, 282, {387, 0}},
      {65, {231, 390, 135, 294, 39}, 282, {486, 0}},
  };
  // The party zigzags the other way, 84 to the right every two places: 741, 825, 909.
  const int partyX[5] = {741, 920, 825, 1004, 909};
  for (const Case& c : cases) {
    scene().battlePrepared = 0;
    scene().troopId = c.troop;
    PrepareBattle();
    for (int k = 0; k < 5; ++k) {
      EXPECT_EQ(battle().enemies[k].screenX, c.enemyX[k]) << c.troop << " slot " << k;
      EXPECT_EQ(battle().enemies[k].screenY, k * c.rowStep) << c.troop << " slot " << k;
      EXPECT_EQ(battle().party[k].screenX, partyX[k]);
      EXPECT_EQ(battle().party[k].screenY, 18 + 81 * k);
    }
    EXPECT_EQ(battle().enemies[5].screenX, c.sixth.x) << c.troop << " slot 5";
    EXPECT_EQ(battle().enemies[5].screenY, c.sixth.y) << c.troop << " slot 5";
  }
  // A troop without a layout stands everyone in the corner.
  scene().battlePrepared = 0;
  scene().troopId = 5;
  PrepareBattle();
  EXPECT_EQ(battle().party[2].screenX, 0);
  // Only the party's fixed 18 remains; with a layout, place 2 would stand at 18 + 162 = 180.
  EXPECT_EQ(battle().party[2].screenY, 18);
  EXPECT_EQ(battle().enemies[2].screenX, 0);
}

TEST(BattleLayout, TheSixthEnemyStandsOnTheScreenInEveryLayout) {
  constexpr int kBodyWidth = 192, kPartyLeft = 741;
  // Together these limit the sixth place to x 549 (741 - 192) and y 312 (576 - 264).
  constexpr int kPopupBelow = 200 + 64, kWindowsTop = 720 - 144;
  for (int troop = 0; troop < kTroopCount; ++troop) {
    const TroopLayout layout = LayoutOfTroop(troop);
    if (!layout.placed) continue;
    const ScreenPoint sixth = EnemyPosition(layout, 5);
    EXPECT_GE(sixth.x, 0) << troop;
    EXPECT_LE(sixth.x + kBodyWidth, kPartyLeft) << troop << ": left of the party";
    EXPECT_GE(sixth.y, 0) << troop;
    EXPECT_LE(sixth.y + kPopupBelow, kWindowsTop) << troop << ": its numbers above the windows";
    for (int k = 0; k < 5; ++k) {
      const ScreenPoint other = EnemyPosition(layout, k);
      EXPECT_FALSE(other.x == sixth.x && other.y == sixth.y) << troop << ": a place of its own";
    }
  }
}

TEST_F(BattleSetup, BadTroopDataSetsUpNoBattlerFromItAndSaysSoOnce) {
  scene().troopId = 200;
  PrepareBattle();
  for (const EnemyBattler& row : battle().enemies) EXPECT_EQ(row.absent, 1);
  // An assertion that stops the test, since the next line indexes the first box.
  ASSERT_EQ(host_->messageBoxes().size(), 1u);
  EXPECT_EQ(host_->messageBoxes()[0].text, u"編成 200 は編成表にありません");
  // The battle's later frames say nothing more.
  PrepareBattle();
  EXPECT_EQ(host_->messageBoxes().size(), 1u);

  // Emptied so that the count below covers the new set-up alone.
  host_->ClearMessageBoxes();
  scene().battlePrepared = 0;
  scene().troopId = 3;
  scene().troops[3][0] = 1;
  // Two unknown numbers beside a good one: slot 0 must still be filled, and both numbers must
  // share a single message.
  scene().troops[3][1] = 353;
  scene().troops[3][2] = 9999;
  PrepareBattle();
  EXPECT_EQ(battle().enemies[0].absent, 0);
  EXPECT_EQ(battle().enemies[1].absent, 1);
  EXPECT_EQ(battle().enemies[2].absent, 1);
  ASSERT_EQ(host_->messageBoxes().size(), 1u);
  EXPECT_EQ(host_->messageBoxes()[0].text, u"編成 3 の魔物 353, 9999 は魔物表にありません");

  // A party list naming no character leaves that place empty.
  scene().battlePrepared = 0;
  scene().partyMembers[1] = 48;
  PrepareBattle();
  EXPECT_EQ(battle().party[1].absent, 1);
}

}  // namespace
