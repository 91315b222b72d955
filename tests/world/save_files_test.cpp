// Save files: the byte layout against a golden file, round trips, corrupt files, failures.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "engine/system.h"
#include "platform/path.h"
#include "sample_data.h"
#include "world/load_file.h"
#include "world/map_scene_entity.h"
#include "world/settings/settings_files.h"
#include "world_test_support.h"

namespace {

using world_test::TempDir;

// Writers for the golden file, at the offsets of the format (independent of the game's).
void Put8(std::vector<uint8_t>& f, size_t at, uint32_t v) { f[at] = static_cast<uint8_t>(v); }
// Writes the low 32 bits, lowest byte first: 905 (0x389) becomes 89 03 00 00. The 64-bit parameter
// takes signed fields and unsigned play-time words alike, and -1 becomes four FF bytes.
void Put32(std::vector<uint8_t>& f, size_t at, int64_t v) {
  const auto u = static_cast<uint32_t>(v);
  for (size_t i = 0; i < 4; ++i) f[at + i] = static_cast<uint8_t>(u >> (8 * i));
}
// The inverse of Put32. The bytes are joined in an unsigned value, so the top byte is never
// shifted into a sign bit.
int32_t Get32(const std::vector<uint8_t>& f, size_t at) {
  uint32_t u = 0;
  for (size_t i = 0; i < 4; ++i) u |= static_cast<uint32_t>(f[at + i]) << (8 * i);
  return static_cast<int32_t>(u);
}

// Fills the live world with values that differ per character, slot and flag.
void FillWorld(MapSceneEntity& w, System& s) {
  // The values must also pass the checks of a load, since most tests read this world back: levels
  // run from 1 to 48, weapons from 0 to 47 and armour ids from 100 to 150.
  for (int c = 0; c < 48; ++c) {
    CharacterRecord& r = w.characters[c];
    r.level = 1 + c % 99;
    r.exp = 1000 + c;
    r.expToNext = 50 + c;
    r.hp = 300 + c;
    r.en = 20 + c;
    r.mp = 40 + c;
    for (int k = 0; k < 4; ++k) r.growth[k] = 5 + k + c;
    r.hitRate = 90;
    r.evasion = 10 + c % 3;
    r.magicAccuracy = 80;
    r.magicEvasion = 7;
    r.criticalRate = 3;
    r.poison = c % 2;
    r.paralysis = 0;
    r.sleep = 1;
    r.confusion = 0;
    r.stone = c % 3 == 0;
    r.silence = 0;
    // Only character 41 is down, so a flag stored in the wrong record shows up.
    r.down = c == 41;
    r.weapon = c;
    for (int k = 0; k < 4; ++k) r.armour[k] = 100 + k + c;
    r.backRow = c % 2;
    r.learnPos = c % 10;
    r.learnBase = 1;
    // Derived values are not saved.
    r.maxHp = 999;
    r.attack = 555;
    // Magic ids wrap at 121 and so stay within 0 to 120; a file holding 121 is refused.
    for (int j = 0; j < 120; ++j) w.learnedMagic[c][j].magicId = (c + j) % 121;
    w.learnedMagic[c][120].magicId = 77;  // beyond what a save keeps
    w.learnedMagicCount[c] = c % 121;
  }
  for (int e = 0; e < 303; ++e) {
    // Item ids wrap at 304 and stay within 0 to 303, the ids a load accepts.
    w.inventory[e].itemId = (e * 7) % 304;
    w.inventoryQuantity[e] = e % 99;
  }
  w.inventoryCount = 250;
  w.scene.currentMap = 905;
  // Positions are in pixels with 48 to a cell, so the file holds column 46 and row 57.
  w.objects[0].worldX = 46 * 48;
  w.objects[0].worldY = 57 * 48;
  // Member 44 stands before 43, so a party stored in id order instead of party order would be
  // noticed.
  const int party[5] = {40, 41, 42, 44, 43};
  for (int i = 0; i < 5; ++i) w.scene.partyMembers[i] = party[i];
  for (int c = 0; c < 48; ++c) w.scene.absent[c] = c >= 43 ? 1 : 0;
  w.scene.gold = 123456;
  // Four different bytes make a wrong byte order visible.
  s.playFramesLow = 0x01020304;
  s.playFramesHigh = 0x00000005;
  // Flags 0 to 33 are negative (flag 0 is -100, flag 33 is -1), so the sign has to survive the
  // file too.
  for (int k = 0; k < 2048; ++k) w.scene.eventFlags[k] = k * 3 - 100;
}

// The file FillWorld's world must give, built from the format's offsets.
std::vector<uint8_t> GoldenFile(const MapSceneEntity& w, const System& s) {
  // Every byte not written below is expected to be zero, including the gaps between records and
  // the tail.
  std::vector<uint8_t> f(65536, 0);
  for (size_t c = 0; c < 48; ++c) {
    const CharacterRecord& r = w.characters[c];
    // Each character takes 608 bytes, of which the fields fill the first 550; 48 of them end at
    // 29,184, where the inventory begins.
    const size_t b = 608 * c;
    Put8(f, b + 0, static_cast<uint32_t>(r.level));
    Put32(f, b + 1, r.exp);
    Put32(f, b + 5, r.expToNext);
    Put32(f, b + 9, r.hp);
    Put32(f, b + 13, r.en);
    Put32(f, b + 17, r.mp);
    for (size_t k = 0; k < 4; ++k) Put8(f, b + 21 + k, static_cast<uint32_t>(r.growth[k]));
    Put8(f, b + 25, static_cast<uint32_t>(r.hitRate));
    Put8(f, b + 26, static_cast<uint32_t>(r.evasion));
    Put8(f, b + 27, static_cast<uint32_t>(r.magicAccuracy));
    Put8(f, b + 28, static_cast<uint32_t>(r.magicEvasion));
    Put8(f, b + 29, static_cast<uint32_t>(r.criticalRate));
    // The seven states take one byte each, at 30 to 36, in exactly this order.
    const int status[7] = {r.poison, r.paralysis, r.sleep, r.confusion, r.stone, r.silence, r.down};
    for (size_t k = 0; k < 7; ++k) Put8(f, b + 30 + k, static_cast<uint32_t>(status[k]));
    // The fields are packed without alignment, so 32-bit values may start at odd offsets.
    Put32(f, b + 37, r.weapon);
    for (size_t k = 0; k < 4; ++k) Put32(f, b + 41 + 4 * k, r.armour[k]);
    Put8(f, b + 57, static_cast<uint32_t>(r.backRow));
    Put32(f, b + 58, r.learnPos);
    Put32(f, b + 62, r.learnBase);
    Put32(f, b + 66, w.learnedMagicCount[c]);
    for (size_t j = 0; j < 120; ++j) Put32(f, b + 70 + 4 * j, w.learnedMagic[c][j].magicId);
  }
  for (size_t e = 0; e < 303; ++e) {
    // The 303 item ids end at 30,396, where the quantities begin with one byte each; those end at
    // 30,699, where the count stands.
    Put32(f, 29184 + 4 * e, w.inventory[e].itemId);
    Put8(f, 30396 + e, static_cast<uint32_t>(w.inventoryQuantity[e]));
  }
  Put32(f, 30699, w.inventoryCount);
  Put32(f, 30703, w.scene.currentMap);
  Put32(f, 30707, w.objects[0].worldX / 48);
  Put32(f, 30711, w.objects[0].worldY / 48);
  for (size_t i = 0; i < 5; ++i) Put8(f, 30715 + i, static_cast<uint32_t>(w.scene.partyMembers[i]));
  for (size_t c = 0; c < 48; ++c) Put8(f, 30720 + c, static_cast<uint32_t>(w.scene.absent[c]));
  Put32(f, 30768, w.scene.gold);
  Put32(f, 30772, s.playFramesLow);
  // This field covers bytes 30,776 to 30,779, but flag 0 starts at 30,779. The flags must
  // therefore be written afterwards, so that flag 0's low byte replaces the top byte of the play
  // time.
  Put32(f, 30776, s.playFramesHigh);
  // 2,048 flags of 4 bytes end at 38,971; the rest of the 65,536 bytes stays zero.
  for (size_t k = 0; k < 2048; ++k) Put32(f, 30779 + 4 * k, w.scene.eventFlags[k]);
  return f;
}

// Gives each test its own temporary folder, a filled world and a System. The base fixture supplies
// the host whose message boxes the tests count through boxes().
class SaveFileTest : public world_test::HeadlessHostFixture {
 protected:
  void SetUp() override {
    HeadlessHostFixture::SetUp();
    world_ = std::make_unique<MapSceneEntity>();
    system_ = std::make_unique<System>();
    FillWorld(*world_, *system_);
  }
  // Each call makes a new loader over the same world and system, so whatever must last from one
  // call to the next, such as the mark of a damaged slot, has to live in the world.
  CLoadFile Files() { return CLoadFile(system_.get(), world_.get()); }
  std::u16string SavePath(int number) const {
    // The number is added to the character '0', so it must be a single digit; from 10 on the name
    // would no longer agree with SaveName.
    return dir_.GamePath() + u"save000" + static_cast<char16_t>(u'0' + number) + u".dat";
  }
  std::string SaveName(int number) const { return "save000" + std::to_string(number) + ".dat"; }
  // A fresh world that applies slot `slot` after reading file `number`.
  std::unique_ptr<MapSceneEntity> LoadInto(int number, int slot, System& system) {
    // The checks are EXPECT and not ASSERT because a function that returns a value cannot use
    // ASSERT. The play time goes to the caller's System, not into the returned world.
    auto fresh = std::make_unique<MapSceneEntity>();
    CLoadFile files(&system, fresh.get());
    EXPECT_TRUE(files.LoadSaveFile(SavePath(number), slot));
    EXPECT_TRUE(files.ApplySaveSlot(slot));
    return fresh;
  }

  TempDir dir_;
  std::unique_ptr<MapSceneEntity> world_;
  std::unique_ptr<System> system_;
};

TEST_F(SaveFileTest, SavedFileMatchesTheGoldenLayoutByteForByte) {
  ASSERT_TRUE(Files().SaveGame(SavePath(1), 0));
  EXPECT_TRUE(boxes().empty());
  const std::vector<uint8_t> written = dir_.Read(SaveName(1));
  const std::vector<uint8_t> golden = GoldenFile(*world_, *system_);
  ASSERT_EQ(written.size(), 65536u);
  // ASSERT stops at the first wrong byte, where EXPECT could print thousands of lines after one
  // shifted field.
  for (size_t i = 0; i < golden.size(); ++i) {
    ASSERT_EQ(written[i], golden[i]) << "first difference at byte " << i;
  }
  // A temporary file beside the save must be gone once the save has succeeded.
  EXPECT_FALSE(std::filesystem::exists(dir_.path() / (SaveName(1) + ".tmp")));
}

TEST_F(SaveFileTest, RoundTripRestoresTheSavedFields) {
  // The low byte of this flag is 0x44, which turns up again in the play time checked at the end.
  world_->scene.eventFlags[0] = 0x11223344;
  // The file number, the slot that saves and the slot that loads are independent: file 2 is
  // written from slot 1 and read into slot 5.
  ASSERT_TRUE(Files().SaveGame(SavePath(2), 1));
  System loadedSystem;
  auto loaded = LoadInto(2, 5, loadedSystem);
  for (int c = 0; c < 48; ++c) {
    SCOPED_TRACE(c);
    const CharacterRecord& a = world_->characters[c];
    const CharacterRecord& b = loaded->characters[c];
    EXPECT_EQ(b.level, a.level);
    EXPECT_EQ(b.exp, a.exp);
    EXPECT_EQ(b.expToNext, a.expToNext);
    EXPECT_EQ(b.hp, a.hp);
    EXPECT_EQ(b.growth[3], a.growth[3]);
    EXPECT_EQ(b.evasion, a.evasion);
    EXPECT_EQ(b.poison, a.poison);
    EXPECT_EQ(b.stone, a.stone);
    EXPECT_EQ(b.down, a.down);
    EXPECT_EQ(b.weapon, a.weapon);
    EXPECT_EQ(b.armour[3], a.armour[3]);
    EXPECT_EQ(b.backRow, a.backRow);
    EXPECT_EQ(b.learnPos, a.learnPos);
    EXPECT_EQ(b.learnBase, a.learnBase);
    EXPECT_EQ(loaded->learnedMagicCount[c], world_->learnedMagicCount[c]);
    EXPECT_EQ(loaded->learnedMagic[c][119].magicId, world_->learnedMagic[c][119].magicId);
    // Entry 119 is the last one a save keeps; the 77 that FillWorld put into entry 120 must not
    // come back.
    EXPECT_EQ(loaded->learnedMagic[c][120].magicId, 0);
    EXPECT_EQ(b.maxHp, 0);  // derived values are rebuilt by the title, not loaded
    // The built-in learn lists stay.
    EXPECT_EQ(b.learnMagic[0], a.learnMagic[0]);
  }
  // Slot 302 is the last inventory slot in the file.
  EXPECT_EQ(loaded->inventory[302].itemId, world_->inventory[302].itemId);
  EXPECT_EQ(loaded->inventoryQuantity[98], 98);
  EXPECT_EQ(loaded->inventoryCount, 250);
  EXPECT_EQ(loaded->scene.currentMap, 905);
  EXPECT_EQ(loaded->objects[0].worldX, 2208);
  EXPECT_EQ(loaded->objects[0].worldY, 2736);
  EXPECT_EQ(loaded->scene.partyMembers[3], 44);
  EXPECT_EQ(loaded->scene.absent[43], 1);
  EXPECT_EQ(loaded->scene.gold, 123456);
  EXPECT_EQ(loadedSystem.playFramesLow, 0x01020304u);
  EXPECT_EQ(loaded->scene.eventFlags[0], 0x11223344);
  EXPECT_EQ(loaded->scene.eventFlags[2047], 2047 * 3 - 100);
  // The stored file carries flag 0's low byte where the play time's top byte would be.
  EXPECT_EQ(loadedSystem.playFramesHigh, 0x44000005u);
  // The image of the saving slot holds what was written.
  EXPECT_EQ(world_->saveImages[1].gold, 123456);
}

TEST_F(SaveFileTest, PlayTimeTopByteSharesItsByteWithFlagZero) {
  // Four different bytes show which one is lost: DD, CC and BB are stored, AA gives way to flag
  // 0's low byte, and the value loads as 0x00BBCCDD.
  system_->playFramesHigh = 0xAABBCCDD;
  world_->scene.eventFlags[0] = 0;
  ASSERT_TRUE(Files().SaveGame(SavePath(3), 0));
  const std::vector<uint8_t> file = dir_.Read(SaveName(3));
  EXPECT_EQ(file[30776], 0xDD);
  EXPECT_EQ(file[30777], 0xCC);
  EXPECT_EQ(file[30778], 0xBB);
  EXPECT_EQ(file[30779], 0x00);
  System loadedSystem;
  LoadInto(3, 0, loadedSystem);
  EXPECT_EQ(loadedSystem.playFramesHigh, 0x00BBCCDDu);
}

TEST_F(SaveFileTest, ByteFieldsQuantitiesCountsAndPositions) {
  world_->characters[3].growth[0] = 300;      // a byte field keeps its low 8 bits
  world_->inventoryQuantity[0] = 300;         // a quantity is kept as 255 at most
  world_->inventoryQuantity[1] = -4;
  world_->inventoryCount = 400;               // more slots in use than a file keeps
  world_->inventory[303].itemId = 9;
  world_->learnedMagicCount[5] = 130;
  world_->objects[0].worldX = 2210;           // not on a cell boundary
  world_->objects[0].worldY = 2783;
  ASSERT_TRUE(Files().SaveGame(SavePath(4), 0));
  System loadedSystem;
  auto loaded = LoadInto(4, 0, loadedSystem);
  // 300 is 0x12C, and its low byte 0x2C is 44.
  EXPECT_EQ(loaded->characters[3].growth[0], 44);
  // Quantities are limited to 0 to 255 and not cut to their low byte: 300 becomes 255 and -4
  // becomes 0.
  EXPECT_EQ(loaded->inventoryQuantity[0], 255);
  EXPECT_EQ(loaded->inventoryQuantity[1], 0);
  // The save lowers the counts to what the file holds, 303 items and 120 spells. Without that the
  // load would refuse the slot, as it does for a count of 304 or 121.
  EXPECT_EQ(loaded->inventoryCount, 303);
  EXPECT_EQ(loaded->inventory[303].itemId, 0);
  EXPECT_EQ(loaded->learnedMagicCount[5], 120);
  // Positions are rounded down to their cell: 2210 / 48 gives 46, and 2783, one pixel short of row
  // 58, still gives 57.
  EXPECT_EQ(loaded->objects[0].worldX, 2208);
  EXPECT_EQ(loaded->objects[0].worldY, 2736);
}

// Bytes 38,971 on are zero in every save: a file that ends among them has lost nothing.
TEST_F(SaveFileTest, AFileEndingInTheZeroTailReadsWithZerosAndAnExistingFileIsReplacedWhole) {
  ASSERT_TRUE(Files().SaveGame(SavePath(5), 0));
  const std::vector<uint8_t> whole = dir_.Read(SaveName(5));
  // 38,971 is the shortest length that still holds every flag; one byte less counts as damage in
  // the corruption test.
  for (const size_t length : {size_t{38971}, size_t{50000}}) {
    SCOPED_TRACE(length);
    std::vector<uint8_t> file = whole;
    file.resize(length);
    dir_.Write(SaveName(5), file);
    System loadedSystem;
    auto loaded = LoadInto(5, 0, loadedSystem);
    EXPECT_EQ(loaded->scene.eventFlags[9], 9 * 3 - 100);
    EXPECT_EQ(loaded->scene.eventFlags[2047], 2047 * 3 - 100);
    EXPECT_EQ(loaded->saveImages[0].unusable, 0);
  }
  EXPECT_TRUE(boxes().empty());

  // The old file is longer than a save, so comparing the whole contents also proves that none of
  // its tail is left.
  dir_.Write(SaveName(6), std::vector<uint8_t>(70000, 0xEE));
  ASSERT_TRUE(Files().SaveGame(SavePath(6), 0));
  EXPECT_EQ(dir_.Read(SaveName(6)), GoldenFile(*world_, *system_));
}

// Files of this process can grow no larger than `bytes` while it lives; a write past it
// fails (with the signal it would raise ignored).
class FileSizeLimit {
 public:
  // Only the soft limit is lowered. The hard limit stays, because an ordinary process could not
  // raise it again in the destructor.
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    // The signal must be ignored before the limit applies: by default SIGXFSZ ends the process,
    // and the write would never get to return its error.
    previousSignal_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  // Undone in reverse order, so the signal stays ignored until the old limit is back.
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previousSignal_);
  }
  // A copy would restore the limit and the signal a second time, perhaps while the first object
  // still needs them.
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved_{};
  void (*previousSignal_)(int) = nullptr;
};

TEST_F(SaveFileTest, AFailedWriteIsReportedAndTheOldSaveSurvives) {
  const std::vector<uint8_t> old(65536, 0x5A);
  dir_.Write(SaveName(7), old);
  world_->saveImages[2].gold = 42;
  // The disk takes no more than 1,000 bytes (as when it is full).
  {
    // The inner scope ends the limit before the checks below run.
    const FileSizeLimit full(1000);
    EXPECT_FALSE(Files().SaveGame(SavePath(7), 2));
  }
  // A failed save must clean up after itself, leaving no temporary file in the folder.
  for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) {
    EXPECT_EQ(entry.path().string().find(".tmp"), std::string::npos) << entry.path();
  }
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].text, SavePath(7) + u" 書き込めません。");
  EXPECT_EQ(boxes()[0].title, u"Message");
  EXPECT_EQ(dir_.Read(SaveName(7)), old);
  // The slot's image still holds the marker 42 and not the world's 123,456, so it changes only
  // when the file has been written.
  EXPECT_EQ(world_->saveImages[2].gold, 42);
  // A folder that does not exist.
  EXPECT_FALSE(Files().SaveGame(dir_.GamePath() + u"missing\\save0001.dat", 2));
  // Boxes add up over the test: one for the full disk, one for the missing folder.
  EXPECT_EQ(boxes().size(), 2u);
}

TEST_F(SaveFileTest, AMissingFileIsReportedAtStartUp) {
  // A marker that shows whether a failed load touches the slot's image.
  world_->saveImages[0].gold = 8;
  EXPECT_FALSE(Files().LoadSaveFile(SavePath(8), 0));
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].text, SavePath(8) + u" ファイルが見つかりません");
  EXPECT_EQ(world_->saveImages[0].gold, 8);
  EXPECT_FALSE(Files().FileExists(SavePath(8)));
  EXPECT_FALSE(Files().LoadSaveFile(SavePath(8), 16));
  EXPECT_FALSE(Files().ApplySaveSlot(-1));
}

TEST_F(SaveFileTest, CorruptFilesMakeOnlyTheirSlotUnusable) {
  ASSERT_TRUE(Files().SaveGame(SavePath(1), 0));
  const std::vector<uint8_t> good = dir_.Read(SaveName(1));
  struct Corruption {
    const char* label;
    size_t at;  // 32-bit field, or byte when `byte` is set; the length of a truncated file
    int64_t value;
    bool byte;
  };
  // Each row spoils one field of a good file. Many values lie just past a limit, such as weapon
  // 304, magic 121 or level 100, so moving a limit by one makes a case fail.
  const Corruption cases[] = {
      {"weapon id 304", 608 * 2 + 37, 304, false},
      {"armour id -1", 608 * 2 + 41, -1, false},
      {"magic id 121", 608 * 40 + 70, 121, false},
      {"magic count 121", 608 * 40 + 66, 121, false},
      {"negative magic count", 608 * 40 + 66, -5, false},
      {"learn position 121", 608 * 41 + 58, 121, false},
      {"learn base -3", 608 * 41 + 62, -3, false},
      {"level 100", 608 * 9, 100, true},
      {"party member at level 0", 608 * 42, 0, true},
      {"inventory item 400", 29184 + 4 * 17, 400, false},
      {"negative inventory count", 30699, -1, false},
      {"inventory count 304", 30699, 304, false},
      {"party id 200", 30715 + 2, 200, true},
      {"party id 48", 30715, 48, true},
      {"map 1000", 30703, 1000, false},
      {"map 918", 30703, 918, false},
      {"map 0", 30703, 0, false},
      {"column -1", 30707, -1, false},
      {"row 2^31 - 1", 30711, 0x7FFFFFFF, false},
      {"negative gold", 30768, -10, false},
      // Cut short before the end of the flags: story flags (or more) are lost.
      {"truncated", 100, 0, false},
      {"truncated", 30780, 0, false},
      {"truncated", 31000, 0, false},
      {"truncated", 38970, 0, false},
  };
  for (const Corruption& c : cases) {
    SCOPED_TRACE(std::string(c.label) + " at " + std::to_string(c.at));
    // Each case starts from a copy of the good file, so only one fault is present at a time.
    std::vector<uint8_t> bad = good;
    // The view compares the text; comparing the bare pointers would compare addresses.
    if (std::string_view(c.label) == "truncated") {
      bad.resize(c.at);
    } else if (c.byte) {
      Put8(bad, c.at, static_cast<uint32_t>(c.value));
    } else {
      Put32(bad, c.at, c.value);
    }
    dir_.Write(SaveName(2), bad);
    // A new world carries no damage mark from the case before, which would keep the message from
    // appearing.
    auto fresh = std::make_unique<MapSceneEntity>();
    System system;
    CLoadFile files(&system, fresh.get());
    host().ClearMessageBoxes();
    EXPECT_TRUE(files.LoadSaveFile(SavePath(1), 0));
    // A damaged file still returns true, unlike a missing one; the damage shows in the message and
    // in the slot's mark.
    EXPECT_TRUE(files.LoadSaveFile(SavePath(2), 1));
    EXPECT_TRUE(files.LoadSaveFile(SavePath(2), 1));  // read again by the slot list
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, SavePath(2) + u" セーブデータが壊れています");
    EXPECT_EQ(fresh->saveImages[1].unusable, 1);
    EXPECT_FALSE(files.ApplySaveSlot(1));
    // The refused slot must leave the live world untouched: the good file would have given gold
    // 123,456 and weapon 2 for character 2.
    EXPECT_EQ(fresh->scene.gold, 0);
    EXPECT_EQ(fresh->characters[2].weapon, 0);
    // Slot 0 came from the good file and still applies, although its neighbour is damaged.
    EXPECT_TRUE(files.ApplySaveSlot(0));
    EXPECT_EQ(fresh->scene.gold, 123456);
  }
  // A mended file makes the slot usable again.
  dir_.Write(SaveName(2), good);
  auto fresh = std::make_unique<MapSceneEntity>();
  System system;
  CLoadFile files(&system, fresh.get());
  EXPECT_TRUE(files.LoadSaveFile(SavePath(2), 1));
  EXPECT_EQ(fresh->saveImages[1].unusable, 0);
  EXPECT_TRUE(files.ApplySaveSlot(1));
  // Confirms that offset 30,768 really is the gold, the field the negative gold case overwrites.
  EXPECT_EQ(Get32(good, 30768), 123456);
}

// A damaged file is said once: the images empty with a new game or a world reset, the mark
// of the damaged slot stays, and only a file written good again is read afresh.
TEST_F(SaveFileTest, ADamagedFileIsReportedOnceAcrossNewGamesAndResets) {
  dir_.Write(SaveName(3), std::vector<uint8_t>(65536, 0));  // map 0, a party at level 0
  EXPECT_TRUE(Files().LoadSaveFile(SavePath(3), 2));
  ASSERT_EQ(boxes().size(), 1u);
  world_->NewGame();
  EXPECT_TRUE(Files().LoadSaveFile(SavePath(3), 2));
  world_->Reset();
  EXPECT_TRUE(Files().LoadSaveFile(SavePath(3), 2));
  // Three loads of the same damaged file, with a new game and a reset between them, still give a
  // single message.
  EXPECT_EQ(boxes().size(), 1u);
  EXPECT_FALSE(Files().ApplySaveSlot(2));

  FillWorld(*world_, *system_);
  // A successful save clears the slot's mark by itself: the slot applies at once, without a load
  // in between.
  ASSERT_TRUE(Files().SaveGame(SavePath(3), 2));
  EXPECT_TRUE(Files().ApplySaveSlot(2));
  dir_.Write(SaveName(3), std::vector<uint8_t>(65536, 0));
  EXPECT_TRUE(Files().LoadSaveFile(SavePath(3), 2));
  // Damage that follows a good save is new damage, so it is reported again.
  EXPECT_EQ(boxes().size(), 2u);
}

// A saved cell off its map (whose size its map file gives) is damage like any other: the
// player would stand outside the map where no key moves him. The map's last cell is on it.
TEST_F(SaveFileTest, ASavedCellOffItsMapMakesTheSlotUnusable) {
  const auto data = world_test::FindSampleData();
  if (!data) GTEST_SKIP() << "no sample data yet (build the tesvi_data target first)";
  SetBufferText(system_->dataDir, platform::FromUtf8(data->string() + "/"));
  // Starts as zeros, so if the map file cannot be read, the size checks below stop the test.
  std::vector<uint8_t> header(20, 0);
  {
    std::ifstream map(*data / "map" / "m901.dat", std::ios::binary);
    map.read(reinterpret_cast<char*>(header.data()), 20);
  }
  // The map header holds the width at byte 8 and the height at byte 12, both 32-bit with the
  // lowest byte first.
  const int width = Get32(header, 8), height = Get32(header, 12);
  ASSERT_GT(width, 0);
  ASSERT_GT(height, 0);
  struct Case {
    int column, row;
    bool usable;
  };
  // Cells count from 0, so the last one is width - 1, height - 1; a column equal to the width or a
  // row equal to the height is the first one outside.
  const Case cases[] = {{width - 1, height - 1, true}, {width, 0, false}, {0, height, false}, {9999, 57, false}};
  ASSERT_TRUE(Files().SaveGame(SavePath(4), 0));
  std::vector<uint8_t> file = dir_.Read(SaveName(4));
  // The saved map must be 901, because the limits in the cases were read from that map's file.
  Put32(file, 30703, 901);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "cell " << c.column << ", " << c.row);
    host().ClearMessageBoxes();
    // Clears the mark left by the case before; with it still set, the next damaged file would
    // bring no message and the box count would be 0.
    world_->saveImages[0] = SaveImage{};
    Put32(file, 30707, c.column);
    Put32(file, 30711, c.row);
    dir_.Write(SaveName(4), file);
    EXPECT_TRUE(Files().LoadSaveFile(SavePath(4), 0));
    EXPECT_EQ(world_->saveImages[0].unusable == 0, c.usable);
    EXPECT_EQ(Files().ApplySaveSlot(0), c.usable);
    ASSERT_EQ(boxes().size(), c.usable ? 0u : 1u);
    if (!c.usable) {
      EXPECT_EQ(boxes()[0].text, SavePath(4) + u" セーブデータが壊れています");
    }
  }
}

}  // namespace
