// The upkeep the field menu runs every frame: lists sorted, values cut back, levels and
// learning following experience, caps.
#include <gtest/gtest.h>

#include <memory>

#include "menu/party_upkeep.h"
#include "world/map_scene_entity.h"

namespace {

// Each test sets up a new game, changes a few fields, runs the upkeep once or twice and reads the
// world back.
class PartyUpkeepTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world_ = std::make_unique<MapSceneEntity>();
    world_->Init();
    world_->NewGame();
    // Level n needs 100 * n experience in total, so expected levels can be read off directly: 1200
    // gives level 12.
    for (int level = 1; level <= kMaxLevel; ++level) world_->expTotal[level] = 100 * level;
    for (int c = 0; c < kCharacterCount; ++c) {
      CharacterRecord& r = world_->characters[c];
      r.level = 1;
      // These two growths drive the maxima: HP is 4 * level * growth[2] and MP is level *
      // growth[3] / 4, which at level 1 gives 20 and 2.
      r.growth[2] = 5;
      r.growth[3] = 8;
      r.maxHp = 20;  // as the load derives them at level 1
      r.maxEn = 1;
      r.maxMp = 2;
      r.learnMagic[0] = 0;
    }
  }
  MapSceneEntity& w() { return *world_; }
  CharacterRecord& Leader() { return world_->characters[40]; }
  std::unique_ptr<MapSceneEntity> world_;
};

// Quantities live in a separate array and must move with their items. The two entries of id 3 are
// neither merged nor swapped: their order fields still name the old places 1 and 3.
TEST_F(PartyUpkeepTest, TheInventoryIsSortedByIdWithItsQuantities) {
  const int ids[] = {7, 3, 5, 3}, quantities[] = {1, 2, 120, 4};
  for (int e = 0; e < 4; ++e) {
    w().inventory[e].itemId = ids[e];
    w().inventoryQuantity[e] = quantities[e];
  }
  w().inventoryCount = 4;
  RunPartyUpkeep(w());
  const int sortedIds[] = {3, 3, 5, 7}, sortedQuantities[] = {2, 4, 99, 1};
  for (int e = 0; e < 4; ++e) {
    EXPECT_EQ(w().inventory[e].itemId, sortedIds[e]) << e;
    EXPECT_EQ(w().inventoryQuantity[e], sortedQuantities[e]) << e << ": 120 is cut to 99";
  }
  EXPECT_EQ(w().inventory[0].order, 1) << "equal ids keep their order";
  EXPECT_EQ(w().inventory[1].order, 3);
}

TEST_F(PartyUpkeepTest, ALongInventorySortsLikeAShortOne) {
  const int count = 300;
  for (int e = 0; e < count; ++e) {
    // 37 and 301 share no factor, so the 300 ids are all different and well out of order.
    w().inventory[e].itemId = (e * 37) % 301 + 1;
    // Deriving the quantity from the id lets the pairing be checked after sorting; the values stay
    // below 50, so the cut to 99 cannot alter them.
    w().inventoryQuantity[e] = w().inventory[e].itemId % 50;
  }
  w().inventoryCount = count;
  RunPartyUpkeep(w());
  for (int e = 1; e < count; ++e) ASSERT_LE(w().inventory[e - 1].itemId, w().inventory[e].itemId) << e;
  for (int e = 0; e < count; ++e) ASSERT_EQ(w().inventoryQuantity[e], w().inventory[e].itemId % 50) << e;
}

TEST_F(PartyUpkeepTest, EachSpellListIsSortedAndHoldsEachSpellOnce) {
  const int ids[] = {9, 2, 9, 5, 2};
  for (int j = 0; j < 5; ++j) w().learnedMagic[12][j].magicId = ids[j];
  w().learnedMagicCount[12] = 5;
  RunPartyUpkeep(w());
  // The count must shrink along with the list: 9, 2, 9, 5, 2 becomes 2, 5, 9.
  ASSERT_EQ(w().learnedMagicCount[12], 3);
  EXPECT_EQ(w().learnedMagic[12][0].magicId, 2);
  EXPECT_EQ(w().learnedMagic[12][1].magicId, 5);
  EXPECT_EQ(w().learnedMagic[12][2].magicId, 9);
  EXPECT_EQ(w().learnedMagic[12][3].magicId, 0) << "the vacated entries are cleared";
}

TEST_F(PartyUpkeepTest, ValuesAreCutBackOnlyForTheLiving) {
  CharacterRecord& alive = w().characters[40];
  CharacterRecord& out = w().characters[41];
  alive.hp = 145;  // maxHp at level 1 is 20
  alive.mp = 50;
  out.hp = 0;
  out.mp = 50;
  // A character with no HP whose down flag is clear shows that the upkeep does not set the flag
  // itself; with 1 HP, the second run clears it.
  out.down = 0;
  RunPartyUpkeep(w());
  EXPECT_EQ(alive.hp, 20);
  EXPECT_EQ(alive.mp, 2);
  EXPECT_EQ(out.mp, 50);
  EXPECT_EQ(out.down, 0) << "the knocked out are not touched";
  out.hp = 1;
  out.down = 1;
  RunPartyUpkeep(w());
  EXPECT_EQ(out.down, 0);
}

TEST_F(PartyUpkeepTest, LevelsRiseWithExperienceAndNeverFall) {
  Leader().level = 10;
  // 1200 reaches level 12 exactly and falls short of the 1300 for level 13. The maxima must follow
  // in the same run: 240 HP and 24 MP.
  Leader().exp = 1200;
  w().characters[41].level = 15;
  // 100 experience is worth only level 1, yet level 15 is kept.
  w().characters[41].exp = 100;
  RunPartyUpkeep(w());
  EXPECT_EQ(Leader().level, 12);
  EXPECT_EQ(Leader().maxHp, 4 * 12 * 5);
  EXPECT_EQ(Leader().maxMp, 12 * 8 / 4);
  EXPECT_EQ(w().characters[41].level, 15);
  w().characters[7].exp = 2'000'000'000;
  // A negative remainder is raised to 0, while the oversized total is cut to the cap.
  w().characters[7].expToNext = -5;
  RunPartyUpkeep(w());
  EXPECT_EQ(w().characters[7].exp, kMaxExperience);
  EXPECT_EQ(w().characters[7].expToNext, 0);
}

TEST_F(PartyUpkeepTest, LearningAppendsAtTheListsEndAndStopsAt120) {
  CharacterRecord& c = Leader();
  c.level = 99;
  // Every spell is within reach at level 99, so only the size limit can stop the learning.
  for (int k = 0; k < kLearnListLength; ++k) {
    c.learnLevel[k] = 1;
    c.learnMagic[k] = k + 1;
  }
  // A list shortened by a duplicate: the next spell goes right after its last entry.
  w().learnedMagic[40][0].magicId = 1;
  w().learnedMagic[40][1].magicId = 1;
  w().learnedMagicCount[40] = 2;
  // Learning resumes at spell 2. Removing the duplicate shortens the list to one entry, so spell 2
  // belongs at index 1; using the old count of 2 would leave a gap there.
  c.learnPos = 1;
  RunPartyUpkeep(w());
  for (int j = 0; j < 120; ++j) ASSERT_EQ(w().learnedMagic[40][j].magicId, j + 1) << j;
  EXPECT_EQ(w().learnedMagicCount[40], 120);
  EXPECT_EQ(w().learnedMagic[40][120].magicId, 0);
  // A second run on a full list must add nothing.
  RunPartyUpkeep(w());
  EXPECT_EQ(w().learnedMagicCount[40], 120);
}

}  // namespace
