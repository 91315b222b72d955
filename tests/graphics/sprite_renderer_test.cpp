// The sprite batch on the recording device: vertex maths, blend choice, the cap, and the
// device's life cycle.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/graphics/graphics_fixture.h"

namespace {

using tesvi_test::GraphicsFixture;

// The expected texture coordinates carry this small offset next to the plain texel fraction; its
// sign depends on the flip, as the flipped cases below show.
constexpr float kBias = 1e-6f;
// One pixel is 0.0015625 in clip x and one texel of a 512 page is about 0.00195, so this tolerance
// still catches an error of a small fraction of either.
constexpr float kEps = 2e-6f;

// Position is in clip space after scaling and rotation, z is the depth, and u and v are fractions
// of the texture page.
struct ExpectedVertex {
  float x, y, z, u, v;
};

struct VertexCase {
  const char* name;
  SpriteParams params;
  ExpectedVertex corners[4];  // bottom-left, top-left, bottom-right, top-right
  // GoogleTest finds this friend by argument-dependent lookup and prints the case name in
  // failures; without it the parameter would appear as raw bytes.
  friend void PrintTo(const VertexCase& c, std::ostream* os) { *os << c.name; }
};

// Builds an opaque white, unscaled sprite. Scale has to be set to 1 because corner offsets are
// multiplied by it, and 0 would collapse the sprite to a point.
SpriteParams Sprite(int x, int y, int w, int h, int srcX, int srcY, int srcW, int srcH) {
  SpriteParams p{};
  p.x = x, p.y = y, p.width = w, p.height = h;
  p.srcX = srcX, p.srcY = srcY, p.srcW = srcW, p.srcH = srcH;
  p.scaleX = 1, p.scaleY = 1;
  p.color = 0xFFFFFFFF;
  return p;
}

// Takes the parameters by value, so the change touches only the copy. A plain function pointer is
// enough because the lambdas capture nothing, which lets each table row state just its difference
// from the base sprite.
SpriteParams With(SpriteParams p, void (*change)(SpriteParams&)) {
  change(p);
  return p;
}

// Maps screen pixels 0..1280 to -1..1; for example 100 gives (200 - 1280) * 0.00078125 = -0.84375.
float ClipX(float px) { return (2 * px - 1280) * 0.00078125f; }
// Screen y grows downwards and clip y upwards, hence the reversed subtraction. The factor is
// slightly less than 1/720, so y = 0 gives 0.9999936 and not 1. That gap of 6.4e-6 exceeds kEps,
// so an exact 1/720 here would fail the comparison.
float ClipY(float py) { return (720 - 2 * py) * 0.00138888f; }

// Texture coordinates are source pixels divided by the page size: 25 texels give 25/512 up to slot
// 527 and 25/128 at slot 528. A flip exchanges the coordinates and leaves the positions alone, so
// FlipH puts 64/512 = 0.125 on the left edge and about 0 on the right.
const VertexCase kVertexCases[] = {
    {"FullScreen", Sprite(0, 0, 1280, 720, 0, 0, 512, 256),
     {{-1, -0.9999936f, 0.00005f, kBias, 0.5f + kBias},
      {-1, 0.9999936f, 0.00005f, kBias, kBias},
      {1, -0.9999936f, 0.00005f, 1 + kBias, 0.5f + kBias},
      {1, 0.9999936f, 0.00005f, 1 + kBias, kBias}}},
    {"LastPageSlotUses512", With(Sprite(100, 100, 25, 25, 0, 0, 25, 25), [](SpriteParams& p) { p.texture = 527; }),
     {{ClipX(100), ClipY(125), 0.00005f, kBias, 25.f / 512 + kBias},
      {ClipX(100), ClipY(100), 0.00005f, kBias, kBias},
      {ClipX(125), ClipY(125), 0.00005f, 25.f / 512 + kBias, 25.f / 512 + kBias},
      {ClipX(125), ClipY(100), 0.00005f, 25.f / 512 + kBias, kBias}}},
    {"GlyphSlotUses128", With(Sprite(100, 100, 25, 25, 0, 0, 25, 25), [](SpriteParams& p) { p.texture = 528; }),
     {{ClipX(100), ClipY(125), 0.00005f, kBias, 25.f / 128 + kBias},
      {ClipX(100), ClipY(100), 0.00005f, kBias, kBias},
      {ClipX(125), ClipY(125), 0.00005f, 25.f / 128 + kBias, 25.f / 128 + kBias},
      {ClipX(125), ClipY(100), 0.00005f, 25.f / 128 + kBias, kBias}}},
    {"FlipH", With(Sprite(0, 0, 64, 32, 0, 0, 64, 32), [](SpriteParams& p) { p.flip = FLIP_H; }),
     {{ClipX(0), ClipY(32), 0.00005f, 0.125f - kBias, 0.0625f + kBias},
      {ClipX(0), ClipY(0), 0.00005f, 0.125f - kBias, kBias},
      {ClipX(64), ClipY(32), 0.00005f, -kBias, 0.0625f + kBias},
      {ClipX(64), ClipY(0), 0.00005f, -kBias, kBias}}},
    {"FlipV", With(Sprite(0, 0, 64, 32, 0, 0, 64, 32), [](SpriteParams& p) { p.flip = FLIP_V; }),
     {{ClipX(0), ClipY(32), 0.00005f, kBias, -kBias},
      {ClipX(0), ClipY(0), 0.00005f, kBias, 0.0625f + kBias},
      {ClipX(64), ClipY(32), 0.00005f, 0.125f + kBias, -kBias},
      {ClipX(64), ClipY(0), 0.00005f, 0.125f + kBias, 0.0625f + kBias}}},
    {"FlipHV", With(Sprite(0, 0, 64, 32, 0, 0, 64, 32), [](SpriteParams& p) { p.flip = FLIP_HV; }),
     {{ClipX(0), ClipY(32), 0.00005f, 0.125f + kBias, -kBias},
      {ClipX(0), ClipY(0), 0.00005f, 0.125f + kBias, 0.0625f + kBias},
      {ClipX(64), ClipY(32), 0.00005f, -kBias, -kBias},
      {ClipX(64), ClipY(0), 0.00005f, -kBias, 0.0625f + kBias}}},
    {"FlipAboveThreeIsNone", With(Sprite(0, 0, 64, 32, 0, 0, 64, 32), [](SpriteParams& p) { p.flip = 7; }),
     {{ClipX(0), ClipY(32), 0.00005f, kBias, 0.0625f + kBias},
      {ClipX(0), ClipY(0), 0.00005f, kBias, kBias},
      {ClipX(64), ClipY(32), 0.00005f, 0.125f + kBias, 0.0625f + kBias},
      {ClipX(64), ClipY(0), 0.00005f, 0.125f + kBias, kBias}}},
    {"ScaleAboutPivot", With(Sprite(100, 100, 32, 32, 0, 0, 32, 32), [](SpriteParams& p) {
       // The pivot lies at 100 + 16 = 116 on both axes. Corners 16 pixels away move to 32 pixels
       // away, giving 84 and 148, while the source rectangle and so u and v stay the same.
       p.scaleX = 2, p.scaleY = 2, p.pivotX = 16, p.pivotY = 16;
     }),
     {{ClipX(84), ClipY(148), 0.00005f, kBias, 0.0625f + kBias},
      {ClipX(84), ClipY(84), 0.00005f, kBias, kBias},
      {ClipX(148), ClipY(148), 0.00005f, 0.0625f + kBias, 0.0625f + kBias},
      {ClipX(148), ClipY(84), 0.00005f, 0.0625f + kBias, kBias}}},
    {"PivotAtCornerScalesAway", With(Sprite(10, 20, 10, 10, 0, 0, 10, 10), [](SpriteParams& p) {
       // With the pivot at the sprite's own corner, (10, 20) stays fixed: the right edge becomes
       // 10 + 10 * 3 = 40 and the bottom 20 + 10 * 0.5 = 25.
       p.scaleX = 3, p.scaleY = 0.5f;
     }),
     {{ClipX(10), ClipY(25), 0.00005f, kBias, 10.f / 512 + kBias},
      {ClipX(10), ClipY(20), 0.00005f, kBias, kBias},
      {ClipX(40), ClipY(25), 0.00005f, 10.f / 512 + kBias, 10.f / 512 + kBias},
      {ClipX(40), ClipY(20), 0.00005f, 10.f / 512 + kBias, kBias}}},
    // A quarter turn in the screen plane: each corner moves to the next one clockwise.
    {"RotateZQuarter", With(Sprite(100, 100, 32, 32, 0, 0, 32, 32), [](SpriteParams& p) {
       // A full turn is 256 units, so 64 is 90 degrees. About the pivot (116, 116) the bottom-left
       // corner (100, 132) lands on (100, 100). Each vertex keeps its index and its texture
       // coordinates, so the picture turns with the corners.
       p.pivotX = 16, p.pivotY = 16, p.rotZ = 64;
     }),
     {{ClipX(100), ClipY(100), 0.81925f, kBias, 0.0625f + kBias},
      {ClipX(132), ClipY(100), 0.81925f, kBias, kBias},
      {ClipX(100), ClipY(132), 0.81925f, 0.0625f + kBias, 0.0625f + kBias},
      {ClipX(132), ClipY(132), 0.81925f, 0.0625f + kBias, kBias}}},
    // Angles are taken modulo 256: 320 and -192 are the same quarter turn.
    {"RotateZModulo", With(Sprite(100, 100, 32, 32, 0, 0, 32, 32), [](SpriteParams& p) {
       // 320 - 256 = 64, so the corners must equal those of the quarter turn above.
       p.pivotX = 16, p.pivotY = 16, p.rotZ = 320;
     }),
     {{ClipX(100), ClipY(100), 0.81925f, kBias, 0.0625f + kBias},
      {ClipX(132), ClipY(100), 0.81925f, kBias, kBias},
      {ClipX(100), ClipY(132), 0.81925f, 0.0625f + kBias, 0.0625f + kBias},
      {ClipX(132), ClipY(132), 0.81925f, 0.0625f + kBias, kBias}}},
    {"RotateZNegative", With(Sprite(100, 100, 32, 32, 0, 0, 32, 32), [](SpriteParams& p) {
       // C++ leaves -192 % 256 at -192, so negative angles need their own case; wrapped into
       // 0..255 the angle is -192 + 256 = 64.
       p.pivotX = 16, p.pivotY = 16, p.rotZ = -192;
     }),
     {{ClipX(100), ClipY(100), 0.81925f, kBias, 0.0625f + kBias},
      {ClipX(132), ClipY(100), 0.81925f, kBias, kBias},
      {ClipX(100), ClipY(132), 0.81925f, 0.0625f + kBias, 0.0625f + kBias},
      {ClipX(132), ClipY(132), 0.81925f, 0.0625f + kBias, kBias}}},
    // A half turn about Y mirrors left and right and turns the depth round.
    {"RotateYHalf", With(Sprite(0, 0, 32, 32, 0, 0, 32, 32), [](SpriteParams& p) {
       // Left edge 0 and right edge 32 change places about the pivot at 16. The depth is 0.8192 -
       // 0.00005, where the turn about Z gave 0.8192 + 0.00005; the difference is well above kEps,
       // so the depth's sign is really checked.
       p.pivotX = 16, p.pivotY = 16, p.rotY = 128;
     }),
     {{ClipX(32), ClipY(32), 0.81915f, kBias, 0.0625f + kBias},
      {ClipX(32), ClipY(0), 0.81915f, kBias, kBias},
      {ClipX(0), ClipY(32), 0.81915f, 0.0625f + kBias, 0.0625f + kBias},
      {ClipX(0), ClipY(0), 0.81915f, 0.0625f + kBias, kBias}}},
    // A half turn about X flips top and bottom.
    {"RotateXHalf", With(Sprite(0, 0, 32, 32, 0, 0, 32, 32), [](SpriteParams& p) {
       // Now y is mirrored and x stays: the bottom-left vertex moves from y = 32 to y = 0 but
       // keeps the v of the bottom edge.
       p.pivotX = 16, p.pivotY = 16, p.rotX = 128;
     }),
     {{ClipX(0), ClipY(0), 0.81915f, kBias, 0.0625f + kBias},
      {ClipX(0), ClipY(32), 0.81915f, kBias, kBias},
      {ClipX(32), ClipY(0), 0.81915f, 0.0625f + kBias, 0.0625f + kBias},
      {ClipX(32), ClipY(32), 0.81915f, 0.0625f + kBias, kBias}}},
};

// Joins the graphics set-up with the case table, so each row runs with its own freshly built
// fixture.
class SpriteVertexTest : public GraphicsFixture, public ::testing::WithParamInterface<VertexCase> {};

TEST_P(SpriteVertexTest, QueuesTheCornersOfTheSprite) {
  const VertexCase& c = GetParam();
  graphics_->ClearBatch();
  graphics_->DrawSprite(&c.params);
  graphics_->Render();
  // An assertion that stops the test, since the next line indexes the first recorded sprite.
  ASSERT_EQ(device().lastFrame().size(), 1u);
  const auto& vertices = device().lastFrame()[0].vertices;
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(vertices[i].x, c.corners[i].x, kEps);
    EXPECT_NEAR(vertices[i].y, c.corners[i].y, kEps);
    EXPECT_NEAR(vertices[i].z, c.corners[i].z, kEps);
    EXPECT_NEAR(vertices[i].u, c.corners[i].u, kEps);
    EXPECT_NEAR(vertices[i].v, c.corners[i].v, kEps);
    EXPECT_FLOAT_EQ(vertices[i].r, 255.f / 256);
    EXPECT_FLOAT_EQ(vertices[i].a, 255.f / 256);
  }
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, SpriteVertexTest, ::testing::ValuesIn(kVertexCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(GraphicsFixture, VertexColourIsEachChannelOver256) {
  SpriteParams p = Sprite(0, 0, 8, 8, 0, 0, 8, 8);
  // Alpha is the top byte, then red, green and blue. The four bytes differ so that swapped
  // channels show up: 0x80 gives 128/256 = 0.5 and 0x40 gives 64/256 = 0.25.
  p.color = 0x80FF4001;
  graphics_->DrawSprite(&p);
  graphics_->Render();
  const auto& v = device().lastFrame().at(0).vertices[3];
  EXPECT_FLOAT_EQ(v.r, 0.99609375f);
  EXPECT_FLOAT_EQ(v.g, 0.25f);
  EXPECT_FLOAT_EQ(v.b, 1.f / 256);
  EXPECT_FLOAT_EQ(v.a, 0.5f);
}

// Expected draw state for one colour and mode. The colour factors are channel * alpha / 65536,
// that is both bytes over 256 and multiplied; the last factor is alpha / 256 alone.
struct BlendCase {
  uint32_t color;
  int blend;
  int state;
  float factor[4];
};

TEST_F(GraphicsFixture, BlendStateAndFactorFollowColourAndMode) {
  const float kWhiteHalf = 255.f * 127 / 65536;
  const float kGrey = 159.f * 255 / 65536;
  // Under BLEND_NORMAL, opaque white expects state 0, white with alpha 127 or 0 expects 1, and an
  // opaque tint expects 2. BLEND_DEST_COLOR expects 5 and mode 2 expects 0 whatever the colour in
  // these rows, though the factors still follow the colour.
  const BlendCase cases[] = {
      {0xFFFFFFFF, BLEND_NORMAL, 0, {255.f * 255 / 65536, 255.f * 255 / 65536, 255.f * 255 / 65536, 255.f / 256}},
      {0x7FFFFFFF, BLEND_NORMAL, 1, {kWhiteHalf, kWhiteHalf, kWhiteHalf, 127.f / 256}},
      {0x00FFFFFF, BLEND_NORMAL, 1, {0, 0, 0, 0}},
      {0xFF9F9F9F, BLEND_NORMAL, 2, {kGrey, kGrey, kGrey, 255.f / 256}},
      {0xFF00FFFF, BLEND_NORMAL, 2, {0, 255.f * 255 / 65536, 255.f * 255 / 65536, 255.f / 256}},
      {0xFFFFFFFF, BLEND_DEST_COLOR, 5, {255.f * 255 / 65536, 255.f * 255 / 65536, 255.f * 255 / 65536, 255.f / 256}},
      {0x80FFFFFF, BLEND_DEST_COLOR, 5, {255.f * 128 / 65536, 255.f * 128 / 65536, 255.f * 128 / 65536, 0.5f}},
      {0xFF00FFFF, BLEND_DEST_COLOR, 5, {0, 255.f * 255 / 65536, 255.f * 255 / 65536, 255.f / 256}},
      {0x80FFFFFF, 2, 0, {255.f * 128 / 65536, 255.f * 128 / 65536, 255.f * 128 / 65536, 0.5f}},
      {0xFF123456, 2, 0, {18.f * 255 / 65536, 52.f * 255 / 65536, 86.f * 255 / 65536, 255.f / 256}},
  };
  for (const BlendCase& c : cases) {
    SpriteParams p = Sprite(0, 0, 8, 8, 0, 0, 8, 8);
    p.color = c.color;
    p.blend = c.blend;
    // All cases go into one batch; each sprite becomes its own draw in queue order, so index i
    // below matches row i.
    graphics_->DrawSprite(&p);
  }
  graphics_->Render();
  ASSERT_EQ(device().lastFrame().size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(::testing::Message() << std::hex << cases[i].color << " blend " << cases[i].blend);
    const auto& draw = device().lastFrame()[i].draw;
    EXPECT_EQ(draw.blendState, cases[i].state);
    EXPECT_FLOAT_EQ(draw.factor.r, cases[i].factor[0]);
    EXPECT_FLOAT_EQ(draw.factor.g, cases[i].factor[1]);
    EXPECT_FLOAT_EQ(draw.factor.b, cases[i].factor[2]);
    EXPECT_FLOAT_EQ(draw.factor.a, cases[i].factor[3]);
  }
  // The example of a half-transparent window body.
  EXPECT_NEAR(device().lastFrame()[1].draw.factor.r, 0.4942f, 1e-4f);
  EXPECT_NEAR(device().lastFrame()[1].draw.factor.a, 0.4961f, 1e-4f);
}

TEST_F(GraphicsFixture, BatchDrawsAtMost14969SpritesAndLaterOnesOnlyOverwriteTheSpare) {
  for (int i = 0; i < kSpriteCapacity + 5; ++i) {
    // Position and slot both derive from i, so the checks below can tell which sprite ended up in
    // a row.
    SpriteParams p = Sprite(i % 1280, 0, 4, 4, 0, 0, 4, 4);
    p.texture = i % kTextureSlots;
    graphics_->DrawSprite(&p);
  }
  EXPECT_EQ(graphics_->spriteCount, 14969u);
  // The last sprite submitted sits in the row just past the drawn ones, while the count stays at
  // 14969.
  EXPECT_EQ(graphics_->spriteTexture[14969], (kSpriteCapacity + 4) % kTextureSlots);
  graphics_->Render();
  ASSERT_EQ(device().lastFrame().size(), 14969u);
  // Index 14968 is the last sprite that counts; its x is 14968 % 1280 = 888. A later sprite here
  // would mean the overflow had reached a drawn row.
  EXPECT_EQ(device().lastFrame().back().draw.textureSlot, 14968 % kTextureSlots);
  EXPECT_NEAR(device().lastFrame().back().vertices[0].x, ClipX(14968 % 1280), kEps);
}

TEST_F(GraphicsFixture, SpriteWithSlotOutsideTheTableIsSkipped) {
  SpriteParams p = Sprite(0, 0, 4, 4, 0, 0, 4, 4);
  for (int slot : {-1, 1568, 100000}) {
    p.texture = slot;
    // The return value is 1 even for a skipped sprite, so only spriteCount tells whether it was
    // queued.
    EXPECT_EQ(graphics_->DrawSprite(&p), 1);
  }
  EXPECT_EQ(graphics_->spriteCount, 0u);
  p.texture = 1567;
  graphics_->DrawSprite(&p);
  EXPECT_EQ(graphics_->spriteCount, 1u);
}

TEST_F(GraphicsFixture, ClearBatchEmptiesTheFrame) {
  SpriteParams p = Sprite(0, 0, 4, 4, 0, 0, 4, 4);
  p.texture = 9;
  graphics_->DrawSprite(&p);
  graphics_->DrawSprite(&p);
  graphics_->ClearBatch();
  EXPECT_EQ(graphics_->spriteCount, 0u);
  EXPECT_EQ(graphics_->spriteTexture[0], 0);
  // A queued sprite at x = 0 has clip x -1, so 0 proves that the vertex was wiped and not merely
  // left out of the count.
  EXPECT_EQ(graphics_->vertices[0].x, 0.f);
  graphics_->Render();
  EXPECT_TRUE(device().lastFrame().empty());
  // A frame without sprites is still presented.
  EXPECT_EQ(device().presents(), 1);
}

TEST_F(GraphicsFixture, ClearBatchAfterAFullBatchZeroesEveryRowItWroteAndTheSpare) {
  SpriteParams p = Sprite(0, 0, 4, 4, 0, 0, 4, 4);
  p.texture = 9;
  p.color = 0xFF123456;
  for (int i = 0; i < kSpriteCapacity + 5; ++i) graphics_->DrawSprite(&p);
  // ClearBatch therefore cannot use spriteCount alone to decide how many rows to wipe.
  graphics_->spriteCount = 0;  // a caller that rewinds the batch by hand still gets it cleared
  graphics_->ClearBatch();
  // The first row, the last drawn row and the spare are the edges of what the overfull batch
  // wrote.
  for (int row : {0, kSpritesDrawn - 1, kSpritesDrawn}) {
    EXPECT_EQ(graphics_->spriteTexture[row], 0) << row;
    EXPECT_EQ(graphics_->spriteColor[row], 0u) << row;
    // Four vertices belong to each row, so + 3 picks the top-right corner, whose x was non-zero
    // before the clear.
    EXPECT_EQ(graphics_->vertices[static_cast<size_t>(row) * 4 + 3].x, 0.f) << row;
  }
  // The next frame starts from the top again.
  graphics_->DrawSprite(&p);
  // Clearing must also work for a short batch that follows a full one.
  graphics_->ClearBatch();
  EXPECT_EQ(graphics_->spriteTexture[0], 0);
  EXPECT_EQ(graphics_->spriteCount, 0u);
}

TEST_F(GraphicsFixture, PresentFollowsVsyncAndALostDeviceIsReported) {
  system_->vsync = 1;
  EXPECT_TRUE(graphics_->Render());
  EXPECT_TRUE(device().lastVsync());
  EXPECT_EQ(graphics_->CheckDevice(), DeviceStatus::kOk);
  device().SimulateLoss();
  EXPECT_FALSE(graphics_->Render());
  // Render both returns false and raises this flag in the shared System, so the loss can be seen
  // without asking the device.
  EXPECT_EQ(system_->deviceLost, 1);
  EXPECT_EQ(graphics_->CheckDevice(), DeviceStatus::kHungOrReset);
}

TEST_F(GraphicsFixture, ReleaseAllDropsTheDeviceAndInitMakesANewOne) {
  // Has to be set before Init, which passes the mode to the device it creates.
  system_->fullScreen = 1;
  ASSERT_TRUE(graphics_->Init());
  EXPECT_TRUE(device().fullScreen());
  ASSERT_EQ(graphics_->CreateTextureFromDib16(3, Dib16(4, 4), 4, 4), 1);
  EXPECT_TRUE(graphics_->HasTexture(3));
  EXPECT_TRUE(graphics_->ReleaseAll());
  graphics_->ResetPointers();
  EXPECT_EQ(graphics_->gpu(), nullptr);
  // The textures went with the device; the flag records that the slots need filling again.
  EXPECT_TRUE(graphics_->texturesLost());
  EXPECT_TRUE(graphics_->Render());  // no device: nothing to draw
  ASSERT_TRUE(graphics_->Init());
  // Init brings back a device but no textures: slot 3 was filled before the release and is now
  // empty.
  EXPECT_FALSE(graphics_->HasTexture(3));
}

// A device that keeps no frames (the runner without a picture) gets an empty batch and the
// renderer builds no vertices for it; the slots, colours and textures work as before, and a
// device that records gets the whole batch again.
TEST_F(GraphicsFixture, ADeviceThatKeepsNoFramesGetsNoVertices) {
  // The factory takes effect at the next Init, so the order of these two calls matters.
  host_->SetGpuDeviceFactory(&platform::gpu::CreateTexturesOnlyRecordingDevice);
  ASSERT_TRUE(graphics_->Init());
  EXPECT_FALSE(device().UsesBatch());
  SpriteParams p = Sprite(100, 100, 4, 4, 0, 0, 4, 4);
  p.texture = 9;
  p.color = 0xFF123456;
  graphics_->DrawSprite(&p);
  EXPECT_EQ(graphics_->spriteCount, 1u);
  EXPECT_EQ(graphics_->spriteTexture[0], 9);
  EXPECT_EQ(graphics_->spriteColor[0], 0xFF123456u);
  // With vertices built, x = 100 would give -0.84375 here; 0 shows that the step was left out.
  EXPECT_EQ(graphics_->vertices[0].x, 0.f);
  EXPECT_TRUE(graphics_->Render());
  EXPECT_TRUE(device().lastFrame().empty());
  EXPECT_EQ(device().framesDrawn(), 1);
  ASSERT_EQ(graphics_->CreateTextureFromDib16(3, Dib16(4, 4), 4, 4), 1);
  EXPECT_TRUE(graphics_->HasTexture(3));
  // Empties the queued sprite, so the recording device below receives exactly one.
  graphics_->ClearBatch();

  // Null returns the host to its recording device, again from the next Init on.
  host_->SetGpuDeviceFactory(nullptr);
  ASSERT_TRUE(graphics_->Init());
  graphics_->DrawSprite(&p);
  EXPECT_NEAR(graphics_->vertices[0].x, ClipX(100), kEps);
  graphics_->Render();
  ASSERT_EQ(device().lastFrame().size(), 1u);
  EXPECT_NEAR(device().lastFrame()[0].vertices[0].x, ClipX(100), kEps);
}

TEST_F(GraphicsFixture, InitFailsWhenAShaderFileIsMissing) {
  graphics_->ReleaseAll();
  // The shader files are looked up relative to the working directory, so moving to the data
  // directory hides them; the old path is also the source for the copies.
  const auto here = std::filesystem::current_path();
  std::filesystem::current_path(dataDir());
  EXPECT_FALSE(graphics_->Init());
  std::filesystem::copy_file(here / "SampleVS.cso", dataDir() / "SampleVS.cso");
  // One shader of the pair is not enough.
  EXPECT_FALSE(graphics_->Init());
  std::filesystem::copy_file(here / "SamplePS.cso", dataDir() / "SamplePS.cso");
  EXPECT_TRUE(graphics_->Init());
  // Restored so that later tests in the same process find the shaders; the checks above use
  // EXPECT, so a failed one still reaches this line.
  std::filesystem::current_path(here);
}

}  // namespace
