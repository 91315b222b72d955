// Each table reader of CLoadFile fills its own rows and no more, from a file longer than
// the table.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/system.h"
#include "platform/path.h"
#include "world/load_file.h"
#include "world/map_scene_entity.h"
#include "world_test_support.h"

namespace {

using world_test::TempDir;
using world_test::Utf16;

std::u16string Number(int n) { return platform::FromUtf8(std::to_string(n)); }
// Joins a letter and a number, so an expected name can be computed from a row index, such as
// "f159" for the last of 160 rows.
std::u16string Named(char16_t letter, int n) {
  std::u16string text(1, letter);
  text += Number(n);
  return text;
}

class LoadFileTablesTest : public world_test::HeadlessHostFixture {
 protected:
  void SetUp() override {
    HeadlessHostFixture::SetUp();
    world_ = std::make_unique<MapSceneEntity>();
    system_ = std::make_unique<System>();
  }
  // Makes a new reader for each call over the same system and world. Results collect in world_,
  // while nothing held in a reader carries over to the next call.
  CLoadFile Files() { return CLoadFile(system_.get(), world_.get()); }

  TempDir dir_;
  std::unique_ptr<MapSceneEntity> world_;
  std::unique_ptr<System> system_;
};

TEST_F(LoadFileTablesTest, NameTablesFillTheirRowsOnly) {
  struct Case {
    const char* label;
    bool (CLoadFile::*read)(std::u16string_view);
    // Lambdas without captures convert to this plain function pointer, which lets one case table
    // reach five different name tables. The world is passed in because the lambdas can't capture
    // it.
    std::u16string_view (*row)(const MapSceneEntity&, int);
    int firstRow;
    int rowCount;
  };
  const Case cases[] = {
      {"items", &CLoadFile::LoadNameTable12Item,
       [](const MapSceneEntity& w, int r) { return w.itemNames.Row(r); }, 1, 303},
      {"magic", &CLoadFile::LoadNameTable12Magi,
       [](const MapSceneEntity& w, int r) { return w.magicNames.Row(r); }, 1, 120},
      {"monsters", &CLoadFile::LoadNameTable12Mons,
       [](const MapSceneEntity& w, int r) { return w.monsterNames.Row(r); }, 1, 351},
      {"system words", &CLoadFile::LoadNameTable18,
       [](const MapSceneEntity& w, int r) { return w.systemWords.Row(r); }, 1, 119},
      {"characters", &CLoadFile::LoadNameTable10,
       [](const MapSceneEntity& w, int r) { return w.characterNames.Row(r); }, 0, 48},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    std::u16string text;
    // Writes five lines more than the table takes, so a reader that runs to the end of the file
    // instead of the end of its table would have names to spill.
    for (int line = 1; line <= c.rowCount + 5; ++line) {
      text += u'n';
      text += Number(line);
      text += u"\r\n";
    }
    dir_.Write("names.txt", Utf16(text));
    ASSERT_TRUE((Files().*c.read)(dir_.GamePath("names.txt")));
    EXPECT_EQ(c.row(*world_, c.firstRow), u"n1");
    EXPECT_EQ(c.row(*world_, c.firstRow + c.rowCount - 1), Named(u'n', c.rowCount));
    // The row after the last must read as empty. For the items this is row 1 + 303 = 304, where
    // line "n304" would land if the reader did not stop.
    EXPECT_EQ(c.row(*world_, c.firstRow + c.rowCount), u"");
    if (c.firstRow > 0) {
      EXPECT_EQ(c.row(*world_, 0), u"");
    }
  }
}

TEST_F(LoadFileTablesTest, TextTablesAndFileNameListsFillTheirRowsOnly) {
  std::u16string entries = u"##";
  // 2100 entries exceed all three text tables, so one file serves them all. Their last rows are
  // 304, 121 and 2047, and each must hold the entry of the same number.
  for (int e = 0; e < 2100; ++e) {
    entries += u'e';
    entries += Number(e);
    entries += u"\r\n1\r\n2\r\n3\r\n4\r\n5\r\n";
  }
  dir_.Write("texts.txt", Utf16(entries));
  ASSERT_TRUE(Files().LoadTextBlocksItem(dir_.GamePath("texts.txt")));
  ASSERT_TRUE(Files().LoadTextBlocksMagi(dir_.GamePath("texts.txt")));
  ASSERT_TRUE(Files().LoadTextBlocksTalk(dir_.GamePath("texts.txt")));
  EXPECT_EQ(std::u16string(world_->itemDescriptions[304].text, 6), u"e304\r\n");
  EXPECT_EQ(std::u16string(world_->magicDescriptions[121].text, 6), u"e121\r\n");
  EXPECT_EQ(std::u16string(world_->talkTexts[2047].text, 7), u"e2047\r\n");

  std::u16string lines;
  for (int r = 0; r < 1000; ++r) {
    std::u16string name = Named(u'f', r);
    // The list readers expect fixed rows of 16 units before the line end. Without the NUL filling,
    // short names such as "f0" would shift every later row.
    name.resize(16, u'\0');
    lines += name;
    lines += u"\r\n";
  }
  dir_.Write("list.txt", Utf16(lines));
  struct ListCase {
    bool (CLoadFile::*read)(std::u16string_view);
    // Points straight into world_, so the checks see what the reader has just stored. The world
    // must stay alive and in place while the cases run.
    const FileNameRow* rows;
    int count;
  };
  const ListCase lists[] = {
      {&CLoadFile::LoadSoundList, world_->soundList, 960},
      {&CLoadFile::LoadFixedLines960, world_->scenarioList, 960},
      {&CLoadFile::LoadTextureList, world_->textureNames, 160},
      {&CLoadFile::LoadSceneTextureList1, world_->mapTextureNames, 24},
      {&CLoadFile::LoadSceneTextureList2, world_->commonTextureNames, 360},
  };
  for (const ListCase& list : lists) {
    SCOPED_TRACE(list.count);
    ASSERT_TRUE((Files().*list.read)(dir_.GamePath("list.txt")));
    EXPECT_EQ(list.rows[0].Name(), u"f0");
    EXPECT_EQ(list.rows[list.count - 1].Name(), Named(u'f', list.count - 1));
  }
  // The three texture lists lie back to back and each starts at the first line.
  EXPECT_EQ(world_->TextureNameRow(160)->Name(), u"f0");
  // The first list has 160 rows and the second 24, so the third starts at row 184.
  EXPECT_EQ(world_->TextureNameRow(184)->Name(), u"f0");
  EXPECT_TRUE(boxes().empty());
}

TEST_F(LoadFileTablesTest, LoadRawReadsAtMostTheBufferAndReportsAMissingFile) {
  dir_.Write("raw.dat", std::vector<uint8_t>{1, 2, 3, 4, 5});
  // Filled with 9 so that bytes the read did not write would stand out. The file has five bytes
  // and only the first three fit, yet the call still succeeds.
  std::vector<uint8_t> buffer(3, 9);
  EXPECT_TRUE(Files().LoadRaw(dir_.GamePath("raw.dat"), buffer));
  EXPECT_EQ(buffer, (std::vector<uint8_t>{1, 2, 3}));
  // A file shorter than the buffer also counts as success. The three bytes past its end are 0
  // afterwards, as they were before.
  std::vector<uint8_t> longer(8, 0);
  EXPECT_TRUE(Files().LoadRaw(dir_.GamePath("raw.dat"), longer));
  EXPECT_EQ(longer, (std::vector<uint8_t>{1, 2, 3, 4, 5, 0, 0, 0}));
  EXPECT_FALSE(Files().LoadRaw(dir_.GamePath("none.dat"), buffer));
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].text, dir_.GamePath("none.dat") + u" ファイルが見つかりません");
  EXPECT_EQ(boxes()[0].title, u"Message");
}

}  // namespace
