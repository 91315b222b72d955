// The maker's own writers: the byte layouts of the text formats and the palette pictures.
#include <gtest/gtest.h>
#include <png.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "tools/datamaker/bytes.h"
#include "tools/datamaker/data_set.h"
#include "tools/datamaker/png_writer.h"
#include "tools/datamaker/text_files.h"

namespace {

using datamaker::Bytes;

// Pairs the bytes low byte first, so 61 00 becomes u'a'. Callers pass 2 to step over the byte
// order mark. A last odd byte is dropped without notice, so a test of the exact size has to look
// at the bytes themselves.
std::u16string Utf16Of(const Bytes& bytes, size_t from) {
  std::u16string text;
  for (size_t i = from; i + 1 < bytes.size(); i += 2)
    text.push_back(static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8)));
  return text;
}

TEST(SampleDataWriters, TextFormatsAreUtf16AfterAByteOrderMarkWithCrLfLines) {
  // Two names for three rows: the row without a name still gets its CR LF, which is why the
  // expected text ends in two line breaks.
  const Bytes names = datamaker::MakeNameList({u"ab", u"c"}, 3, 10);
  ASSERT_GE(names.size(), 2u);
  EXPECT_EQ(names[0], 0xFF);
  EXPECT_EQ(names[1], 0xFE);
  EXPECT_EQ(Utf16Of(names, 2), u"ab\r\nc\r\n\r\n");

  datamaker::TextBlock block;
  block.header = u"0007";
  // Empty lines are written too, so a block takes six lines whatever it holds: the header and
  // these five. The table also opens with a CR LF before the first header, so its first header
  // starts at byte 6, after the mark and that break.
  block.lines = {u"who", u"one", u"", u"", u"four"};
  const Bytes table = datamaker::MakeTextTable({block});
  EXPECT_EQ(Utf16Of(table, 2), u"\r\n0007\r\nwho\r\none\r\n\r\n\r\nfour\r\n");

  const Bytes files = datamaker::MakeFileNameList({u"a\\b.png"}, 2);
  // A row is 36 bytes, or 18 code units: 16 for the name, filled up with zeros, then CR LF. The
  // name here has 7 units, so 9 zeros follow, the break sits at units 16 and 17, and the second,
  // nameless row starts at unit 18.
  ASSERT_EQ(files.size(), 2u + 2 * 36u);
  const std::u16string rows = Utf16Of(files, 2);
  EXPECT_EQ(rows.substr(0, 7), u"a\\b.png");
  EXPECT_EQ(rows.substr(7, 9), std::u16string(9, u'\0'));
  EXPECT_EQ(rows.substr(16, 2), u"\r\n");
  EXPECT_EQ(rows.substr(18, 16), std::u16string(16, u'\0'));
}

TEST(SampleDataWriters, RowsThatWouldNotFitAreRefused) {
  EXPECT_THROW(datamaker::MakeNameList({u"123456789"}, 1, 10), std::runtime_error);  // 9 + CR LF > 10
  // The limit is inclusive: 8 characters and CR LF fill the width of 10 exactly.
  EXPECT_NO_THROW(datamaker::MakeNameList({u"12345678"}, 1, 10));
  // Seventeen characters are one more than the 16 units of the name field.
  EXPECT_THROW(datamaker::MakeFileNameList({u"12345678901234567"}, 1), std::runtime_error);
  datamaker::TextBlock badHeader;
  badHeader.header = u"12345";
  EXPECT_THROW(datamaker::MakeTextTable({badHeader}), std::runtime_error);
  datamaker::TextBlock lineBreak;
  lineBreak.header = u"0001";
  // A break inside a line would add a line to the block and shift all that follows, since readers
  // find lines by counting.
  lineBreak.lines[1] = u"a\r\nb";
  EXPECT_THROW(datamaker::MakeTextTable({lineBreak}), std::runtime_error);
}

TEST(SampleDataWriters, RecordFieldsAreLittleEndianAtTheirOffsets) {
  datamaker::RecordBlock block(8);
  block.PutI32(0, -2);
  block.PutI16(4, 0x1234);
  // Only the low byte of 0x1FF is stored. Byte 7 is never written and keeps the zero the block was
  // made with.
  block.PutU8(6, 0x1FF);
  EXPECT_EQ(block.bytes(), (Bytes{0xFE, 0xFF, 0xFF, 0xFF, 0x34, 0x12, 0xFF, 0x00}));
  // Two bytes at offset 10 stretch the block of 8 to 12.
  block.PutU16(10, 0xABCD);  // grows as needed
  ASSERT_EQ(block.bytes().size(), 12u);
  EXPECT_EQ(block.bytes()[10], 0xCD);
  EXPECT_EQ(block.bytes()[11], 0xAB);
}

TEST(SampleDataWriters, PicturesArePalettePngsWithIndexZeroTransparentAndNoVaryingBytes) {
  datamaker::Image image(512, 4);
  image.Set(3, 2, 77);
  const Bytes png = datamaker::EncodePalettePng(image);
  EXPECT_EQ(png, datamaker::EncodePalettePng(image));
  // The stream reads straight from the vector's memory, so `png` must outlive it. The mode is
  // read-only, so the cast leads to no write.
  std::FILE* file = fmemopen(const_cast<uint8_t*>(png.data()), png.size(), "rb");
  ASSERT_NE(file, nullptr);
  png_structp read = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(read);
  png_init_io(read, file);
  png_read_info(read, info);
  EXPECT_EQ(png_get_color_type(read, info), PNG_COLOR_TYPE_PALETTE);
  EXPECT_EQ(png_get_bit_depth(read, info), 8);
  EXPECT_EQ(png_get_image_width(read, info), 512u);
  png_bytep alpha = nullptr;
  int alphaCount = 0;
  png_get_tRNS(read, info, &alpha, &alphaCount, nullptr);
  // Palette entries past the end of the transparency list are opaque, so a list of one entry makes
  // index 0 the only one that can be transparent.
  ASSERT_EQ(alphaCount, 1);
  EXPECT_EQ(alpha[0], 0);
  std::vector<uint8_t> row(512);
  for (int y = 0; y < 4; ++y) {
    png_read_row(read, row.data(), nullptr);
    for (int x = 0; x < 512; ++x) EXPECT_EQ(row[static_cast<size_t>(x)], (x == 3 && y == 2) ? 77 : 0);
  }
  // A time chunk would make the bytes differ from run to run.
  EXPECT_FALSE(png_get_valid(read, info, PNG_INFO_tIME));
  png_destroy_read_struct(&read, &info, nullptr);
  std::fclose(file);
}

TEST(SampleDataWriters, WritingKeepsFilesThatAlreadyHoldTheirBytesAndReportsFailures) {
  namespace fs = std::filesystem;
  // A random suffix keeps runs at the same time out of each other's folder.
  std::random_device seed;
  const fs::path dir = fs::temp_directory_path() / ("tesvi_datamaker_" + std::to_string(seed()));
  const datamaker::DataSet files = {{u"sub\\a.bin", Bytes{1, 2, 3}}, {u"b.txt", Bytes{4}}};
  ASSERT_TRUE(datamaker::WriteDataSet(files, dir.string()));
  std::ifstream in(dir / "sub" / "a.bin", std::ios::binary);
  EXPECT_EQ(Bytes(std::istreambuf_iterator<char>(in), {}), (Bytes{1, 2, 3}));
  // The files are dated a day back so that a rewrite shows in the time stamp, however coarse the
  // file system's clock is.
  const auto old = fs::file_time_type::clock::now() - std::chrono::hours(24);
  fs::last_write_time(dir / "sub" / "a.bin", old);
  fs::last_write_time(dir / "b.txt", old);
  datamaker::DataSet changed = files;
  changed[u"b.txt"] = Bytes{5, 6};
  ASSERT_TRUE(datamaker::WriteDataSet(changed, dir.string()));
  EXPECT_EQ(fs::last_write_time(dir / "sub" / "a.bin"), old);  // same bytes: not rewritten
  EXPECT_NE(fs::last_write_time(dir / "b.txt"), old);
  EXPECT_EQ(fs::file_size(dir / "b.txt"), 2u);
  // Left-overs of an older set go; files of other kinds stay.
  std::ofstream(dir / "sub" / "old.png") << "x";
  std::ofstream(dir / "notes.md") << "x";
  ASSERT_TRUE(datamaker::WriteDataSet(changed, dir.string()));
  EXPECT_FALSE(fs::exists(dir / "sub" / "old.png"));
  EXPECT_TRUE(fs::exists(dir / "notes.md"));
  EXPECT_TRUE(fs::exists(dir / "sub" / "a.bin"));
  // A folder that cannot be made (a file stands in its place) fails the write.
  std::ofstream(dir / "blocker") << "x";
  EXPECT_FALSE(datamaker::WriteDataSet(files, (dir / "blocker").string()));
  fs::remove_all(dir);
}

TEST(SampleDataWriters, AMissingFontFileIsNamedWhenTheSetIsBuilt) {
  try {
    // The second argument leaves the sounds out. The call has to throw; the line after it is
    // reached only when it returns.
    datamaker::BuildDataSet("/nonexistent/VL-Gothic-Regular.ttf", false);
    ADD_FAILURE() << "no error for a missing font file";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("/nonexistent/VL-Gothic-Regular.ttf"), std::string::npos);
  }
}

}  // namespace
