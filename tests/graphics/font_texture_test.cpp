// Text into textures: the ASCII sheets, glyph pages and typewriter characters, and how
// faces are found.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/graphics/font_texture.h"
#include "platform/font/font.h"
#include "platform/font/font_files.h"
#include "tests/graphics/graphics_fixture.h"

namespace {

constexpr const char* kSystemVlGothic = "/usr/share/fonts/truetype/vlgothic/VL-Gothic-Regular.ttf";

class FontTextureTest : public tesvi_test::GraphicsFixture {
 protected:
  void SetUp() override {
    GraphicsFixture::SetUp();
    if (platform::font::Font::Open(u"VL ゴシック", 26, 9, platform::font::Quality::kDefault) == nullptr) {
      GTEST_SKIP() << "no VL Gothic face on this machine (fonts-vlgothic)";
    }
  }
  CFontDX Fonts() { return CFontDX(graphics_.get(), system_.get(), mapScene_->glyphCodes); }
  // A slot without a texture is recorded as a failure, but the caller still gets a valid
  // reference: the empty texture is static and so outlives the call.
  const platform::gpu::RecordingDevice::Texture& Slot(int slot) {
    const auto* texture = device().texture(slot);
    EXPECT_NE(texture, nullptr) << slot;
    static const platform::gpu::RecordingDevice::Texture kNone;
    return texture != nullptr ? *texture : kNone;
  }
  // Texels of a rectangle that are not transparent.
  static int Drawn(const platform::gpu::RecordingDevice::Texture& t, int x0, int y0, int w, int h) {
    int count = 0;
    for (int y = std::max(y0, 0); y < std::min(y0 + h, t.height); ++y) {
      for (int x = std::max(x0, 0); x < std::min(x0 + w, t.width); ++x) count += t.At(x, y) != 0;
    }
    return count;
  }
};

TEST_F(FontTextureTest, PlainAsciiSheetHasWhiteCharactersInSixteenByThirtyTwoCells) {
  ASSERT_TRUE(Fonts().MakeAsciiSheet(1));
  const auto& sheet = Slot(6);
  ASSERT_EQ(sheet.width, 512);
  ASSERT_EQ(sheet.height, 512);
  // A code's cell is at x = code % 16 * 16 and y = code / 16 * 32. Space is 32, so row 2, column
  // 0: (0, 64). Codes 0 to 31 fill the two rows above it.
  EXPECT_EQ(Drawn(sheet, 0, 64, 16, 32), 0);  // space (0x20) is never drawn
  EXPECT_EQ(Drawn(sheet, 0, 0, 512, 64), 0);  // nor the codes below it
  int white = 0;
  for (uint16_t texel : sheet.texels) {
    if (texel == 0) continue;
    // A texel has its opacity in the top bit and then five bits each of red, green and blue, so
    // 0xFFFF is opaque white and 0x801F opaque full blue.
    ASSERT_TRUE(texel & 0x8000);
    const int r = (texel >> 10) & 31, g = (texel >> 5) & 31, b = texel & 31;
    ASSERT_TRUE(r == g && g == b) << std::hex << texel;  // white or its grey edges only
    white += texel == 0xFFFF;
  }
  EXPECT_GT(white, 0);
  // '0' (0x30) at (0, 96), 'A' (0x41) at (16, 128).
  EXPECT_GT(Drawn(sheet, 0, 96, 16, 32), 10);
  EXPECT_GT(Drawn(sheet, 16, 128, 16, 32), 10);
}

TEST_F(FontTextureTest, OutlinedAsciiSheetRimsWhiteWithBlue) {
  // The plain sheet serves as the reference: wherever it is pure white the outlined one must be
  // too, so the rim may never eat into a letter.
  ASSERT_TRUE(Fonts().MakeAsciiSheet(1));
  ASSERT_TRUE(Fonts().MakeAsciiSheet(2));
  const auto& plain = Slot(6);
  const auto& outlined = Slot(7);
  EXPECT_EQ(Drawn(outlined, 0, 64, 16, 32), 0);
  int blueNextToWhite = 0;
  // The outermost texels are left out so that all four neighbours of a tested texel lie inside the
  // sheet.
  for (int y = 1; y < 511; ++y) {
    for (int x = 1; x < 511; ++x) {
      if (plain.At(x, y) == 0xFFFF) {
        ASSERT_EQ(outlined.At(x, y), 0xFFFF) << x << "," << y;
      }
      if (outlined.At(x, y) != 0x801F) continue;
      for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
        if (outlined.At(x + dx, y + dy) == 0xFFFF) {
          ++blueNextToWhite;
          // A blue texel with several white neighbours counts once.
          break;
        }
      }
    }
  }
  EXPECT_GT(blueNextToWhite, 50);
  EXPECT_GT(std::count(outlined.texels.begin(), outlined.texels.end(), 0x801F), 500);
}

TEST_F(FontTextureTest, LargeGlyphIsClippedToItsCell) {
  const char16_t block = u'■';
  ASSERT_TRUE(Fonts().MakeCharTexture(600, &block, 80, 0, 1));
  const auto& texture = Slot(600);
  ASSERT_EQ(texture.width, 128);
  ASSERT_EQ(texture.height, 128);
  EXPECT_GT(Drawn(texture, 0, 0, 25, 25), 0);
  EXPECT_EQ(Drawn(texture, 25, 0, 103, 128), 0);
  EXPECT_EQ(Drawn(texture, 0, 25, 128, 103), 0);
  EXPECT_EQ(texture.At(24, 24), 0xFFFF);  // the square runs past the cell's corner

  // On a page the neighbouring cells stay clear.
  mapScene_->glyphCodes[400 * 3 + 0] = block;
  mapScene_->glyphCodes[400 * 3 + 21] = u'あ';
  ASSERT_TRUE(Fonts().MakeTextPage(80, 0, 1, 424 + 3));
  const auto& page = Slot(427);
  EXPECT_GT(Drawn(page, 0, 0, 25, 25), 0);
  EXPECT_EQ(Drawn(page, 25, 0, 25, 25), 0);
  EXPECT_GT(Drawn(page, 25, 25, 25, 25), 0);  // glyph 21: row 1, column 1
  EXPECT_EQ(Drawn(page, 50, 0, 462, 512), 0);
}

TEST_F(FontTextureTest, PageDrawsItsOwnFourHundredCodes) {
  for (int k = 0; k < 400; ++k) mapScene_->glyphCodes[400 + k] = static_cast<char16_t>(u'亜' + k);
  ASSERT_TRUE(Fonts().MakeTextPage(26, 9, 1, 425));
  // Page 1's codes start at index 400. Drawing page 0 as well shows that they do not leak into a
  // page whose own codes are unset.
  ASSERT_TRUE(Fonts().MakeTextPage(26, 9, 1, 424));  // page 0 has no codes here
  EXPECT_EQ(Drawn(Slot(424), 0, 0, 512, 512), 0);
  const auto& page = Slot(425);
  // These are the ends of the grid: 0 and 19 close off the first row, at x 0 and 475, 20 starts
  // the second at y 25, and 399 is the last cell at (475, 475).
  for (int k : {0, 19, 20, 399}) EXPECT_GT(Drawn(page, (k % 20) * 25, (k / 20) * 25, 25, 25), 5) << k;
  // Twenty cells of 25 reach 500, so the last 12 texels on the right and at the bottom stay clear.
  EXPECT_EQ(Drawn(page, 500, 0, 12, 512), 0);
  EXPECT_EQ(Drawn(page, 0, 500, 512, 12), 0);
}

TEST_F(FontTextureTest, MissingFacesFallBackToVlGothic) {
  const auto defaultFace = platform::font::Font::Open(u"", 20, 10, platform::font::Quality::kDefault);
  ASSERT_NE(defaultFace, nullptr);
  const auto meiryo = platform::font::Font::Open(u"メイリオ", 28, 18, platform::font::Quality::kDefault);
  ASSERT_NE(meiryo, nullptr);
  platform::font::GlyphImage glyph;
  EXPECT_TRUE(meiryo->Render(U'漢', glyph));

  // The game's own file, once added, is the fallback face.
  if (!std::filesystem::exists(kSystemVlGothic)) GTEST_SKIP() << "no VL Gothic file to copy";
  const auto copy = dataDir() / "VL-Gothic-Regular.ttf";
  std::filesystem::copy_file(kSystemVlGothic, copy);
  const std::u16string gamePath = dataDirGamePath() + u"VL-Gothic-Regular.ttf";
  ASSERT_TRUE(platform::AddFontFile(gamePath));
  int index = 0;
  // Where the machine resolves the unknown name to a Meiryo file, that one comes before the added
  // file, so the comparison is made only elsewhere.
  if (platform::font::ResolveFaceFile(u"NoSuchFace", index).find("Meiryo") == std::string::npos) {
    EXPECT_EQ(platform::font::ResolveFaceFile(u"NoSuchFace", index), copy.string());
  }
  platform::RemoveFontFile(gamePath);
  // Removing the file must also take it out of the lookup, or later tests would still find it.
  EXPECT_NE(platform::font::ResolveFaceFile(u"NoSuchFace", index), copy.string());
  EXPECT_FALSE(platform::AddFontFile(dataDirGamePath() + u"missing.ttf"));
}

TEST_F(FontTextureTest, CellHeightAndAverageWidthSizeTheFace) {
  // VL Gothic's cell is 1270 units of a 1000-unit em, its average width 500 units.
  const auto font = platform::font::Font::Open(u"VL ゴシック", 26, 9, platform::font::Quality::kDefault);
  ASSERT_NE(font, nullptr);
  // 26 * 1000 / 1270 is 20 in whole numbers, and the face may be one pixel off for rounding.
  EXPECT_NEAR(font->ascent(), 26 * 1000 / 1270, 1);
  platform::font::GlyphImage glyph;
  ASSERT_TRUE(font->Render(U'■', glyph));
  // A full-width square is about an em wide (2 x 9 px) and somewhat less high than the em.
  EXPECT_NEAR(glyph.width, 16, 3);
  EXPECT_LE(glyph.rows, 21);
}

}  // namespace
