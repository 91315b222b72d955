// The tile map view: the camera near and away from the map's edges, screen positions, and
// the layers drawn below and above the objects.
#include "field/tile_map_view.h"
#include "tests/field/field_fixture.h"
#include "world/scenario/fades.h"

namespace field_test {
namespace {

class CameraTest : public FieldTest {
 protected:
  void SetUp() override {
    FieldTest::SetUp();
    UseBlankMap(60, 50);  // 2880 x 2400 pixels under the 1248 x 720 view
  }
  CBGZoDX View() { return CBGZoDX(records(), frame()); }
  void Place(int x, int y, int dirX, int dirY) {
    ObjectEntry& p = object(0);
    p.worldX = x;
    p.worldY = y;
    p.dirX = dirX;
    p.dirY = dirY;
    p.speed = 3;
    p.cameraX = p.cameraY = -1;
  }
};

struct Horizontal {
  int x, dirX;
  bool scrolls;
  int cameraX;  // -1: unchanged
};

TEST_F(CameraTest, HorizontallyTheCameraWaitsNearTheEdgesAndFollowsBetween) {
  for (const Horizontal& h : {Horizontal{576, 1, false, -1}, Horizontal{624, -1, false, 0},
                              Horizontal{624, 1, true, 0}, Horizontal{672, 1, true, 48},
                              Horizontal{2160, 1, false, 1536}, Horizontal{2160, -1, true, 1536},
                              Horizontal{2208, -1, false, -1}, Horizontal{2500, 1, false, -1}}) {
    Place(h.x, 1200, h.dirX, 0);
    View().UpdateCamera();
    EXPECT_EQ(object(0).scrollsCameraX, h.scrolls ? 1 : 0) << h.x << " dir " << h.dirX;
    EXPECT_EQ(object(0).screenStepX, h.scrolls ? 0 : 3) << h.x;
    EXPECT_EQ(object(0).cameraX, h.cameraX) << h.x << " dir " << h.dirX;
  }
}

struct Vertical {
  int y, dirY;
  bool scrolls;
  int cameraY;
};

TEST_F(CameraTest, VerticallyThePlayersRowIsCentredOnAHalfCell) {
  for (const Vertical& v : {Vertical{336, 1, false, -1}, Vertical{384, -1, false, 24}, Vertical{432, 1, true, 72},
                            Vertical{1968, 1, false, 1608}, Vertical{1968, -1, true, 1608},
                            Vertical{2016, -1, false, -1}}) {
    Place(1200, v.y, 0, v.dirY);
    View().UpdateCamera();
    EXPECT_EQ(object(0).scrollsCameraY, v.scrolls ? 1 : 0) << v.y << " dir " << v.dirY;
    EXPECT_EQ(object(0).cameraY, v.cameraY) << v.y << " dir " << v.dirY;
  }
}

TEST_F(CameraTest, ScreenPositionsFromThePlayersCamera) {
  Place(0, 0, 0, 0);
  View().ComputeActorScreenPos(0);
  EXPECT_EQ(object(0).cameraX, 0);
  EXPECT_EQ(object(0).cameraY, 24);
  EXPECT_EQ(object(0).screenX, 0);
  EXPECT_EQ(object(0).screenY, -24);
  Place(1200, 1200, 0, 0);
  View().ComputeActorScreenPos(0);
  EXPECT_EQ(object(0).cameraX, 576);
  EXPECT_EQ(object(0).cameraY, 816);
  EXPECT_EQ(object(0).screenX, 624);
  EXPECT_EQ(object(0).screenY, 360);
  // Another object is placed against the same camera; at the far edges the camera stops.
  object(7).worldX = 1296;
  object(7).worldY = 1104;
  View().ComputeActorScreenPos(7);
  EXPECT_EQ(object(7).screenX, 720);
  EXPECT_EQ(object(7).screenY, 264);
  Place(2800, 2350, 0, 0);
  View().ComputeActorScreenPos(0);
  EXPECT_EQ(object(0).cameraX, 2880 - 1248 - 96);
  EXPECT_EQ(object(0).cameraY, 2400 - 720 - 72);
}

TEST_F(CameraTest, LayersAreDrawnFromTheCameraCellWithTheScrolledPartOfTheStep) {
  // The camera at cell (2, 1), the player 12 pixels into a scrolled step to the right.
  Place(1200, 1200, 1, 0);
  object(0).cameraX = 96;
  object(0).cameraY = 48;
  object(0).scrollsCameraX = 1;
  object(0).stepProgress = 12;
  world().mapCells.Set(0, 2, 1, 5);   // the camera's own cell
  world().mapCells.Set(0, 3, 2, 6);   // one right and one down
  world().mapCells.Set(0, 29, 17, 9); // the last column and row drawn (28 x 17 from the camera)
  world().mapCells.Set(0, 30, 1, 9);  // beyond the block: not drawn
  world().mapCells.Set(10, 2, 1, 7);  // the upper layers start from the same cell
  View().DrawMap(0);
  std::vector<QueuedSprite> below = Batch();
  ASSERT_EQ(below.size(), 3u);
  EXPECT_EQ(below[0], (QueuedSprite{160, 0xFFFFFFFF, -44, -48, 48, 48, 80, 0, 16, 16}));
  EXPECT_EQ(below[1].x, 4);
  EXPECT_EQ(below[1].y, 0);
  EXPECT_EQ(below[2].x, -44 + 48 * 27);
  EXPECT_EQ(below[2].y, -48 + 48 * 16);
  game_->graphics->ClearBatch();
  object(0).cameraX = 0;  // the upper pass keeps the cell the lower one used
  View().DrawMap(1);
  std::vector<QueuedSprite> above = Batch();
  ASSERT_EQ(above.size(), 1u);
  EXPECT_EQ(above[0].texture, 164);
  EXPECT_EQ(above[0].x, -44);
}

TEST_F(CameraTest, TheViewAtTheMapsEdgeDrawsNothingBeyondIt) {
  // A 3 x 3 map filled with tiles, seen from its corner: no row wraps into the next.
  UseBlankMap(3, 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x) world().mapCells.Set(0, x, y, 1);
  Place(0, 0, 0, 0);
  object(0).cameraX = 0;
  object(0).cameraY = 0;
  View().DrawMap(0);
  EXPECT_EQ(Batch().size(), 9u);
}

TEST_F(CameraTest, AnimatedTilesStepThroughFourNeighbouringCells) {
  Place(1200, 1200, 0, 0);
  object(0).cameraX = 0;
  object(0).cameraY = 0;
  world().mapCells.Set(5, 0, 0, 2100);  // fast: 3 frames a cell
  world().mapCells.Set(1, 1, 0, 100);   // slow: 12 frames a cell
  std::vector<std::pair<int, int>> fast, slow;
  for (int f = 0; f < 48; ++f) {
    game_->graphics->ClearBatch();
    View().DrawMap(0);
    const std::vector<QueuedSprite> s = Batch();
    ASSERT_EQ(s.size(), 2u);
    slow.push_back({s[0].srcX / 16, s[0].srcY / 16});
    fast.push_back({s[1].srcX / 16, s[1].srcY / 16});
  }
  EXPECT_EQ(fast[0], std::make_pair(52, 8));
  EXPECT_EQ(fast[2], std::make_pair(52, 8));
  EXPECT_EQ(fast[3], std::make_pair(53, 8));
  EXPECT_EQ(fast[11], std::make_pair(55, 8));
  EXPECT_EQ(fast[12], std::make_pair(52, 8));
  EXPECT_EQ(slow[0], std::make_pair(100, 0));
  EXPECT_EQ(slow[11], std::make_pair(100, 0));
  EXPECT_EQ(slow[12], std::make_pair(101, 0));
  EXPECT_EQ(slow[47], std::make_pair(103, 0));
}

TEST_F(CameraTest, HalfTransparentLayers) {
  Place(1200, 1200, 0, 0);
  object(0).cameraX = object(0).cameraY = 0;
  for (int layer = 0; layer < 17; ++layer) world().mapCells.Set(layer, layer, 0, 1);
  View().DrawMap(0);
  View().DrawMap(1);
  const std::vector<QueuedSprite> s = Batch();
  ASSERT_EQ(s.size(), 17u);
  for (int layer = 0; layer < 17; ++layer) {
    const bool half = layer == 2 || layer == 6 || layer == 8 || layer == 9 || layer == 12 || layer >= 14;
    EXPECT_EQ(s[layer].color, half ? 0x7FFFFFFFu : 0xFFFFFFFFu) << "layer " << layer;
  }
}

TEST(FadeTest, TheScreenFadeSaturatesAndEndsItsRequests) {
  SceneState scene;
  scene.fadeOut = 1;
  for (int i = 0; i < 50; ++i) UpdateScreenFade(scene);
  EXPECT_EQ(scene.fadeAlpha, 250);
  UpdateScreenFade(scene);
  UpdateScreenFade(scene);
  EXPECT_EQ(scene.fadeAlpha, 255);
  // Both set: up then down, so 255 becomes 250 and the flags stay.
  scene.fadeIn = 1;
  UpdateScreenFade(scene);
  EXPECT_EQ(scene.fadeAlpha, 250);
  EXPECT_EQ(scene.fadeOut, 1);
  scene.fadeOut = 0;
  scene.fadeAlpha = 3;  // not a multiple of 5: still stops at 0
  UpdateScreenFade(scene);
  EXPECT_EQ(scene.fadeAlpha, 0);
  EXPECT_EQ(scene.fadeIn, 1);
  UpdateScreenFade(scene);
  EXPECT_EQ(scene.fadeIn, 0);
}

TEST(FadeTest, TheMusicFadeInTakesAHundredStepsAndOneMore) {
  System system;
  CXa2 audio;
  FadeFrameState state;
  system.bgmVolume = 8000;
  system.bgmFadeIn = 1;
  int calls = 0;
  while (system.bgmFadeIn != 0 && calls < 1000) {
    UpdateMusicFade(system, audio, state);
    ++calls;
  }
  EXPECT_EQ(calls, 101);
  EXPECT_EQ(state.musicFadeInStarted, 0);
  system.bgmVolume = 0;
  system.bgmFadeIn = 1;
  UpdateMusicFade(system, audio, state);
  EXPECT_EQ(system.bgmFadeIn, 0) << "a silent target ends at once";
}

}  // namespace
}  // namespace field_test
