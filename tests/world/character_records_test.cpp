// Character values, learning, LoadCharacterStats / UpdateCharacterStatsAndLearning.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/system.h"
#include "world/data/character_stats.h"
#include "world/data/derived_tables.h"
#include "game/game.h"
#include "world/map_scene_entity.h"
#include "owned_game.h"
#include "world_test_support.h"
#include "world/settings/settings_files.h"

namespace {

using world_test::TempDir;

// Builds a fresh world and fills its experience totals, so ExpToNextLevel has totals to subtract
// from. Each test takes its own world, so changes to items or characters can't leak into another
// test.
std::unique_ptr<MapSceneEntity> MakeWorld() {
  auto world = std::make_unique<MapSceneEntity>();
  WriteExperienceTables(*world);
  return world;
}

TEST(CharacterDerivation, WorkedExample) {
  auto world = MakeWorld();
  // Each piece of equipment adds a different power of ten, so a skipped or doubled slot shows up
  // in the digits of the result. Attack is 7 x 5 + 100 = 135; defence is 9 x 5 + 1 + 10 + 100 +
  // 1000 = 1156.
  world->items[1].power = 100;
  world->items[2].power = 1;
  world->items[3].power = 10;
  world->items[4].power = 100;
  world->items[5].power = 1000;
  CharacterRecord c;
  c.level = 5;
  c.growth[0] = 7;
  c.growth[1] = 5;
  c.growth[2] = 9;
  c.growth[3] = 13;
  c.weapon = 1;
  c.armour[0] = 2;
  c.armour[1] = 3;
  c.armour[2] = 4;
  c.armour[3] = 5;
  DeriveCharacterValues(c, world->items);
  EXPECT_EQ(c.scaledGrowth[0], 35);
  EXPECT_EQ(c.scaledGrowth[1], 25);
  EXPECT_EQ(c.scaledGrowth[2], 45);
  EXPECT_EQ(c.scaledGrowth[3], 65);
  EXPECT_EQ(c.maxHp, 180);
  EXPECT_EQ(c.maxEn, 11);
  EXPECT_EQ(c.maxMp, 16);
  EXPECT_EQ(c.attack, 135);
  EXPECT_EQ(c.defence, 1156);
  EXPECT_EQ(c.magicAttack, 65);
  EXPECT_EQ(c.magicDefence, 65);
}

TEST(CharacterDerivation, EmptySlotsAddItemZeroAndHugePowersDoNotOverflow) {
  auto world = MakeWorld();
  world->items[0].power = 3;
  // No equipment is set, so the weapon and all four armour slots hold index 0. Item 0 is looked up
  // like any other item and its power counts once for attack and four times for defence.
  CharacterRecord c;
  c.level = 2;
  c.growth[0] = 10;
  c.growth[2] = 10;
  DeriveCharacterValues(c, world->items);
  EXPECT_EQ(c.attack, 20 + 3);
  EXPECT_EQ(c.defence, 20 + 4 * 3);

  // Three slots of 2,000,000,000, plus item 0 in the fourth and 20 from growth, come to
  // 6,000,000,023. That doesn't fit in 32 bits, so defence must stop at the largest int instead of
  // wrapping to a wrong value.
  world->items[9].power = 2'000'000'000;
  c.armour[0] = c.armour[1] = c.armour[2] = 9;
  DeriveCharacterValues(c, world->items);
  EXPECT_EQ(c.defence, 2'147'483'647);
}

TEST(LearningPass, Character40AtLevel5) {
  auto world = MakeWorld();
  world->characters[40].level = 5;
  RunLearningPass(*world, 40);
  EXPECT_EQ(world->characters[40].learnPos, 3);
  EXPECT_EQ(world->learnedMagicCount[40], 3);
  EXPECT_EQ(world->scene.newMagicFlag[40], 1);
  // newMagicStart holds learnPos as it was before the pass: 0 here, and 3 after the second pass
  // below.
  EXPECT_EQ(world->scene.newMagicStart[40], 0);
  EXPECT_EQ(world->scene.newMagicCount[40], 3);
  const int ids[] = {1, 11, 2};
  for (int j = 0; j < 3; ++j) {
    EXPECT_EQ(world->scene.newMagicIds[40][j], ids[j]);
    EXPECT_EQ(world->learnedMagic[40][j].magicId, ids[j]);
  }
  // A second pass at the same level learns nothing and keeps the list of new magic.
  RunLearningPass(*world, 40);
  EXPECT_EQ(world->characters[40].learnPos, 3);
  EXPECT_EQ(world->learnedMagicCount[40], 3);
  EXPECT_EQ(world->scene.newMagicIds[40][0], 1);
  EXPECT_EQ(world->scene.newMagicStart[40], 3);
}

// learnPos counts entries taken from the character's learn list, while learnBase only moves where
// they are stored. The slot written is learnPos + learnBase, so the two entries learned here land
// in slots 4 and 5 and slot 0 stays empty.
TEST(LearningPass, Character44StopsAtTheEmptyEntryAndLearnBaseShiftsTheList) {
  auto world = MakeWorld();
  world->characters[44].level = 1;
  world->characters[44].learnBase = 4;
  RunLearningPass(*world, 44);
  EXPECT_EQ(world->characters[44].learnPos, 2);
  EXPECT_EQ(world->learnedMagic[44][4].magicId, 17);
  EXPECT_EQ(world->learnedMagic[44][5].magicId, 30);
  EXPECT_EQ(world->learnedMagic[44][0].magicId, 0);
}

TEST(LearningPass, NeverRunsPastTheListOrTheSavedEntries) {
  auto world = MakeWorld();
  CharacterRecord& c = world->characters[10];
  c.level = 99;
  for (int k = 0; k < kLearnListLength; ++k) {
    c.learnLevel[k] = 1;
    c.learnMagic[k] = 5;  // no terminating entry
  }
  RunLearningPass(*world, 10);
  EXPECT_EQ(c.learnPos, 120);
  EXPECT_EQ(world->learnedMagicCount[10], 120);
  // Slot 120 is still readable but must stay empty: the last slot a pass may fill is 119.
  EXPECT_EQ(world->learnedMagic[10][120].magicId, 0);

  // learnPos + learnBase of 120 or more: nothing happens. Negative values neither.
  for (const int base : {0, 100, -1}) {
    c.learnPos = base == 0 ? 120 : 30;
    c.learnBase = base;
    // The -7 is a marker no pass would store. If it survives, the pass returned before touching
    // the new magic fields. The sums tried are 120, 130 and 29; the last is in range, so it is
    // refused for the negative base alone.
    world->scene.newMagicStart[10] = -7;
    RunLearningPass(*world, 10);
    EXPECT_EQ(world->scene.newMagicStart[10], -7) << base;
  }
  // Writing starts at slot 10 + 100 = 110, leaving room for ten entries up to slot 119, so
  // learnPos moves from 10 to 20 although the list has more to give.
  c.learnPos = 10;
  c.learnBase = 100;
  RunLearningPass(*world, 10);
  EXPECT_EQ(c.learnPos, 20);  // the written entry stops at 119
}

TEST(ExpToNext, TopLevelNeedsNothing) {
  auto world = MakeWorld();
  CharacterRecord c;
  c.level = 98;
  c.exp = 600000;
  // The total for level 99 is 2 x (1 + 4 + ... + 98 x 98) = 637098, and the experience already
  // held is subtracted from it. Level 99 has no next total to look up, so the answer there is 0
  // whatever exp holds.
  EXPECT_EQ(ExpToNextLevel(*world, c), 637098 - 600000);
  c.level = 99;
  EXPECT_EQ(ExpToNextLevel(*world, c), 0);
  c.level = 1;
  c.exp = 0;
  EXPECT_EQ(ExpToNextLevel(*world, c), 2);
}

// "sys\stat0002.dat" with the given level, growth and equipment for every character.
std::vector<uint8_t> StatsFile(int level) {
  // The file is 48 records of 256 bytes, one per character. Bytes not written below stay zero, so
  // the armour slots all refer to item 0.
  std::vector<uint8_t> bytes(48 * 256, 0);
  auto put = [&](size_t at, int32_t v) {
    // Stores the value lowest byte first. The cast to unsigned keeps the shift well defined for
    // negative values too.
    for (size_t i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i));
  };
  for (size_t c = 0; c < 48; ++c) {
    const size_t base = 256 * c;
    put(base + 0, level);
    put(base + 4, 3);
    // Growth 7, 5, 9, 13 and weapon 1 repeat the WorkedExample values, so at level 5 a loaded
    // character must again reach maxHp 180 and attack 135.
    put(base + 8, 7);
    put(base + 12, 5);
    put(base + 16, 9);
    put(base + 20, 13);
    put(base + 24, 1);
    put(base + 44, 11);
    put(base + 48, 90);
    put(base + 52, 12);
    put(base + 56, 80);
    put(base + 60, 4);
  }
  return bytes;
}

class CharacterStatsLoadTest : public world_test::GameInTempDirTest {
 protected:
  void SetUp() override {
    GameInTempDirTest::SetUp();
    WriteExperienceTables(world());
    // Item 1 is the weapon in every StatsFile record; its power supplies the 100 in the expected
    // attack of 135.
    world().items[1].power = 100;
    world().NewGame();
  }
};

TEST_F(CharacterStatsLoadTest, FillsPointsClearsStatusesAndLearns) {
  dir_.Write("sys/stat0002.dat", StatsFile(5));
  CharacterRecord& c = world().characters[40];
  // Stale statuses and low hp are set first, so the checks below prove that loading resets them
  // and refills the points to their maximum.
  c.poison = 1;
  c.down = 1;
  c.hp = 3;
  ASSERT_TRUE(game_->LoadCharacterStats());
  EXPECT_TRUE(boxes().empty());
  EXPECT_EQ(c.level, 5);
  EXPECT_EQ(c.exp, 3);
  EXPECT_EQ(c.maxHp, 180);
  EXPECT_EQ(c.hp, 180);
  EXPECT_EQ(c.en, 11);
  EXPECT_EQ(c.mp, 16);
  EXPECT_EQ(c.attack, 135);
  EXPECT_EQ(c.poison, 0);
  EXPECT_EQ(c.down, 0);
  EXPECT_EQ(c.evasion, 11);
  EXPECT_EQ(c.hitRate, 90);
  EXPECT_EQ(c.magicEvasion, 12);
  EXPECT_EQ(c.magicAccuracy, 80);
  EXPECT_EQ(c.criticalRate, 4);
  EXPECT_EQ(c.expToNext, 110 - 3);  // expTotal[6] = 2 x (1 + 4 + 9 + 16 + 25)
  EXPECT_EQ(c.learnPos, 3);
  // Characters outside the party get their values but no expToNext and no learning.
  EXPECT_EQ(world().characters[0].expToNext, 0);
  EXPECT_EQ(world().characters[0].hp, 180);
  EXPECT_EQ(world().learnedMagicCount[0], 0);
}

// Unlike loading, an update recalculates the maximums but neither refills nor trims current
// points, and it leaves statuses alone. Dropping from level 5 to 1 lowers maxHp from 180 to 36
// while hp stays at 180.
TEST_F(CharacterStatsLoadTest, UpdateKeepsCurrentPointsAboveALoweredMaximum) {
  dir_.Write("sys/stat0002.dat", StatsFile(5));
  ASSERT_TRUE(game_->LoadCharacterStats());
  CharacterRecord& c = world().characters[41];
  c.level = 1;
  c.poison = 1;
  EXPECT_TRUE(game_->UpdateCharacterStatsAndLearning());
  EXPECT_EQ(c.maxHp, 36);
  EXPECT_EQ(c.hp, 180);
  EXPECT_EQ(c.poison, 1);
}

TEST_F(CharacterStatsLoadTest, MissingOrOutOfRangeFileKeepsTheCharacters) {
  struct Case {
    const char* label;
    std::vector<uint8_t> file;  // empty: no file at all
    const char16_t* text;
  };
  std::vector<uint8_t> level100 = StatsFile(5);
  // One bad record among the 48 is enough to reject the whole file; here it is character 3, one
  // level above the top level of 99.
  level100[256 * 3] = 100;
  std::vector<uint8_t> badWeapon = StatsFile(5);
  badWeapon[256 * 7 + 24] = 0x30;
  badWeapon[256 * 7 + 25] = 0x01;  // item 304
  std::vector<uint8_t> negativeGrowth = StatsFile(5);
  // Sets the highest byte of growth[0], turning 7 into 0xFF000007, which reads as -16777209.
  negativeGrowth[256 * 2 + 11] = 0xFF;
  const Case cases[] = {
      {"missing", {}, u" ファイルが見つかりません"},
      {"level 100", level100, u" データが正しくありません"},
      {"party at level 0", StatsFile(0), u" データが正しくありません"},
      {"weapon 304", badWeapon, u" データが正しくありません"},
      {"negative growth", negativeGrowth, u" データが正しくありません"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.label);
    // Clears the previous case's file so that a case without one really finds none. Removing a
    // file that doesn't exist is not an error here.
    std::filesystem::remove(dir_.path() / "sys/stat0002.dat");
    if (!test.file.empty()) dir_.Write("sys/stat0002.dat", test.file);
    // No test file contains level 77, so finding it afterwards shows that the failed load copied
    // nothing into the characters.
    world().characters[40].level = 77;
    host().ClearMessageBoxes();
    EXPECT_FALSE(game_->LoadCharacterStats());
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, dir_.GamePath() + u"sys\\stat0002.dat" + test.text);
    EXPECT_EQ(boxes()[0].title, u"Message");
    EXPECT_EQ(world().characters[40].level, 77);
  }
}

TEST_F(CharacterStatsLoadTest, AShortFileGivesZeroRecordsToTheCharactersItLacks) {
  std::vector<uint8_t> file = StatsFile(5);
  file.resize(41 * 256);  // characters 0..40 only: the rest of the party reads as level 0
  dir_.Write("sys/stat0002.dat", file);
  EXPECT_FALSE(game_->LoadCharacterStats());
  // Unused characters may be all zero.
  world().scene.partyMembers[1] = world().scene.partyMembers[2] = 40;
  world().scene.partyMembers[3] = world().scene.partyMembers[4] = 40;
  host().ClearMessageBoxes();
  EXPECT_TRUE(game_->LoadCharacterStats());
  EXPECT_EQ(world().characters[47].level, 0);
  EXPECT_EQ(world().characters[47].maxHp, 0);
}

}  // namespace
