// The data load's file readers and Game::LoadGameData over small data folders.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/system.h"
#include "world/data/record_decoders.h"
#include "game/game.h"
#include "world/load_file.h"
#include "world/map_scene_entity.h"
#include "owned_game.h"
#include "world_test_support.h"
#include "world/settings/settings_files.h"

namespace {

using world_test::TempDir;
using world_test::Utf16;

// Builds a fixed-width list: each row is exactly 16 code units, filled up with NULs, plus CR LF,
// so row r starts at unit 18 * r. Rows past the given names come out as 16 NULs, which keeps the
// row count right however few names are passed. A name longer than 16 units would be cut.
std::u16string FileNameLines(const std::vector<std::u16string>& names, int rows) {
  std::u16string text;
  for (int r = 0; r < rows; ++r) {
    std::u16string line = r < static_cast<int>(names.size()) ? names[r] : u"";
    line.resize(16, u'\0');
    text += line;
    text += u"\r\n";
  }
  return text;
}

// Writes lines of varying length numbered from 1, so the number in a stored name tells which line
// of the file it came from. The load test uses this to see whether a table starts at row 0 or row
// 1.
std::u16string NameLines(std::u16string_view stem, int count) {
  std::u16string text;
  for (int i = 1; i <= count; ++i) {
    text += stem;
    text += platform::FromUtf8(std::to_string(i));
    text += u"\r\n";
  }
  return text;
}

// The "##" stands once, directly before the first entry. Each entry is six lines, "h" with the
// entry number and then five fixed lines, so a reader that splits at the wrong line yields a row
// that does not begin with its own number.
std::u16string TextEntries(int count) {
  std::u16string text = u"##";
  for (int i = 0; i < count; ++i) {
    text += u'h';
    text += platform::FromUtf8(std::to_string(i));
    text += u"\r\n";
    for (int l = 0; l < 5; ++l) text += u"line\r\n";
  }
  return text;
}

// Holds 304 records of 256 bytes, ids 0 to 303, all zero except item 7. The values stay below 256,
// so setting the lowest byte is enough: in little-endian order, 100 at offset 80 reads as 100.
std::vector<uint8_t> ItemFile() {
  std::vector<uint8_t> bytes(304 * 256, 0);
  // Item 7: a weapon with power 100, price 250, not for character 41.
  const size_t base = 7 * 256;
  bytes[base + 64] = 1;
  bytes[base + 65] = 14;
  bytes[base + 66] = 48;
  bytes[base + 68] = 3;
  bytes[base + 73] = 1;
  bytes[base + 80] = 100;
  bytes[base + 84] = 250;
  // The equip flags take one byte per character from offset 96, so character 41 has offset 137 of
  // the record. Character 40 stays 0, and the load test checks both neighbours to catch a shift by
  // one.
  bytes[base + 96 + 41] = 1;
  return bytes;
}

// The texture steps load the named slots: every row names the empty texture.
std::vector<std::u16string> TextureList(int rows) {
  return std::vector<std::u16string>(static_cast<size_t>(rows), u"null0000.png");
}

// A complete small data folder: every file the data load reads (sound off).
void WriteDataFolder(const TempDir& dir) {
  dir.Write("sys/item0003.dat", ItemFile());
  std::vector<uint8_t> magic(121 * 256, 0);
  magic[5 * 256 + 64] = 2;
  magic[5 * 256 + 68] = 12;
  dir.Write("sys/magi0001.dat", magic);
  dir.Write("sys/item0001.txt", Utf16(TextEntries(305)));
  dir.Write("sys/magi0001.txt", Utf16(TextEntries(122)));
  // Far fewer entries than the talk table has rows. The load must accept this and leave the rows
  // from 20 on empty.
  dir.Write("scn/talk0000.txt", Utf16(TextEntries(20)));
  dir.Write("grp/grp_0003.txt", Utf16(FileNameLines(TextureList(160), 160)));
  dir.Write("scn/scn000_1.txt", Utf16(FileNameLines(TextureList(24), 24)));
  dir.Write("scn/scn000_2.txt", Utf16(FileNameLines(TextureList(360), 360)));
  dir.Write("sys/item0000.txt", Utf16(NameLines(u"item", 303)));
  dir.Write("sys/magi0000.txt", Utf16(NameLines(u"magic", 120)));
  dir.Write("sys/mons0000.txt", Utf16(NameLines(u"mon", 351)));
  dir.Write("sys/sys_0000.txt", Utf16(NameLines(u"word", 119)));
  dir.Write("sys/name0003.txt", Utf16(NameLines(u"pc", 48)));
}

class DataLoadTest : public world_test::GameInTempDirTest {
 protected:
  // The base SetUp has to run first, because game_ is used right after it. Sound is off since the
  // test folder has no sound list, and a load with sound on fails without one.
  void SetUp() override {
    GameInTempDirTest::SetUp();
    game_->system->soundMode = SOUND_NONE;
  }
};

TEST_F(DataLoadTest, LoadsEveryTableOfASmallDataFolder) {
  WriteDataFolder(dir_);
  ASSERT_TRUE(game_->LoadGameData());
  EXPECT_TRUE(boxes().empty());
  const MapSceneEntity& w = world();
  EXPECT_EQ(w.items[7].id, 7);
  EXPECT_EQ(w.items[7].effectType, 14);
  EXPECT_EQ(w.items[7].poseClass, 48);
  EXPECT_EQ(w.items[7].attackCode, 3);
  EXPECT_EQ(w.items[7].power, 100);
  EXPECT_EQ(w.items[7].price, 250);
  EXPECT_EQ(w.items[7].cannotEquip[41], 1);
  EXPECT_EQ(w.items[7].cannotEquip[40], 0);
  // Record 303 is all zeros in the file, so this id can only come from the record's position, not
  // from its bytes.
  EXPECT_EQ(w.items[303].id, 303);
  EXPECT_EQ(w.magic[5].targetKind, 2);
  EXPECT_EQ(w.magic[5].mpCost, 12);
  EXPECT_EQ(w.magic[120].id, 120);
  EXPECT_EQ(w.itemNames.Row(1), u"item1");
  EXPECT_EQ(w.itemNames.Row(303), u"item303");
  EXPECT_EQ(w.itemNames.Row(0), u"");
  EXPECT_EQ(w.magicNames.Row(120), u"magic120");
  EXPECT_EQ(w.monsterNames.Row(351), u"mon351");
  EXPECT_EQ(w.systemWords.Row(119), u"word119");
  EXPECT_EQ(w.characterNames.Row(0), u"pc1");
  EXPECT_EQ(w.characterNames.Row(47), u"pc48");
  EXPECT_EQ(std::u16string(w.itemDescriptions[0].text, 4), u"h0\r\n");
  EXPECT_EQ(std::u16string(w.magicDescriptions[121].text, 6), u"h121\r\n");
  EXPECT_EQ(std::u16string(w.talkTexts[19].text, 5), u"h19\r\n");
  EXPECT_EQ(w.talkTexts[20].text[0], u'\0');
  EXPECT_EQ(w.textureNames[159].Name(), u"null0000.png");
  EXPECT_EQ(w.mapTextureNames[23].Name(), u"null0000.png");
  EXPECT_EQ(w.commonTextureNames[359].Name(), u"null0000.png");
  // One row number runs through three tables: 0 to 159 in textureNames, 160 to 183 in
  // mapTextureNames and 184 to 543 in commonTextureNames. Row 543 is therefore common row 543 -
  // 184 = 359, and 544 is past the end and gives null.
  EXPECT_EQ(world().TextureNameRow(543), &w.commonTextureNames[359]);
  EXPECT_EQ(world().TextureNameRow(160), &w.mapTextureNames[0]);
  EXPECT_EQ(world().TextureNameRow(544), nullptr);
  // This matches 2 * n * n for level n: 2 * 99 * 99 = 19602. The total on the next line is the sum
  // of the same formula over levels 1 to 98.
  EXPECT_EQ(w.expPerLevel[99], 19602);
  EXPECT_EQ(w.expTotal[99], 637098);
  EXPECT_EQ(w.monsterStats[50].attack, 336);
  EXPECT_EQ(w.glyphCodes[0], u' ');
}

TEST_F(DataLoadTest, DerivedTables) {
  WriteDataFolder(dir_);
  ASSERT_TRUE(game_->LoadGameData());
  const MapSceneEntity& w = world();
  EXPECT_DOUBLE_EQ(w.cosTable[0], 1.0);
  // The tables divide a full turn into 256 steps, so 64 is a quarter turn and 32 is 45 degrees. A
  // tolerance is needed here because a quarter turn has no exact double value, and its cosine
  // comes out tiny rather than zero.
  EXPECT_NEAR(w.cosTable[64], 0.0, 1e-15);
  EXPECT_DOUBLE_EQ(w.cosTable[128], -1.0);
  EXPECT_DOUBLE_EQ(w.sinTable[64], 1.0);
  EXPECT_NEAR(w.sinTable[32], 0.70710678118654752, 1e-15);
  EXPECT_EQ(w.expTotal[0], 0);
  EXPECT_EQ(w.expTotal[1], 0);
  // The total for a level adds up the steps below it: 2 * 1 * 1 = 2 for level 2, and 2 + 8 = 10
  // for level 3.
  EXPECT_EQ(w.expTotal[2], 2);
  EXPECT_EQ(w.expTotal[3], 10);
  // Glyph n of the atlas, at the start of each of the seven ranges and after the last.
  const struct {
    // The ranges follow each other without gaps in n. The first has 96 codes, U+0020 to U+007F, so
    // U+2160 is glyph 96. The last has 240 codes from glyph 21488, so 21728 is the first glyph
    // without a code.
    int n;
    char16_t code;
  } glyphs[] = {{0, u'\u0020'},     {95, u'\u007F'},    {96, u'\u2160'},    {128, u'\u25A0'},
                {224, u'\u3000'},   {480, u'\u31F0'},   {496, u'\u4E00'},   {21487, u'\u9FFF'},
                {21488, u'\uFF00'}, {21727, u'\uFFEF'}, {21728, u'\0'},     {49999, u'\0'}};
  for (const auto& g : glyphs) EXPECT_EQ(w.glyphCodes[g.n], g.code) << g.n;
}

TEST_F(DataLoadTest, EachMissingFileIsNamedAndEndsTheLoad) {
  const struct {
    const char* file;
    const char16_t* gamePath;
    const char16_t* followUp;  // the Error box after the not-found box, or null
  } cases[] = {
      {"sys/item0003.dat", u"sys\\item0003.dat", nullptr},
      {"sys/magi0001.dat", u"sys\\magi0001.dat", nullptr},
      {"sys/item0001.txt", u"sys\\item0001.txt", nullptr},
      {"sys/magi0001.txt", u"sys\\magi0001.txt", nullptr},
      {"scn/talk0000.txt", u"scn\\talk0000.txt", nullptr},
      {"grp/grp_0003.txt", u"grp\\grp_0003.txt", u"失敗しました。1"},
      {"scn/scn000_1.txt", u"scn\\scn000_1.txt", u"失敗しました。2"},
      {"scn/scn000_2.txt", u"scn\\scn000_2.txt", u"失敗しました。3"},
      {"sys/item0000.txt", u"sys\\item0000.txt", nullptr},
      {"sys/magi0000.txt", u"sys\\magi0000.txt", nullptr},
      {"sys/mons0000.txt", u"sys\\mons0000.txt", nullptr},
      {"sys/sys_0000.txt", u"sys\\sys_0000.txt", nullptr},
      {"sys/name0003.txt", u"sys\\name0003.txt", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    // Writing the whole folder again brings back the file that the previous case removed, so
    // exactly one file is missing in each round.
    WriteDataFolder(dir_);
    std::filesystem::remove(dir_.path() / c.file);
    host().ClearMessageBoxes();
    EXPECT_FALSE(game_->LoadGameData());
    // The exact count shows that the load stops at the missing file. Only the three texture lists
    // add a second box, whose number tells which list failed.
    ASSERT_EQ(boxes().size(), c.followUp ? 2u : 1u);
    EXPECT_EQ(boxes()[0].text, dir_.GamePath() + c.gamePath + u" ファイルが見つかりません");
    EXPECT_EQ(boxes()[0].title, u"Message");
    if (c.followUp) {
      EXPECT_EQ(boxes()[1].text, c.followUp);
      EXPECT_EQ(boxes()[1].title, u"Error");
    }
  }
}

TEST_F(DataLoadTest, AShortRecordFileReadsAsZeros) {
  WriteDataFolder(dir_);
  std::vector<uint8_t> items = ItemFile();
  // The file is cut to 1873 bytes, so its last byte is offset 80 of item 7, the lowest byte of
  // power. Power still reads 100, since its other bytes count as 0, while price at offset 84 and
  // all later items read 0.
  items.resize(7 * 256 + 81);  // item 7 ends inside its power field
  dir_.Write("sys/item0003.dat", items);
  ASSERT_TRUE(game_->LoadGameData());
  EXPECT_EQ(world().items[7].effectType, 14);
  EXPECT_EQ(world().items[7].power, 100);
  EXPECT_EQ(world().items[7].price, 0);
  EXPECT_EQ(world().items[200].effectType, 0);
}

TEST_F(DataLoadTest, AListNamingAFileOutsideTheDataFolderIsRefused) {
  // Four ways to leave the folder: climbing at the start, a path from the root, a drive letter,
  // and a climb hidden behind a folder name. The last goes down one level and up two. All fit in
  // the 16 units of a row.
  const char16_t* badNames[] = {u"..\\..\\etc\\passwd", u"\\abs.png", u"C:\\x.png",
                                u"grp\\..\\..\\x.png"};
  for (const char16_t* bad : badNames) {
    WriteDataFolder(dir_);
    // The bad name stands in the second row after a valid one, so checking only the first row
    // would not be enough.
    dir_.Write("scn/scn000_2.txt", Utf16(FileNameLines({u"null0000.png", bad}, 360)));
    host().ClearMessageBoxes();
    EXPECT_FALSE(game_->LoadGameData());
    ASSERT_EQ(boxes().size(), 2u);
    // Searching backwards from position 0 can match only at the start, so this tests that the
    // message begins with the list's path. The rest of the wording is left open.
    EXPECT_EQ(boxes()[0].text.rfind(dir_.GamePath() + u"scn\\scn000_2.txt ", 0), 0u);
    EXPECT_EQ(boxes()[1].text, u"失敗しました。3");
  }
}

TEST_F(DataLoadTest, SoundOffTouchesNoSoundFile) {
  WriteDataFolder(dir_);  // no "ogg\ogg_0000.txt" at all
  game_->system->soundMode = SOUND_OGG;
  // With the audio marked unavailable, the load must skip the sound list even though the mode asks
  // for sound.
  game_->system->audioUnavailable = 1;
  EXPECT_TRUE(game_->LoadGameData());
  game_->system->soundMode = SOUND_NONE;
  game_->system->audioUnavailable = 0;
  EXPECT_TRUE(game_->LoadGameData());
  // With sound on the list is needed.
  game_->system->soundMode = SOUND_OGG;
  host().ClearMessageBoxes();
  EXPECT_FALSE(game_->LoadGameData());
  ASSERT_FALSE(boxes().empty());
  EXPECT_EQ(boxes()[0].text, dir_.GamePath() + u"ogg\\ogg_0000.txt ファイルが見つかりません");
}

TEST_F(DataLoadTest, TheLoadReleasesAnOldMapAndClearsTheMapNumbers) {
  WriteDataFolder(dir_);
  // Gives the world a loaded map and non-zero numbers first; on a fresh world the checks after the
  // load would pass without any clearing.
  ASSERT_TRUE(world().mapCells.Allocate(2, 2));
  world().scene.currentMap = 901;
  world().scene.previousMap = 900;
  game_->system->bgmNumber = 5;
  ASSERT_TRUE(game_->LoadGameData());
  EXPECT_FALSE(world().mapCells.Loaded());
  EXPECT_EQ(world().scene.currentMap, 0);
  EXPECT_EQ(world().scene.previousMap, 0);
  EXPECT_EQ(game_->system->bgmNumber.load(), 0);
}

}  // namespace
