// Frames drawn by the OpenGL device (SDL's offscreen driver, no display needed) and read
// back from the 1280 x 720 target.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "tests/graphics/graphics_fixture.h"

namespace {

// Draws small scenes on an offscreen OpenGL device, reads the target back and compares chosen
// pixels with colours worked out by hand from the blend formulas. A test fills texture slots with
// MakeTexture, builds sprites with Sprite, and passes them to Frame, which leaves the picture in
// pixels_ for At and ExpectColor. One test hands its quads straight to the device to reach every
// blend state. The tests in the namespace invisible need no device: they check the predicate that
// tells which sprites can be left out, and the last test checks on real pixels that such sprites
// leave no trace.
struct Rgb {
  float r, g, b;  // 0..1
};

class GlDeviceTest : public tesvi_test::GraphicsFixture {
 protected:
  // The device factory has to be set between ReleaseAll and Init, since Init is what brings up the
  // device the tests then use. A skip here keeps the test body from running, but TearDown still
  // runs, so it must cope with a failed Init.
  void SetUp() override {
    GraphicsFixture::SetUp();
    graphics_->ReleaseAll();
    host_->SetGpuDeviceFactory(&platform::gpu::CreateOffscreenGlDevice);
    if (!graphics_->Init()) {
      GTEST_SKIP() << "SDL's offscreen driver gives no OpenGL 3.3 context on this machine";
    }
    // Stops the test if Init succeeded with some other back end, whose pictures would say nothing
    // about OpenGL.
    ASSERT_EQ(graphics_->gpu()->backend(), platform::gpu::Backend::kOpenGl);
  }
  // Undoes SetUp in reverse: the device goes first, then the factory, then the base fixture that
  // owns the host and graphics used here.
  void TearDown() override {
    graphics_->ReleaseAll();
    host_->SetGpuDeviceFactory(nullptr);
    GraphicsFixture::TearDown();
  }

  static uint16_t Color555(int r, int g, int b) {
    return static_cast<uint16_t>(0x8000 | r << 10 | g << 5 | b);
  }
  // A 512 x 512 texture whose texel (x, y) (y from the top) is texel(x, y); 0 = colour key.
  void MakeTexture(int slot, uint16_t (*texel)(int x, int y)) {
    // The bitmap is filled bottom row first, so y = 0 goes to row 511. Texel functions can then
    // count from the top, as the screen coordinates do.
    Dib16 dib(512, 512);
    for (int y = 0; y < 512; ++y) {
      for (int x = 0; x < 512; ++x) dib.At(x, 511 - y) = texel(x, y);
    }
    ASSERT_EQ(graphics_->CreateTextureFromDib16(slot, dib, 512, 512), 1);
  }
  // Source and screen size are equal, one texel per pixel, and fields not set here stay zero. A
  // 1280 wide sprite thus asks for more than the 512 texels there are, which is harmless only for
  // a texture of one colour; otherwise set srcW and srcH afterwards.
  static SpriteParams Sprite(int slot, int x, int y, int w, int h, uint32_t color = 0xFFFFFFFF) {
    SpriteParams p{};
    p.x = x, p.y = y, p.width = w, p.height = h;
    p.srcW = w, p.srcH = h;
    p.scaleX = 1, p.scaleY = 1;
    p.color = color;
    p.texture = slot;
    return p;
  }
  // Draws exactly the given sprites, later ones over earlier ones, and overwrites pixels_.
  // Clearing the batch first keeps the sprites of a previous call out of the new frame.
  void Frame(std::initializer_list<SpriteParams> sprites) {
    graphics_->ClearBatch();
    for (const SpriteParams& p : sprites) graphics_->DrawSprite(&p);
    ASSERT_TRUE(graphics_->Render());
    ASSERT_TRUE(graphics_->gpu()->ReadTarget(pixels_));
  }
  // Row 0 is the top of the screen and red sits in the lowest byte, the reverse of a sprite's
  // colour, where blue is lowest. Pixel (10, 710) is element 710 * 1280 + 10 = 908810.
  Rgb At(int x, int y) const {
    const uint32_t p = pixels_[static_cast<size_t>(y) * 1280 + x];
    return {static_cast<float>(p & 0xFF) / 255, static_cast<float>((p >> 8) & 0xFF) / 255,
            static_cast<float>((p >> 16) & 0xFF) / 255};
  }
  // The tolerance of three 8-bit steps, about 0.012, absorbs rounding in the target. It also means
  // that differences smaller than this go unnoticed here.
  void ExpectColor(int x, int y, Rgb expected) const {
    const Rgb got = At(x, y);
    constexpr float kTolerance = 3.0f / 255;
    EXPECT_NEAR(got.r, expected.r, kTolerance) << "at " << x << "," << y;
    EXPECT_NEAR(got.g, expected.g, kTolerance) << "at " << x << "," << y;
    EXPECT_NEAR(got.b, expected.b, kTolerance) << "at " << x << "," << y;
  }

  // The last picture read back, one word per pixel; copy it before the next Frame if two pictures
  // are to be compared.
  std::vector<uint32_t> pixels_;
};

constexpr float kVertexWhite = 255.0f / 256;  // colour 255 reaches the shader as 255/256

// Quadrants: red top-left, green top-right, blue bottom-left, white bottom-right.
uint16_t Quadrants(int x, int y) {
  // The top bit marks a texel as drawn, the rest is five bits each of red, green and blue. Four
  // different corners make any flip, mirroring or swap of channels show up.
  if (y < 256) return x < 256 ? 0xFC00 : 0x83E0;
  return x < 256 ? 0x801F : 0xFFFF;
}

TEST_F(GlDeviceTest, FullScreenQuadShowsTheTextureTheRightWayUp) {
  MakeTexture(0, Quadrants);
  SpriteParams p = Sprite(0, 0, 0, 1280, 720);
  p.srcW = 512, p.srcH = 512;
  Frame({p});
  const float w = kVertexWhite * kVertexWhite;  // source times its own alpha
  ExpectColor(10, 10, {w, 0, 0});
  ExpectColor(1270, 10, {0, w, 0});
  ExpectColor(10, 710, {0, 0, w});
  ExpectColor(1270, 710, {w, w, w});
  // These two pixels meet at the centre of the screen. Pixel 639 samples texel 639.5 * 512 / 1280
  // = 255.8, still red, and pixel 640 samples 256.2, already white; smoothing between texels would
  // mix the two.
  ExpectColor(639, 359, {w, 0, 0});
  ExpectColor(640, 360, {w, w, w});
}

// Left half colour key, right half a mid orange.
uint16_t KeyedLeftHalf(int x, int) { return x < 32 ? 0 : 0x8000 | 24 << 10 | 12 << 5 | 4; }
// A middle level, 16/31 or about 0.52, so that a blend can be seen both to darken and to brighten
// it.
uint16_t Grey(int, int) { return 0x8000 | 16 << 10 | 16 << 5 | 16; }

struct BlendCase {
  uint32_t color;
  int blend;
};

TEST_F(GlDeviceTest, ColourKeyedTexelsNeverDrawUnderAnyBlendState) {
  MakeTexture(1, Grey);
  MakeTexture(2, KeyedLeftHalf);
  // The background is itself a sprite in state 0 over black, so its texel is scaled once by the
  // vertex colour and once by alpha: 0.516 * 0.992 = 0.512.
  const float bg = 16.0f / 31 * kVertexWhite * kVertexWhite;
  const Rgb texel{24.0f / 31, 12.0f / 31, 4.0f / 31};
  const BlendCase cases[] = {
      {0xFFFFFFFF, BLEND_NORMAL},      // state 0
      {0x7FFFFFFF, BLEND_NORMAL},      // state 1, the half-transparent window body
      {0xFF9F9F9F, BLEND_NORMAL},      // state 2
      {0xFFFFFFFF, BLEND_DEST_COLOR},  // state 5
      {0xFF00FFFF, BLEND_DEST_COLOR},  // state 5 tinted
  };
  for (const BlendCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << c.color << " blend " << c.blend);
    SpriteParams background = Sprite(1, 0, 0, 1280, 720);
    SpriteParams sprite = Sprite(2, 300, 200, 64, 64, c.color);
    sprite.blend = c.blend;
    Frame({background, sprite});
    // Pixel 310 falls on texel 10, in the keyed half. Blending a keyed texel as black would not
    // do: state 2 would leave black and state 5 the squared background, 0.26, so the texel must be
    // dropped altogether.
    ExpectColor(310, 230, {bg, bg, bg});  // keyed: the background stays
    ExpectColor(200, 100, {bg, bg, bg});

    const float a = static_cast<float>(c.color >> 24) / 256;
    const Rgb tint{static_cast<float>((c.color >> 16) & 0xFF) / 256,
                   static_cast<float>((c.color >> 8) & 0xFF) / 256,
                   static_cast<float>(c.color & 0xFF) / 256};
    // Factor and state come from the same functions the sprites go through, so this test checks
    // how the device mixes, not how a state is chosen.
    const platform::gpu::BlendFactor f = BlendFactorOf(c.color);
    const Rgb src{texel.r * tint.r, texel.g * tint.g, texel.b * tint.b};
    Rgb expected{};
    // For 0x7FFFFFFF, state 1, the factor is 255 * 127 / 65536 = 0.494, and red becomes 0.771 *
    // 0.494 + 0.512 * 0.506 = 0.640. States 3 and 4 are not expected from these colours, so they
    // fail the test.
    switch (SelectBlendState(c.color, c.blend)) {
      case 0:
        expected = {src.r * a + bg * (1 - a), src.g * a + bg * (1 - a), src.b * a + bg * (1 - a)};
        break;
      case 1:
        expected = {src.r * f.r + bg * (1 - f.r), src.g * f.g + bg * (1 - f.g), src.b * f.b + bg * (1 - f.b)};
        break;
      case 2:
        expected = {src.r * f.r, src.g * f.g, src.b * f.b};
        break;
      case 5:
        expected = {src.r * (1 - f.r) + bg * bg, src.g * (1 - f.g) + bg * bg, src.b * (1 - f.b) + bg * bg};
        break;
      default:
        FAIL();
    }
    ExpectColor(350, 230, expected);
  }
}

TEST_F(GlDeviceTest, HalfTransparentWindowBodyMixesWithWhatIsBelow) {
  MakeTexture(1, Grey);
  MakeTexture(5, [](int, int) -> uint16_t { return 0x801F; });  // pure blue body
  Frame({Sprite(1, 0, 0, 1280, 720), Sprite(5, 100, 100, 200, 100, 0x7FFFFFFF)});
  const float bg = 16.0f / 31 * kVertexWhite * kVertexWhite;
  // White times alpha, each over 256: 255/256 * 127/256 = 0.494. Red and green should end at
  // 0.259, blue at 0.751.
  const float f = 255.0f * 127 / 65536;
  ExpectColor(150, 150, {bg * (1 - f), bg * (1 - f), kVertexWhite * f + bg * (1 - f)});
  // One pixel left of the body, which starts at x = 100: its edge must not spill over.
  ExpectColor(99, 150, {bg, bg, bg});
}

TEST_F(GlDeviceTest, RotatedSpriteTurnsAboutItsPivotAndIsNotClippedByDepth) {
  MakeTexture(3, [](int, int) -> uint16_t { return 0xFFFF; });
  SpriteParams bar = Sprite(3, 590, 350, 100, 20);  // a wide bar centred on (640, 360)
  bar.pivotX = 50, bar.pivotY = 10;
  // Angles count 256 to the turn, so 64 is a quarter turn. The pivot is measured from the sprite's
  // corner, 590 + 50 and 350 + 10, so the bar now covers x 630 to 650 and y 310 to 410.
  bar.rotZ = 64;
  Frame({bar});
  ExpectColor(640, 320, {kVertexWhite * kVertexWhite, kVertexWhite * kVertexWhite, kVertexWhite * kVertexWhite});
  ExpectColor(680, 360, {0, 0, 0});
  // Turned about Y and X as well: still drawn.
  bar.rotY = 40, bar.rotX = 200;
  Frame({bar});
  // The two tilts foreshorten the bar strongly and move its corners out of the screen plane. The
  // count therefore asks only that a fair part is still there, not for an exact shape.
  int lit = 0;
  for (int y = 290; y < 430; ++y) {
    for (int x = 570; x < 710; ++x) lit += At(x, y).r > 0.5f;
  }
  EXPECT_GT(lit, 200);
}

TEST_F(GlDeviceTest, FlippedSpriteShowsItsTextureMirrored) {
  MakeTexture(4, [](int x, int y) -> uint16_t {
    if (y >= 64) return 0;
    return x < 32 ? 0xFC00 : 0x801F;  // red left, blue right
  });
  SpriteParams plain = Sprite(4, 100, 100, 64, 64);
  SpriteParams mirrored = Sprite(4, 300, 100, 64, 64);
  // The mirroring must stay within the 64 texel source rectangle: pixel 310 then shows texel 53,
  // blue. Mirroring the whole texture would bring in keyed texels instead.
  mirrored.flip = FLIP_H;
  Frame({plain, mirrored});
  const float w = kVertexWhite * kVertexWhite;
  ExpectColor(110, 130, {w, 0, 0});
  ExpectColor(150, 130, {0, 0, w});
  ExpectColor(310, 130, {0, 0, w});
  ExpectColor(350, 130, {w, 0, 0});
}

TEST_F(GlDeviceTest, EmptySlotDrawsNothing) {
  MakeTexture(1, Grey);
  // No texture is put in slot 77, and its sprite covers the screen, so drawing it in any visible
  // form would spoil the grey.
  Frame({Sprite(1, 0, 0, 1280, 720), Sprite(77, 0, 0, 1280, 720)});
  const float bg = 16.0f / 31 * kVertexWhite * kVertexWhite;
  ExpectColor(640, 360, {bg, bg, bg});
}

TEST_F(GlDeviceTest, EachOfTheSixBlendStatesMixesAsItsFactorsSay) {
  MakeTexture(1, Grey);
  MakeTexture(2, [](int, int) -> uint16_t { return 0x8000 | 24 << 10 | 12 << 5 | 4; });
  const float bg = 16.0f / 31;
  const Rgb src{24.0f / 31 * 0.5f, 12.0f / 31 * 0.5f, 4.0f / 31 * 0.5f};  // vertex colour 0.5
  const float srcAlpha = 0.75f;
  // Different factors per channel tell the states apart. Red alone cannot separate states 3 and 5,
  // as 1 - 0.25 equals the source alpha of 0.75, but green gives 0.41 against 0.36.
  const platform::gpu::BlendFactor f{0.25f, 0.5f, 0.75f, 1.0f};
  auto mix = [](float s, float sf, float d, float df) { return std::min(1.0f, s * sf + d * df); };
  const Rgb expected[platform::gpu::kBlendStateCount] = {
      {mix(src.r, srcAlpha, bg, 1 - srcAlpha), mix(src.g, srcAlpha, bg, 1 - srcAlpha), mix(src.b, srcAlpha, bg, 1 - srcAlpha)},
      {mix(src.r, f.r, bg, 1 - f.r), mix(src.g, f.g, bg, 1 - f.g), mix(src.b, f.b, bg, 1 - f.b)},
      {mix(src.r, f.r, bg, 0), mix(src.g, f.g, bg, 0), mix(src.b, f.b, bg, 0)},
      {mix(src.r, srcAlpha, bg, bg), mix(src.g, srcAlpha, bg, bg), mix(src.b, srcAlpha, bg, bg)},
      {mix(src.r, f.r, bg, bg), mix(src.g, f.g, bg, bg), mix(src.b, f.b, bg, bg)},
      {mix(src.r, 1 - f.r, bg, bg), mix(src.g, 1 - f.g, bg, bg), mix(src.b, 1 - f.b, bg, bg)},
  };
  // Two quads straight to the device: the background, then the blended one.
  auto quad = [](float x0, float y0, float x1, float y1, float shade, float alpha) {
    // Corners are in clip space, -1 to 1 with y upwards, followed by depth, colour, alpha and
    // texture coordinates. The inner quad from -0.5 to 0.5 covers x 320 to 960 and y 180 to 540.
    return std::array<platform::gpu::Vertex, 4>{{{x0, y0, 0, shade, shade, shade, alpha, 0, 0.1f},
                                                 {x0, y1, 0, shade, shade, shade, alpha, 0, 0},
                                                 {x1, y0, 0, shade, shade, shade, alpha, 0.1f, 0.1f},
                                                 {x1, y1, 0, shade, shade, shade, alpha, 0.1f, 0}}};
  };
  for (int state = 0; state < platform::gpu::kBlendStateCount; ++state) {
    SCOPED_TRACE(state);
    std::vector<platform::gpu::Vertex> vertices;
    for (const auto& v : quad(-1, -1, 1, 1, 1, 1)) vertices.push_back(v);
    for (const auto& v : quad(-0.5f, -0.5f, 0.5f, 0.5f, 0.5f, srcAlpha)) vertices.push_back(v);
    // Each draw uses the next four vertices, so the order of draws must match that of the quads.
    // The opaque background in state 0 covers the whole target and wipes out the previous state's
    // result.
    const platform::gpu::SpriteDraw draws[2] = {{1, 0, {}}, {2, state, f}};
    graphics_->gpu()->DrawFrame(vertices, draws);
    ASSERT_TRUE(graphics_->gpu()->ReadTarget(pixels_));
    ExpectColor(640, 360, expected[state]);
    ExpectColor(100, 100, {bg, bg, bg});
  }
}


namespace invisible {

// The sprite as the device receives it: its quad and its draw.
struct Drawn {
  std::array<platform::gpu::Vertex, 4> quad{};
  platform::gpu::SpriteDraw draw{};
};
// Builds the quad, state and factor without any device. The tables hold one full turn in 256
// steps, matching the sprite angles.
Drawn Receive(const SpriteParams& p) {
  std::array<double, 256> cosines{}, sines{};
  for (int i = 0; i < 256; ++i) {
    cosines[i] = std::cos(i * 3.14159265358979323846 / 128);
    sines[i] = std::sin(i * 3.14159265358979323846 / 128);
  }
  Drawn drawn;
  MakeSpriteVertices(p, 1e-6f, cosines.data(), sines.data(), drawn.quad);
  drawn.draw = {p.texture, SelectBlendState(p.color, p.blend), BlendFactorOf(p.color)};
  return drawn;
}
SpriteParams At(int x, int y, int w, int h, uint32_t color = 0xFFFFFFFF, int blend = BLEND_NORMAL) {
  SpriteParams p{};
  p.x = x, p.y = y, p.width = w, p.height = h;
  p.srcX = 32, p.srcW = 16, p.srcH = 16;
  p.scaleX = 1, p.scaleY = 1;
  p.color = color;
  p.blend = blend;
  p.texture = 120;
  return p;
}
// Turns about the sprite's middle. With angle 32, an eighth of a turn, an 80 x 60 sprite reaches
// (40 + 30) * 0.707 = 49.5 pixels above and below its centre.
SpriteParams Turned(SpriteParams p, int angle) {
  p.pivotX = static_cast<float>(p.width) / 2, p.pivotY = static_cast<float>(p.height) / 2;
  p.rotZ = angle;
  return p;
}

struct UnchangedCase {
  const char* name;
  SpriteParams sprite;
  bool unchanged;
  friend void PrintTo(const UnchangedCase& c, std::ostream* os) { *os << c.name; }
};

// Not built on the device fixture, so these cases also run where the OpenGL tests are skipped.
class LeavesPixelsUnchangedTest : public ::testing::TestWithParam<UnchangedCase> {};

TEST_P(LeavesPixelsUnchangedTest, OnlySpritesThatCannotChangeAPixelAreLeftOut) {
  const Drawn drawn = Receive(GetParam().sprite);
  EXPECT_EQ(platform::gpu::LeavesPixelsUnchanged(drawn.quad, drawn.draw), GetParam().unchanged);
}

// Translucent black counts as unchanged because its factor, colour times alpha, is 0: nothing is
// added and the background is kept whole. Zero alpha with the destination colour blend does change
// pixels, since the background is still multiplied by itself. Bands that only touch an edge, such
// as -256 + 256 = 0, are outside, while one ending at x = 16 is not. The turned sprite centred at
// y = -10 reaches down to 39.5, the one at -110 only to -60.5.
INSTANTIATE_TEST_SUITE_P(
    Sprites, LeavesPixelsUnchangedTest,
    ::testing::Values(
        UnchangedCase{"fade quad at 0", At(0, 0, 1280, 720, 0x00FFFFFF), true},
        UnchangedCase{"fade quad at 5", At(0, 0, 1280, 720, 0x05FFFFFF), false},
        UnchangedCase{"translucent black", At(0, 0, 1280, 720, 0x7F000000), true},
        UnchangedCase{"half-transparent window body", At(100, 100, 200, 100, 0x7FFFFFFF), false},
        UnchangedCase{"zero alpha in destination colour", At(0, 0, 1280, 720, 0x00FFFFFF, BLEND_DEST_COLOR), false},
        UnchangedCase{"opaque tint", At(0, 0, 64, 64, 0xFF9F9F9F), false},
        UnchangedCase{"band above the screen", At(-256, -256, 1792, 256), true},
        UnchangedCase{"band below the screen", At(-256, 720, 1792, 256), true},
        UnchangedCase{"band right of the screen", At(1296, -256, 256, 1232), true},
        UnchangedCase{"band over the left edge", At(-240, -256, 256, 1232), false},
        UnchangedCase{"band over the right edge", At(1264, -256, 256, 1232), false},
        UnchangedCase{"window of no size", At(304, 90, 0, 0), true},
        UnchangedCase{"window of no height", At(304, 90, 55, 0), true},
        UnchangedCase{"top-left pixel", At(0, 0, 1, 1), false},
        UnchangedCase{"bottom-right pixel", At(1279, 719, 1, 1), false},
        UnchangedCase{"turned over the top edge", Turned(At(600, -40, 80, 60), 32), false},
        UnchangedCase{"turned above the screen", Turned(At(600, -140, 80, 60), 32), true}));

}  // namespace invisible

TEST_F(GlDeviceTest, SpritesThatCannotChangeAPixelLeaveThePictureAsItWas) {
  MakeTexture(1, Grey);
  MakeTexture(2, KeyedLeftHalf);
  MakeTexture(120, [](int x, int) -> uint16_t { return x < 256 ? 0x8421 : 0xFFFF; });
  const SpriteParams ground = Sprite(1, 0, 0, 1280, 720);
  const SpriteParams left = Sprite(2, 100, 100, 64, 64);
  const SpriteParams right = Sprite(2, 300, 100, 64, 64, 0x7FFFFFFF);
  Frame({ground, left, right});
  // A copy, as the next Frame overwrites pixels_.
  const std::vector<uint32_t> plain = pixels_;

  auto band = [](int x, int y, int w, int h, uint32_t color) {
    SpriteParams p = Sprite(120, x, y, w, h, color);
    p.srcX = 32, p.srcW = 16, p.srcH = 16;
    return p;
  };
  // Between and after them: a fade at 0 and a translucent black over everything, an empty
  // slot, bands beyond three edges of the screen and a window of no size.
  Frame({ground, band(0, 0, 1280, 720, 0x00FFFFFF), left, Sprite(77, 0, 0, 1280, 720),
         band(-256, -256, 1792, 256, 0xFFFFFFFF), band(304, 90, 0, 0, 0xFFFFFFFF), right,
         band(-256, 720, 1792, 256, 0xFFFFFFFF), band(1296, -256, 256, 1232, 0xFFFFFFFF),
         band(0, 0, 1280, 720, 0x7F000000), band(0, 0, 1280, 720, 0x00FFFFFF)});
  // Compares every pixel exactly. The sprites without effect stand between visible ones, so
  // leaving one out must not disturb the vertices, texture or state of those after it.
  EXPECT_TRUE(pixels_ == plain) << "a sprite that cannot change a pixel changed one";

  // The first step of a fade does change the picture.
  Frame({ground, left, right, band(0, 0, 1280, 720, 0x05FFFFFF)});
  // Proves that the comparison above can fail. This fade shifts the grey by only about 2.4 of 255
  // steps, which ExpectColor would let pass.
  EXPECT_FALSE(pixels_ == plain);
}

}  // namespace
