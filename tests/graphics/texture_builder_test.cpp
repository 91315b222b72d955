// The two texture builders: the picture's bottom-up rows become top-down texels, the colour
// key and the alpha bit.
#include <gtest/gtest.h>

#include "tests/graphics/graphics_fixture.h"

namespace {

using tesvi_test::GraphicsFixture;

TEST_F(GraphicsFixture, PaletteBuilderKeysIndexZeroAndTurnsTheRowsOver) {
  auto dib = std::make_unique<PaletteDib>();
  dib->colorTable[0] = {255, 255, 255};  // index 0 is transparent whatever its colour
  dib->colorTable[1] = {0, 0, 0};
  dib->colorTable[2] = {255, 0, 8};
  dib->colorTable[255] = {7, 200, 255};
  dib->At(0, 0) = 1;      // bottom row -> texture row 511
  dib->At(511, 511) = 2;  // top row -> texture row 0
  dib->At(3, 100) = 255;
  ASSERT_EQ(graphics_->CreateTextureFromDib8B5G5R5A1(20, *dib), 1);
  const auto* texture = device().texture(20);
  ASSERT_NE(texture, nullptr);
  ASSERT_EQ(texture->width, 512);
  ASSERT_EQ(texture->height, 512);
  EXPECT_EQ(texture->At(0, 511), 0x8000);
  EXPECT_EQ(texture->At(511, 0), 0x8000 | 31 << 10 | 1);
  EXPECT_EQ(texture->At(3, 411), 0x8000 | 0 << 10 | 25 << 5 | 31);
  EXPECT_EQ(texture->At(1, 511), 0x7C1F);
  EXPECT_EQ(texture->At(200, 200), 0x7C1F);
}

TEST_F(GraphicsFixture, SixteenBitBuilderMakesBlackTransparentAndEveryColourOpaque) {
  struct Case {
    uint16_t pixel;
    uint16_t texel;
  };
  const Case cases[] = {
      {0x0000, 0x0000}, {0x8000, 0x0000},  // no colour bits: transparent, top bit ignored
      {0x0001, 0x8001}, {0x7FFF, 0xFFFF}, {0x801F, 0x801F}, {0x03E0, 0x83E0},
  };
  Dib16 dib(8, 2);
  for (size_t i = 0; i < std::size(cases); ++i) dib.At(static_cast<int>(i), 1) = cases[i].pixel;  // top row
  dib.At(0, 0) = 0x7C00;  // bottom row
  ASSERT_EQ(graphics_->CreateTextureFromDib16(30, dib, 8, 2), 1);
  const auto* texture = device().texture(30);
  ASSERT_NE(texture, nullptr);
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(texture->At(static_cast<int>(i), 0), cases[i].texel) << std::hex << cases[i].pixel;
  }
  EXPECT_EQ(texture->At(0, 1), 0xFC00);
}

TEST_F(GraphicsFixture, FailedBuildLeavesTheSlotEmpty) {
  ASSERT_EQ(graphics_->CreateTextureFromDib16(40, Dib16(4, 4), 4, 4), 1);
  device().FailTextureCreation(true);
  EXPECT_EQ(graphics_->CreateTextureFromDib16(40, Dib16(4, 4), 4, 4), 0);
  EXPECT_FALSE(graphics_->HasTexture(40));
  device().FailTextureCreation(false);
  EXPECT_EQ(graphics_->CreateTextureFromDib16(kTextureSlots, Dib16(4, 4), 4, 4), 0);
  EXPECT_EQ(graphics_->CreateTextureFromDib16(41, Dib16(4, 4), 8, 4), 0);  // larger than the picture
  graphics_->ReleaseAll();
  EXPECT_EQ(graphics_->CreateTextureFromDib16(40, Dib16(4, 4), 4, 4), 0);  // no device
}

}  // namespace
