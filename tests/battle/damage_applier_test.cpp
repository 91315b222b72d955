// The damage applier: elements, guard and back row, ailments, the minimum and the floor,
// reflection.
#include <gtest/gtest.h>

#include <algorithm>

#include "battle/action_tables.h"
#include "tests/battle/action_test_fixture.h"

namespace action_test {
namespace {

constexpr int kAttackSpell = 40;

// Each value fixes both the acting side and the target side. The last one is a spell on the whole
// enemy side, which keeps its numbers in other rows than a single-target action does.
enum class Who { kMemberOnEnemy, kMemberOnAlly, kEnemyOnMember, kEnemyOnEnemy, kSpellOnAllEnemies };

// Land stores the chosen pairing, and the helpers below use it to find the acting and the target
// row. A test can then change flags, masks and hit points without repeating which side they are
// on. Call Land before any of these helpers, since until then they answer for a member attacking
// an enemy.
class DamageTest : public BattleActionTest {
 protected:
  // Sets up an action that has landed with `value` in its register, and returns the target.
  // Member 1 or enemy 1 acts; the target is enemy 2 or member 3.
  void Land(Who who, int value) {
    who_ = who;
    SetMagic(kAttackSpell, MAGIC_ATTACK, 3, 1);
    switch (who) {
      case Who::kMemberOnEnemy:
        MemberAims(1, CMD_ATTACK, 0, 0, 2);
        SetTurn(1, 5, 1);
        // A single-target action keeps its number in row 0 of the target's side, not in the
        // target's own row. The target here is enemy 2, yet the register is enemy 0's.
        enemy(0).resultValue = value;
        break;
      case Who::kMemberOnAlly:
        MemberAims(1, CMD_ATTACK, 1, 0, 3);
        SetTurn(1, 5, 1);
        member(0).resultValue = value;
        break;
      case Who::kEnemyOnMember:
        EnemyAims(1, &EnemyBattler::isAttack, 0, 0, 3);
        // Battler 6 is enemy 1, because the enemies follow the five party members.
        SetTurn(6, 5, 1);
        member(0).resultValue = value;
        break;
      case Who::kEnemyOnEnemy:
        EnemyAims(1, &EnemyBattler::isAttack, 1, 0, 2);
        SetTurn(6, 5, 1);
        enemy(0).resultValue = value;
        break;
      case Who::kSpellOnAllEnemies:
        MemberCasts(1, kAttackSpell, 0, 1, 0);
        // Spells apply their damage in phase 0, where a plain attack does so in phase 5.
        SetTurn(1, 0, 1);
        // With a whole side as target, every target has a number in its own row, so the value goes
        // to enemy 2 itself.
        enemy(2).resultValue = value;
        break;
    }
    // Success and the hit are written directly, so no draws are needed for accuracy and the
    // scripts below hold ailment rolls alone.
    Actor().actionSucceeded = 1;
    TargetHit() = 1;
  }
  bool PartyActs() const { return who_ == Who::kMemberOnEnemy || who_ == Who::kMemberOnAlly || who_ == Who::kSpellOnAllEnemies; }
  bool PartyTarget() const { return who_ == Who::kMemberOnAlly || who_ == Who::kEnemyOnMember; }
  // Party and enemy rows are different types, so the two flags are handed out as references.
  // Assigning through them changes the real battle row.
  struct ActorFlags {
    int& actionSucceeded;
    int& critical;
  };
  ActorFlags Actor() {
    if (PartyActs()) return {member(1).actionSucceeded, member(1).critical};
    return {enemy(1).actionSucceeded, enemy(1).critical};
  }
  int& TargetHit() { return PartyTarget() ? member(3).hitAsTarget : enemy(2).hitAsTarget; }
  int& TargetHp() { return PartyTarget() ? member(3).hp : enemy(2).hp; }
  BattlerMasks& ActorMasks() { return PartyActs() ? battle().partyMasks[1] : battle().enemyMasks[1]; }
  BattlerMasks& TargetMasks() { return PartyTarget() ? battle().partyMasks[3] : battle().enemyMasks[2]; }
  // A member guards through the command stored in the scene, an enemy through the flag of its
  // action slot 0, so the two sides need different writes.
  void TargetGuards() {
    if (PartyTarget())
      scene().commands[3] = CMD_GUARD;
    else
      enemy(2).isGuard[0] = 1;
  }

  Who who_ = Who::kMemberOnEnemy;
};

// The attack always carries element 0x2. A mask with that bit matches it, while 0x1, 0x4 and 0x8
// stand for elements the attack does not have. The last field is the damage expected from a
// register of 64.
struct ElementCase {
  const char* name;
  Who who;
  unsigned weak, resist, immune;
  int attackerBack, targetBack, guards, critical;
  int damage;
};

class ElementStageTest : public DamageTest, public ::testing::WithParamInterface<ElementCase> {};

TEST_P(ElementStageTest, AdjustsTheRegisterAndTakesItFromHitPoints) {
  const ElementCase& c = GetParam();
  Land(c.who, 64);
  ActorMasks().attack = 0x2;
  TargetMasks().weak = c.weak;
  TargetMasks().resist = c.resist;
  TargetMasks().immune = c.immune;
  member(1).backRow = c.attackerBack;
  member(3).backRow = c.targetBack;
  if (c.guards) TargetGuards();
  Actor().critical = c.critical;
  // The script stays empty because an attack mask of 0x2 carries no status bits, so nothing is
  // rolled.
  DrawScript random;
  ApplyDamage(random);
  // The target starts with 100 hit points, so the weak case with 128 damage must stop at 0, while
  // its register still shows 128.
  EXPECT_EQ(TargetHp(), std::max(0, 100 - c.damage)) << "never below 0";
  const int& result = c.who == Who::kSpellOnAllEnemies ? enemy(2).resultValue
                      : PartyTarget()                  ? member(0).resultValue
                                                       : enemy(0).resultValue;
  EXPECT_EQ(result, c.damage) << "the register shows the final number";
}

// Immunity is asked first, then resistance, then weakness, and one match settles the element. The
// halvings stack on top: the ally who resists, with both in the back row and guarding, goes 64,
// 32, 16, 8, 4. Weakness from the back row is 128 and then 64 again. A critical ignores a guard
// except when a member strikes an ally. Immunity still leaves the minimum of 1.
INSTANTIATE_TEST_SUITE_P(
    Elements, ElementStageTest,
    ::testing::Values(
        ElementCase{"Plain", Who::kMemberOnEnemy, 0, 0, 0, 0, 0, 0, 0, 64},
        ElementCase{"ImmuneStillDealsOne", Who::kMemberOnEnemy, 0, 0, 0x2, 0, 0, 0, 0, 1},
        ElementCase{"ImmuneBeforeResist", Who::kMemberOnEnemy, 0x2, 0x2, 0x2, 0, 0, 0, 0, 1},
        ElementCase{"Resisted", Who::kMemberOnEnemy, 0, 0x2, 0, 0, 0, 0, 0, 32},
        ElementCase{"ResistBeforeWeak", Who::kMemberOnEnemy, 0x2, 0x3, 0, 0, 0, 0, 0, 32},
        ElementCase{"Weak", Who::kMemberOnEnemy, 0x2, 0, 0, 0, 0, 0, 0, 128},
        ElementCase{"OtherElementIsPlain", Who::kMemberOnEnemy, 0x1, 0x4, 0x8, 0, 0, 0, 0, 64},
        ElementCase{"WeakFromTheBackRow", Who::kMemberOnEnemy, 0x2, 0, 0, 1, 0, 0, 0, 64},
        ElementCase{"BackRowOnAGuard", Who::kMemberOnEnemy, 0, 0, 0, 1, 0, 1, 0, 16},
        ElementCase{"EnemyInBackRowDoesNotCount", Who::kMemberOnEnemy, 0, 0, 0, 0, 1, 0, 0, 64},
        ElementCase{"CriticalPassesAGuard", Who::kMemberOnEnemy, 0, 0, 0, 0, 0, 1, 1, 64},
        ElementCase{"CriticalOnAGuardingAllyIsHalved", Who::kMemberOnAlly, 0, 0, 0, 0, 0, 1, 1, 32},
        ElementCase{"AllyResistingBothInBackGuarding", Who::kMemberOnAlly, 0, 0x2, 0, 1, 1, 1, 0, 4},
        ElementCase{"EnemyOnABackRowMember", Who::kEnemyOnMember, 0, 0, 0, 0, 1, 0, 0, 32},
        ElementCase{"EnemyIgnoresItsOwnRowFlag", Who::kEnemyOnMember, 0, 0, 0, 1, 0, 0, 0, 64},
        ElementCase{"EnemyCriticalPassesAGuard", Who::kEnemyOnMember, 0, 0, 0, 0, 0, 1, 1, 64},
        ElementCase{"EnemyOnAGuardingMember", Who::kEnemyOnMember, 0, 0, 0, 0, 0, 1, 0, 32},
        ElementCase{"EnemyOnAGuardingEnemy", Who::kEnemyOnEnemy, 0, 0, 0, 0, 0, 1, 0, 32},
        ElementCase{"EnemyCriticalOnAGuardingEnemy", Who::kEnemyOnEnemy, 0, 0, 0, 0, 0, 1, 1, 64},
        ElementCase{"WholeSideIsHalved", Who::kSpellOnAllEnemies, 0, 0, 0, 0, 0, 0, 0, 32},
        ElementCase{"WholeSideWeak", Who::kSpellOnAllEnemies, 0x2, 0, 0, 0, 0, 0, 0, 64},
        ElementCase{"WholeSideResistedOnAGuard", Who::kSpellOnAllEnemies, 0, 0x2, 0, 0, 0, 1, 0, 8},
        ElementCase{"SpellsIgnoreTheBackRow", Who::kSpellOnAllEnemies, 0, 0, 0, 1, 0, 0, 0, 32}),
    CaseName<ElementCase>);

// The masks hold status bits here instead of elements. The draws list the exact rolls the case
// must use up, and the last three fields are the ailments expected on enemy 2.
struct AilmentCase {
  const char* name;
  bool wholeSide;
  int troopKind;
  unsigned carried, weak, resist, immune;
  std::vector<Draw> draws;
  int poison, sleep, paralysis;
};

class AilmentTest : public DamageTest, public ::testing::WithParamInterface<AilmentCase> {};

TEST_P(AilmentTest, RollsTheCarriedStatusesAtTheirChance) {
  const AilmentCase& c = GetParam();
  Land(c.wholeSide ? Who::kSpellOnAllEnemies : Who::kMemberOnEnemy, 10);
  scene().troopId = 3;
  // The kind is looked up by troop id, so the id and its table entry have to be set together.
  scene().troopKind[3] = c.troopKind;
  ActorMasks().attack = c.carried;
  TargetMasks().weak = c.weak;
  TargetMasks().resist = c.resist;
  TargetMasks().immune = c.immune;
  DrawScript random;
  for (const Draw& d : c.draws) random.Add({d});
  ApplyDamage(random);
  // Unused rolls would mean that a status was skipped, so this line also checks how many statuses
  // were rolled, not just which ones landed.
  EXPECT_TRUE(random.AllUsed());
  EXPECT_EQ(enemy(2).poison, c.poison);
  EXPECT_EQ(enemy(2).sleep, c.sleep);
  EXPECT_EQ(enemy(2).paralysis, c.paralysis);
  EXPECT_LT(enemy(2).hp, 100) << "the hit still does its damage";
}

// The status bits lie above the element bits used here and share the same masks. Their rising
// order is also the order of the rolls: poison, paralysis, sleep.
constexpr unsigned kPoison = 0x10000, kParalysis = 0x20000, kSleep = 0x40000;

// A status lands when its roll is below the chance: 40 by default, 66 when weak, 20 when resisted,
// and half of each against a whole side, giving 20, 33 and 10. Immunity to one carried status
// stops every roll. If one is resisted, the others are not rolled at all. A troop of kind 1 or 2
// still uses up the poison roll but is not poisoned, while sleep can land.
INSTANTIATE_TEST_SUITE_P(
    Ailments, AilmentTest,
    ::testing::Values(
        AilmentCase{"DefaultLandsBelow40", false, 0, kPoison, 0, 0, 0, {Roll(39)}, 1, 0, 0},
        AilmentCase{"DefaultMissesAt40", false, 0, kPoison, 0, 0, 0, {Roll(40)}, 0, 0, 0},
        AilmentCase{"WeakLandsBelow66", false, 0, kPoison, kPoison, 0, 0, {Roll(65)}, 1, 0, 0},
        AilmentCase{"ResistLandsBelow20", false, 0, kPoison, 0, kPoison, 0, {Roll(19)}, 1, 0, 0},
        AilmentCase{"ResistMissesAt20", false, 0, kPoison, 0, kPoison, 0, {Roll(20)}, 0, 0, 0},
        AilmentCase{"ImmuneNeverRolls", false, 0, kPoison, kPoison, kPoison, kPoison, {}, 0, 0, 0},
        AilmentCase{"ImmuneToOneBlocksAll", false, 0, kPoison | kSleep, 0, 0, kSleep, {}, 0, 0, 0},
        AilmentCase{"ResistRollsOnlyTheResisted", false, 0, kPoison | kSleep, 0, kPoison, 0, {Roll(19)}, 1, 0, 0},
        AilmentCase{"InOrderOneDrawEach", false, 0, kPoison | kParalysis | kSleep, 0, 0, 0, {Roll(0), Roll(39), Roll(40)}, 1, 0, 1},
        AilmentCase{"SturdyTroopNoPoison", false, 1, kPoison, 0, 0, 0, {Roll(0)}, 0, 0, 0},
        AilmentCase{"SturdyTroopWeakNoPoison", false, 2, kPoison, kPoison, 0, 0, {Roll(0)}, 0, 0, 0},
        AilmentCase{"SturdyTroopSleepLands", false, 1, kSleep, 0, 0, 0, {Roll(39)}, 0, 1, 0},
        AilmentCase{"WholeSideLandsBelow20", true, 0, kPoison, 0, 0, 0, {Roll(19)}, 1, 0, 0},
        AilmentCase{"WholeSideMissesAt20", true, 0, kPoison, 0, 0, 0, {Roll(20)}, 0, 0, 0},
        AilmentCase{"WholeSideWeakBelow33", true, 0, kPoison, kPoison, 0, 0, {Roll(32)}, 1, 0, 0},
        AilmentCase{"WholeSideResistBelow10", true, 0, kPoison, 0, kPoison, 0, {Roll(9)}, 1, 0, 0},
        AilmentCase{"WholeSideSturdyTroopSleep", true, 1, kSleep, 0, 0, 0, {Roll(19)}, 0, 1, 0}),
    CaseName<AilmentCase>);

// Immunity to the element does not block a status the target is not immune to. The 50 shrinks to
// the minimum of 1, leaving 99, and the poison is still rolled.
TEST_F(DamageTest, AnImmuneElementStillCostsOneAndCanStillPoison) {
  Land(Who::kMemberOnEnemy, 50);
  ActorMasks().attack = 0x2 | kPoison;
  TargetMasks().immune = 0x2;
  DrawScript random{Roll(0)};
  ApplyDamage(random);
  EXPECT_EQ(enemy(2).hp, 99);
  EXPECT_EQ(enemy(2).poison, 1);
}

// Silence sets two flags, one on the target's row and one for the battle as a whole, and both have
// to follow from the same roll.
TEST_F(DamageTest, SilenceIsReported) {
  Land(Who::kMemberOnEnemy, 5);
  ActorMasks().attack = 0x200000;
  DrawScript random{Roll(0)};
  ApplyDamage(random);
  EXPECT_EQ(enemy(2).silence, 1);
  EXPECT_EQ(battle().silenceInflicted, 1);
}

struct DeathCase {
  const char* name;
  int troopKind, deathImmune;
  int draw;
  int hp, downMark;
};

class InstantDeathTest : public DamageTest, public ::testing::WithParamInterface<DeathCase> {};

// The roll is used up in every case, even against an immune enemy. When death lands, the hit
// points go to 0 and the down mark is set; otherwise the target loses just the 10 of the hit.
TEST_P(InstantDeathTest, SetsHitPointsToZeroUnlessImmune) {
  const DeathCase& c = GetParam();
  Land(Who::kMemberOnEnemy, 10);
  scene().troopId = 5;
  scene().troopKind[5] = c.troopKind;
  enemy(2).deathImmune = c.deathImmune;
  ActorMasks().attack = kDownBit;
  DrawScript random{Roll(c.draw)};
  ApplyDamage(random);
  EXPECT_TRUE(random.AllUsed());
  EXPECT_EQ(enemy(2).hp, c.hp);
  EXPECT_EQ(enemy(2).downMark, c.downMark);
}

// The chance is 40 again, so 39 lands and 40 misses. The two immune rows roll 0, which would land
// on anyone else, so their 90 hit points come from the immunity and not from luck.
INSTANTIATE_TEST_SUITE_P(
    Deaths, InstantDeathTest,
    ::testing::Values(DeathCase{"Lands", 0, 0, 39, 0, 1},
                      DeathCase{"Misses", 0, 0, 40, 90, 0},
                      // An immune enemy keeps its hit points too: it takes only the hit.
                      DeathCase{"ImmuneKeepsItsLife", 0, 1, 0, 90, 0},
                      DeathCase{"NeverAgainstASturdyTroop", 2, 1, 0, 90, 0}),
    CaseName<DeathCase>);

TEST_F(DamageTest, AWholeSideSpellTurnedBackHurtsTheCasterWithTheReflectorsOwnNumber) {
  // Enemy 1 casts an attack spell carrying poison on the whole party; member 2 reflects.
  SetMagic(kAttackSpell, MAGIC_ATTACK, 3, 1);
  EnemyAims(1, &EnemyBattler::isMagic, 0, 1, 0);
  enemy(1).magicId[0] = kAttackSpell;
  enemy(1).actionSucceeded = 1;
  SetTurn(6, 0, 1);
  battle().enemyMasks[1].attack = 0x2 | kPoison;
  // The reflection is recorded for the battle under the member's index as well as on the member's
  // row; the test sets both.
  battle().reflectedToCaster[2] = 1;
  member(2).reflect = 1;
  // Halved for a whole side, these become 15 and 20 for members 1 and 3, and 10 for the caster in
  // place of member 2. Member 0 gets no hit flag and so loses nothing.
  const int values[4] = {0, 30, 20, 40};
  for (int p = 1; p < 4; ++p) {
    member(p).hitAsTarget = 1;
    member(p).resultValue = values[p];
  }
  DrawScript random{Roll(99), Roll(99)};  // poison rolls for members 1 and 3 only
  ApplyDamage(random);
  EXPECT_TRUE(random.AllUsed());
  EXPECT_EQ(member(0).hp, 100) << "not hit";
  EXPECT_EQ(member(1).hp, 85);
  EXPECT_EQ(member(2).hp, 100) << "the reflector takes nothing";
  EXPECT_EQ(member(3).hp, 80);
  EXPECT_EQ(enemy(1).hp, 90) << "the caster takes the reflector's halved 20";
  EXPECT_EQ(enemy(0).resultValue, 10) << "the caster's side's row 0 shows what it took";
}

// The 40 and 60 are halved to 20 and 30. Both enemies lose their own number, but row 0 of the
// caster's side keeps the 20 of enemy 2, who comes first, and is not overwritten by enemy 4.
TEST_F(DamageTest, AWholeSideSpellLeavesTheEarliestHitNumberInTheCastersRowZero) {
  Land(Who::kSpellOnAllEnemies, 40);
  enemy(4).hitAsTarget = 1;
  enemy(4).resultValue = 60;
  DrawScript random;
  ApplyDamage(random);
  EXPECT_EQ(member(0).resultValue, 20);
  EXPECT_EQ(enemy(4).hp, 70);
}

TEST_F(DamageTest, AMemberMissedByAWholeSideSpellKeepsEverything) {
  Land(Who::kSpellOnAllEnemies, 40);
  ActorMasks().attack = kPoison;
  // Enemy 3 holds a number but no hit flag, which shows that the flag decides and not the
  // register. The single scripted roll belongs to enemy 2, so a missed target must not draw.
  enemy(3).resultValue = 40;
  enemy(3).hitAsTarget = 0;
  DrawScript random{Roll(0)};
  ApplyDamage(random);
  EXPECT_TRUE(random.AllUsed());
  EXPECT_EQ(enemy(2).hp, 80);
  EXPECT_EQ(enemy(3).hp, 100);
  EXPECT_EQ(enemy(3).poison, 0);
}

// Healing is a negative number taken away like damage: 40 - (-30) = 70. The second call runs on
// the same frame with the same register, so the item's type alone keeps the hit points at 70.
TEST_F(DamageTest, HealingRaisesHitPointsAndRestoringMpLeavesThemAlone) {
  SetItem(9, ITEM_HEAL_HP, 30);
  MemberUses(1, 9, 0, 1, 0, 3);
  SetTurn(1, 0, 1);
  member(1).actionSucceeded = 1;
  member(3).hitAsTarget = 1;
  member(3).hp = 40;
  member(0).resultValue = -30;
  DrawScript random;
  ApplyDamage(random);
  EXPECT_EQ(member(3).hp, 70);
  SetItem(9, ITEM_RESTORE_MP, 30);
  ApplyDamage(random);
  EXPECT_EQ(member(3).hp, 70);
}

// The floor does not depend on the hit: a target already at -5 is raised to 0 though the attack
// missed it.
TEST_F(DamageTest, ASingleTargetActionFloorsTheTargetEvenWhenItMisses) {
  Land(Who::kMemberOnEnemy, 10);
  TargetHit() = 0;
  enemy(2).hp = -5;
  DrawScript random;
  ApplyDamage(random);
  EXPECT_EQ(enemy(2).hp, 0);
}

// Each call breaks one condition and keeps the others: frame 2 of phase 5, then frame 1 of phase
// 4, then the right frame with the round over. One hit slipping through would leave less than 100.
TEST_F(DamageTest, NothingHappensOffItsFrame) {
  Land(Who::kMemberOnEnemy, 10);
  DrawScript random;
  battle().phaseFrame = 2;
  ApplyDamage(random);
  battle().phaseFrame = 1;
  battle().phase = 4;
  ApplyDamage(random);
  battle().phase = 5;
  battle().roundOver = 1;
  ApplyDamage(random);
  EXPECT_EQ(enemy(2).hp, 100);
}

}  // namespace
}  // namespace action_test
