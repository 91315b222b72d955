// PNG textures: placement at the bottom-left of the 512 x 512 texture, the colour key, the
// accepted and refused kinds with their messages.
#include <gtest/gtest.h>
#include <png.h>

#include <fstream>

#include "engine/graphics/png_loader.h"
#include "tests/graphics/graphics_fixture.h"

namespace {

using tesvi_test::PngPicture;
using tesvi_test::WritePng;

// Encodes a picture into the test's data folder, loads it through the game's loader into slot 10,
// and inspects the texels the recording device kept or the message box the host recorded.
class PngLoaderTest : public tesvi_test::GraphicsFixture {
 protected:
  // Writes the fixture and loads it into slot 10; the result of LoadPng.
  bool WriteAndLoad(const std::string& name, const PngPicture& picture) {
    EXPECT_TRUE(WritePng(dataDir() / name, picture));
    return Load(name);
  }
  bool Load(const std::string& name) {
    return CLoadTex(graphics_.get()).LoadPng(10, Path(name));
  }
  std::u16string Path(const std::string& name) {
    // Widens byte by byte, so the file names must be plain ASCII.
    return dataDirGamePath() + std::u16string(name.begin(), name.end());
  }
  const platform::gpu::RecordingDevice::Texture& Slot10() {
    // Stands in for an empty slot, so a failed load shows up as a wrong size and not as a null
    // pointer access.
    static const platform::gpu::RecordingDevice::Texture kNone;
    const auto* texture = device().texture(10);
    return texture != nullptr ? *texture : kNone;
  }
  void ExpectOneMessage(const std::string& name, std::u16string_view reason) {
    // Exactly one message must have been recorded since the last clear, so loops call
    // ClearMessageBoxes before each load. The size is asserted first because the lines below read
    // entry 0.
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, Path(name) + u" " + std::u16string(reason));
    EXPECT_EQ(messages()[0].title, u"Message");
    EXPECT_FALSE(graphics_->HasTexture(10));
  }
};

// Drops the low three bits of each channel and sets the opaque bit: (202, 40, 17) becomes 25, 5,
// 2, or 0xE4A2.
uint16_t Opaque555(int r, int g, int b) {
  return static_cast<uint16_t>(0x8000 | (r >> 3) << 10 | (g >> 3) << 5 | (b >> 3));
}

TEST_F(PngLoaderTest, PalettePicturesOfEveryDepthLandAtTheBottomLeftWithIndexZeroTransparent) {
  for (int depth : {1, 2, 4, 8}) {
    SCOPED_TRACE(depth);
    PngPicture picture;
    // An odd width makes rows of 9, 18 and 36 bits at the small depths, so they end inside a byte
    // and the unpacking of a partial last byte is tested.
    picture.width = 9;
    picture.height = 5;
    picture.bitDepth = depth;
    picture.paletteSize = 1 << depth;
    const int colors = 1 << depth;
    // The 3 * y term shifts the pattern from row to row; at depth 2, pixel (1, 1) has index 4 % 4
    // = 0 and must come out transparent.
    picture.pixel = [colors](int x, int y) { return std::vector<uint16_t>{static_cast<uint16_t>((x + 3 * y) % colors)}; };
    ASSERT_TRUE(WriteAndLoad("pal" + std::to_string(depth) + ".png", picture));
    const auto& texture = Slot10();
    ASSERT_EQ(texture.width, 512);
    ASSERT_EQ(texture.height, 512);
    for (int y = 0; y < 5; ++y) {
      for (int x = 0; x < 9; ++x) {
        const int index = (x + 3 * y) % colors;
        // Index 0 becomes the key 0x7C1F, magenta with the opaque bit clear, whatever colour its
        // palette entry has.
        const uint16_t expected = index == 0 ? 0x7C1F : Opaque555(index, 255 - index, index / 2);
        // Five rows at the bottom of the texture: picture row 0 lands in row 507, row 4 in row
        // 511.
        ASSERT_EQ(texture.At(x, 512 - 5 + y), expected) << x << "," << y;
      }
    }
    EXPECT_EQ(texture.At(9, 511), 0x7C1F);    // right of the picture
    EXPECT_EQ(texture.At(0, 506), 0x7C1F);    // above it
    EXPECT_EQ(texture.At(511, 0), 0x7C1F);
  }
  EXPECT_TRUE(messages().empty());
}

TEST_F(PngLoaderTest, A512By256PictureFillsRows256To511) {
  PngPicture picture;
  picture.width = 512;
  picture.height = 256;
  // Indices run from 1 to 255, avoiding the transparent 0, so a keyed texel can come only from
  // outside the picture.
  picture.pixel = [](int x, int y) { return std::vector<uint16_t>{static_cast<uint16_t>(1 + (x + y) % 255)}; };
  ASSERT_TRUE(WriteAndLoad("title.png", picture));
  const auto& texture = Slot10();
  for (int row : {0, 128, 255}) EXPECT_EQ(texture.At(100, row), 0x7C1F) << row;
  for (int y : {0, 100, 255}) {
    // For y = 100 the index is 1 + 107 = 108, whose default palette colour is (108, 147, 54).
    const int index = 1 + (7 + y) % 255;
    EXPECT_EQ(texture.At(7, 256 + y), Opaque555(index, 255 - index, index / 2)) << y;
  }
}

TEST_F(PngLoaderTest, RgbPictureBecomesOpaqueColoursEvenWhereBlack) {
  PngPicture picture;
  picture.width = 3;
  picture.height = 2;
  picture.colorType = PNG_COLOR_TYPE_RGB;
  picture.pixel = [](int x, int y) {
    if (x == 0 && y == 0) return std::vector<uint16_t>{0, 0, 0};
    return std::vector<uint16_t>{static_cast<uint16_t>(200 + x), static_cast<uint16_t>(40 * y), 17};
  };
  ASSERT_TRUE(WriteAndLoad("rgb.png", picture));
  const auto& texture = Slot10();
  // Black keeps its opaque bit, 0x8000, and so stays distinct from the colour key; RGB pictures
  // have no transparent index.
  EXPECT_EQ(texture.At(0, 510), 0x8000);
  EXPECT_EQ(texture.At(2, 511), Opaque555(202, 40, 17));
  EXPECT_EQ(texture.At(3, 511), 0x7C1F);
  EXPECT_EQ(texture.At(0, 509), 0x7C1F);
}

TEST_F(PngLoaderTest, ShortPaletteReadsMissingEntriesAsBlack) {
  PngPicture picture;
  picture.width = 2;
  picture.height = 1;
  picture.bitDepth = 4;
  picture.paletteSize = 3;
  // Index 9 fits in 4 bits but lies past the three palette entries, so it must read as opaque
  // black, while index 2 still finds its own colour.
  picture.pixel = [](int x, int) { return std::vector<uint16_t>{static_cast<uint16_t>(x == 0 ? 2 : 9)}; };
  ASSERT_TRUE(WriteAndLoad("short.png", picture));
  EXPECT_EQ(Slot10().At(0, 511), Opaque555(2, 253, 1));
  EXPECT_EQ(Slot10().At(1, 511), 0x8000);
}

struct RefusedKind {
  const char* name;
  int colorType;
  int bitDepth;
  std::u16string_view reason;
};

// The 16-bit rows show which check wins: grey and RGBA are unsupported at 8 bits, yet at 16 bits
// they report too many colours.
TEST_F(PngLoaderTest, RefusedKindsShowTheirMessage) {
  const RefusedKind kinds[] = {
      {"grey.png", PNG_COLOR_TYPE_GRAY, 8, kMsgPngUnsupportedType},
      {"grey4.png", PNG_COLOR_TYPE_GRAY, 4, kMsgPngUnsupportedType},
      {"greyalpha.png", PNG_COLOR_TYPE_GRAY_ALPHA, 8, kMsgPngUnsupportedType},
      {"rgba.png", PNG_COLOR_TYPE_RGB_ALPHA, 8, kMsgPngUnsupportedType},
      {"rgb16.png", PNG_COLOR_TYPE_RGB, 16, kMsgPngTooManyColors},
      {"grey16.png", PNG_COLOR_TYPE_GRAY, 16, kMsgPngTooManyColors},
      {"rgba16.png", PNG_COLOR_TYPE_RGB_ALPHA, 16, kMsgPngTooManyColors},
  };
  for (const RefusedKind& kind : kinds) {
    SCOPED_TRACE(kind.name);
    host_->ClearMessageBoxes();
    PngPicture picture;
    picture.colorType = kind.colorType;
    picture.bitDepth = kind.bitDepth;
    EXPECT_FALSE(WriteAndLoad(kind.name, picture));
    ExpectOneMessage(kind.name, kind.reason);
  }
}

TEST_F(PngLoaderTest, PictureLargerThanTheTextureIsRefused) {
  // One texel over the limit in each direction alone, then both at once.
  for (auto [width, height] : {std::pair{513, 1}, std::pair{1, 513}, std::pair{1024, 1024}}) {
    host_->ClearMessageBoxes();
    PngPicture picture;
    picture.width = width;
    picture.height = height;
    EXPECT_FALSE(WriteAndLoad("big.png", picture));
    ExpectOneMessage("big.png", kMsgPngTooLarge);
  }
}

TEST_F(PngLoaderTest, MissingFileShowsTheNotFoundMessage) {
  EXPECT_FALSE(Load("none.png"));
  ExpectOneMessage("none.png", u"ファイルが見つかりません");
}

TEST_F(PngLoaderTest, CorruptFilesAreReportedNotAborted) {
  PngPicture picture;
  picture.width = 64;
  picture.height = 64;
  picture.pixel = [](int x, int y) { return std::vector<uint16_t>{static_cast<uint16_t>((x * 7 + y * 13) % 256)}; };
  ASSERT_TRUE(WritePng(dataDir() / "whole.png", picture));
  std::ifstream whole(dataDir() / "whole.png", std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(whole)), std::istreambuf_iterator<char>());
  // Each entry breaks at another point: inside the body, inside the header chunk (8 signature
  // bytes, 8 of length and type, then 4 of its data), at the signature, and with nothing to read
  // at all.
  const std::pair<std::string, std::string> broken[] = {
      {"truncated.png", bytes.substr(0, bytes.size() / 2)},
      {"header_only.png", bytes.substr(0, 20)},
      {"garbage.png", std::string(300, 'x')},
      {"empty.png", std::string()},
  };
  for (const auto& [name, content] : broken) {
    SCOPED_TRACE(name);
    host_->ClearMessageBoxes();
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // Load opens the file.
    std::ofstream(dataDir() / name, std::ios::binary) << content;
    EXPECT_FALSE(Load(name));
    ExpectOneMessage(name, kMsgPngCorrupt);
  }
}

TEST_F(PngLoaderTest, FailedTextureBuildIsReportedAsFailure) {
  // The default picture is valid, so the only thing that can fail is the device's texture
  // creation.
  device().FailTextureCreation(true);
  PngPicture picture;
  EXPECT_FALSE(WriteAndLoad("ok.png", picture));
  ExpectOneMessage("ok.png", kMsgTextureFailed);
}

}  // namespace
