#include "world/data/text_table_readers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "world/name_table.h"
#include "world_test_support.h"

namespace {

using world_test::Utf16;

std::u16string RowText(const NameTable12& table, int row) {
  return std::u16string(table.text + row * 12, 12);
}

struct NameCase {
  const char* label;
  std::u16string file;  // after the byte-order mark
  int firstRow;
  std::vector<int> lengths;  // expected lengths of rows firstRow..
  std::vector<std::u16string> names;
};

TEST(NameRowReader, RowsLengthsAndOverlongNames) {
  const NameCase cases[] = {
      {"well formed", u"Sword\r\nShield\r\n", 1, {5, 6}, {u"Sword", u"Shield"}},
      {"from row 0", u"Ann\r\nBob\r\n", 0, {3, 3}, {u"Ann", u"Bob"}},
      {"name of w - 2 fills the row", u"ABCDEFGHIJ\r\nX\r\n", 1, {10, 1}, {u"ABCDEFGHIJ", u"X"}},
      // w - 1 characters: the LF moves into the next row, which pairs it with the CR and
      // so gets length -1; every later row shifts by one.
      {"name of w - 1", u"ABCDEFGHIJK\r\nX\r\n", 1, {0, -1, 1}, {u"", u"", u"X"}},
      // w characters: the CR LF forms the next row (length 0), the later rows shift.
      {"name of w", u"ABCDEFGHIJKL\r\nX\r\n", 1, {0, 0, 1}, {u"", u"", u"X"}},
      {"file ends early", u"Sword\r\nShi", 1, {5, 0, 0}, {u"Sword", u"", u""}},
      {"empty file", u"", 1, {0}, {u""}},
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.label);
    auto table = std::make_unique<NameTable12>();
    const std::vector<uint8_t> bytes = Utf16(c.file);
    ReadNameRows(bytes, 12, c.firstRow, 3, table->text, table->lengths);
    for (size_t i = 0; i < c.lengths.size(); ++i) {
      const int row = c.firstRow + static_cast<int>(i);
      EXPECT_EQ(table->lengths[row], c.lengths[i]) << "row " << row;
      EXPECT_EQ(std::u16string(table->Row(row)), c.names[i]) << "row " << row;
    }
  }
}

TEST(NameRowReader, KeepsTheCrLfInTheRowAndLeavesRowZero) {
  auto table = std::make_unique<NameTable12>();
  const std::vector<uint8_t> bytes = Utf16(u"Herb\r\n");
  ReadNameRows(bytes, 12, 1, 1, table->text, table->lengths);
  EXPECT_EQ(RowText(*table, 1).substr(0, 6), u"Herb\r\n");
  EXPECT_EQ(RowText(*table, 0), std::u16string(12, u'\0'));
  EXPECT_EQ(table->lengths[0], 0);
}

TEST(NameRowReader, NeverWritesPastTheTable) {
  // A long file with no line breaks at all, into a table too small for the rows asked.
  std::vector<char16_t> tiny(30, u'\0');
  std::vector<int> lengths(2, 7);
  const std::vector<uint8_t> bytes = Utf16(std::u16string(5000, u'A'));
  ReadNameRows(bytes, 12, 1, 400, tiny, lengths);
  EXPECT_EQ(tiny[12], u'A');
  EXPECT_EQ(tiny[23], u'A');
  EXPECT_EQ(tiny[24], u'\0');  // row 2 would not fit: reading stops
  EXPECT_EQ(lengths[1], 7);
}

std::u16string Entry(std::u16string_view header, std::u16string_view line) {
  std::u16string text(header);
  text += u"\r\n";
  for (int i = 0; i < 5; ++i) {
    text += line;
    text += u"\r\n";
  }
  return text;
}

TEST(TextEntryReader, EntriesEndAtTheSixthLineBreak) {
  // Two characters after the byte-order mark are skipped before entry 0.
  const std::u16string file = u"##" + Entry(u"0001", u"ab") + Entry(u"0002", u"cd");
  std::vector<TextEntry> entries(3);
  ReadTextEntries(Utf16(file), entries);
  EXPECT_EQ(std::u16string(entries[0].text), Entry(u"0001", u"ab"));
  EXPECT_EQ(std::u16string(entries[1].text), Entry(u"0002", u"cd"));
  EXPECT_EQ(entries[2].text[0], u'\0');
}

TEST(TextEntryReader, AnEntryWithoutLineBreaksIsCutAt800Characters) {
  const std::u16string file = u"##" + std::u16string(800, u'x') + Entry(u"next", u"yz");
  std::vector<TextEntry> entries(2);
  ReadTextEntries(Utf16(file), entries);
  EXPECT_EQ(std::u16string(entries[0].text, 800), std::u16string(800, u'x'));
  EXPECT_EQ(std::u16string(entries[1].text), Entry(u"next", u"yz"));
}

TEST(TextEntryReader, AShortFileLeavesTheRestAsItWas) {
  std::vector<TextEntry> entries(2);
  entries[1].text[0] = u'k';
  ReadTextEntries(Utf16(u"##0001\r\nhalf"), entries);
  EXPECT_EQ(std::u16string(entries[0].text), u"0001\r\nhalf");
  EXPECT_EQ(entries[1].text[0], u'k');
  // A lone last byte is not half a character.
  std::vector<uint8_t> odd = Utf16(u"##AB");
  odd.push_back(0x43);
  std::vector<TextEntry> more(1);
  ReadTextEntries(odd, more);
  EXPECT_EQ(std::u16string(more[0].text), u"AB");
}

std::u16string Line(std::u16string_view name, char16_t pad) {
  std::u16string line(name);
  line.resize(16, pad);
  return line + u"\r\n";
}

TEST(FileNameRowReader, FixedLinesWithTheirLineBreakZeroed) {
  const std::u16string file = Line(u"grp\\title.png", u'\0') + Line(u"exactly16chars.x", u'\0') +
                              Line(u"blank.png", u' ');
  std::vector<FileNameRow> rows(4);
  ReadFileNameRows(Utf16(file), rows);
  EXPECT_EQ(rows[0].Name(), u"grp\\title.png");
  EXPECT_EQ(rows[1].Name(), u"exactly16chars.x");
  EXPECT_EQ(rows[1].text[16], u'\0');
  EXPECT_EQ(rows[1].text[17], u'\0');
  EXPECT_EQ(rows[2].Name(), u"blank.png");  // trailing blanks trimmed
  EXPECT_EQ(rows[3].Name(), u"");
}

TEST(FileNameRowReader, ALineWithoutItsBreakKeepsItsCharactersAndTheRowStaysBounded) {
  // 18 characters and no CR LF: the row holds all 18 and the name stops at character 18.
  const std::u16string file = u"abcdefghijklmnopqr" + Line(u"next.png", u'\0');
  std::vector<FileNameRow> rows(2);
  ReadFileNameRows(Utf16(file), rows);
  EXPECT_EQ(rows[0].Name(), u"abcdefghijklmnopqr");
  EXPECT_EQ(rows[1].Name(), u"next.png");
}

}  // namespace
