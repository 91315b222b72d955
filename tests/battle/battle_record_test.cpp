/*
 * Checks the battle record's reset and accessors, and two small mappings: battler numbers to enemy
 * slots and element codes to bit masks. The reset tests look at every byte once the colours are
 * taken out, so a field added to BattleSceneFields must reset to zero or be excluded in the helper
 * too.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <type_traits>

#include "world/battle_record/battle_scene_entity.h"
#include "battle/element_codes.h"

namespace {

// The bytes of every field except the colours that the reset sets.
bool AllOtherFieldsZero(BattleSceneEntity& battle) {
  // Works on a copy, so that clearing the colours does not change the record under test.
  BattleSceneFields copy = *battle.GetInts();
  copy.cursorColour = 0;
  for (PartyBattler& row : copy.party) row.tint = 0;
  for (EnemyBattler& row : copy.enemies) row.tint = 0;
  // Reading the struct as raw bytes needs a trivially copyable type; a member such as a string or
  // vector would stop the build here.
  static_assert(std::is_trivially_copyable_v<BattleSceneFields>);
  const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&copy);
  for (size_t i = 0; i < sizeof(copy); ++i) {
    if (bytes[i] != 0) return false;
  }
  return true;
}

TEST(BattleRecord, ResetLeavesOnlyTheDrawnColoursSet) {
  auto battle = std::make_unique<BattleSceneEntity>();
  // Scribble over the record, as a finished battle leaves it.
  std::memset(static_cast<void*>(battle->GetInts()), 0x5A, sizeof(BattleSceneFields));
  battle->Reset();

  EXPECT_EQ(battle->cursorColour, 0x7FFFFFFFu);
  for (const PartyBattler& row : battle->party) EXPECT_EQ(row.tint, 0xFFFFFFFFu);
  for (const EnemyBattler& row : battle->enemies) EXPECT_EQ(row.tint, 0xFFFFFFFFu);
  EXPECT_TRUE(AllOtherFieldsZero(*battle));
  for (const TurnOrderEntry& entry : battle->turnOrder) EXPECT_EQ(entry.battler, 0);
}

TEST(BattleRecord, ABuiltRecordIsAlreadyReset) {
  // No Reset call here: the constructor alone must leave the reset state.
  auto battle = std::make_unique<BattleSceneEntity>();
  EXPECT_EQ(battle->cursorColour, 0x7FFFFFFFu);
  EXPECT_EQ(battle->enemies[5].tint, 0xFFFFFFFFu);
  EXPECT_TRUE(AllOtherFieldsZero(*battle));
}

TEST(BattleRecord, AccessorsReachTheRows) {
  auto battle = std::make_unique<BattleSceneEntity>();
  EXPECT_EQ(battle->GetParty(), &battle->party[0]);
  EXPECT_EQ(battle->GetEnemies(), &battle->enemies[0]);
  EXPECT_EQ(battle->GetPartyMasks(), &battle->partyMasks[0]);
  EXPECT_EQ(battle->GetEnemyMasks(), &battle->enemyMasks[0]);
  EXPECT_EQ(static_cast<void*>(battle->GetInts()), static_cast<void*>(&battle->GetInts()->effect));
}

// Battlers 0 to 4 are party positions and 5 to 10 are enemy slots, so the slot is the battler
// minus 5: battler 10 is slot 5.
TEST(BattlerIndex, EnemySlotsFollowThePartyPositions) {
  EXPECT_FALSE(IsEnemyBattler(4));
  EXPECT_TRUE(IsEnemyBattler(5));
  EXPECT_EQ(EnemySlotOfBattler(5), 0);
  EXPECT_EQ(EnemySlotOfBattler(10), 5);
  EXPECT_EQ(BattlerOfEnemySlot(0), 5);
  EXPECT_TRUE(IsBossTroop(80));
  EXPECT_TRUE(IsBossTroop(81));
  EXPECT_FALSE(IsBossTroop(79));
  EXPECT_FALSE(IsBossTroop(82));
}

// A code may set several bits: 9 gives 0x21, that is 0x1 and 0x20. Codes 21, 24 and 25 count for
// defence only, while -1, 26 and 255 give no bits at all.
TEST(ElementCodes, EachCodeSetsItsBits) {
  struct Case { int code; uint32_t defence; uint32_t attack; };
  const Case cases[] = {
      {0, 0, 0},           {1, 0, 0},           {2, 0x1, 0x1},       {4, 0x8, 0x8},
      {9, 0x21, 0x21},     {10, 0x4, 0x4},      {13, 0xFB, 0xFB},    {14, 0x10000, 0x10000},
      {19, 0x200000, 0x200000},                 {20, 0x800000, 0x800000},
      {21, 0x30000, 0},    {24, 0x70000, 0},    {25, 0xBF0000, 0},   {26, 0, 0},
      {-1, 0, 0},          {255, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DefenceElementBits(c.code), c.defence) << "code " << c.code;
    EXPECT_EQ(AttackElementBits(c.code), c.attack) << "code " << c.code;
  }
}

}  // namespace
