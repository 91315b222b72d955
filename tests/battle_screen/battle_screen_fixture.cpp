/*
 * Sets up a game on a headless host with a test battle laid out, and turns the renderer's queued
 * vertices back into screen pixels and texels that tests can compare. A test changes the battle
 * state directly or through StartTurn and Arm, then calls DrawPass, which empties the batch, runs
 * the sprite pass and returns what it queued in drawing order. Nothing is rendered: the checks
 * work on the queue alone. The previous host is kept during the test and put back once the game is
 * gone.
 */
#include "tests/battle_screen/battle_screen_fixture.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "battle_screen/battle_sprites.h"
#include "tests/battle_screen/test_battle_layout.h"
#include "engine/graphics/texture_slots.h"
#include "world/data/derived_tables.h"

namespace battle_screen_test {

namespace {

// Undoes the scaling to clip space, where 0.00078125 is 1 / 1280: -1 gives pixel 0, 0 gives 640
// and 1 gives 1280. ScreenY also flips the axis, so 1 is the top and -1 is row 720.
double ScreenX(float clipX) { return (clipX / 0.00078125 + 1280.0) / 2.0; }
double ScreenY(float clipY) { return (720.0 - clipY / 0.00138888) / 2.0; }
int Round(double v) { return static_cast<int>(std::lround(v)); }

}  // namespace

void BattleScreenTest::SetUp() {
  auto host = std::make_unique<platform::HeadlessHost>();
  // The plain pointer has to be taken before the move, which hands ownership to the platform.
  host_ = host.get();
  previousHost_ = platform::Install(std::move(host));
  game_ = world_test::MakeGame();
  game_->LinkRecords();
  WriteAngleTables(*game_->mapScene);
  LayOutTestBattle(world(), battle());
  ClearBatch();
}

void BattleScreenTest::TearDown() {
  // The game was created under the headless host, so it is destroyed before that host is replaced.
  game_.reset();
  platform::Install(std::move(previousHost_));
}

SceneState& BattleScreenTest::scene() { return game_->mapScene->scene; }

void BattleScreenTest::ClearBatch() { game_->graphics->ClearBatch(); }

std::vector<QueuedSprite> BattleScreenTest::Batch() const {
  const CDx_Gr& g = *game_->graphics;
  std::vector<QueuedSprite> sprites;
  for (uint32_t i = 0; i < g.spriteCount; ++i) {
    QueuedSprite s;
    s.texture = g.spriteTexture[i];
    s.colour = g.spriteColor[i];
    s.blend = g.spriteBlend[i];
    // Corners in strip order: bottom-left, top-left, bottom-right, top-right.
    const auto* v = &g.vertices[4 * i];
    double xs[4], ys[4], us[4], vs[4];
    for (int k = 0; k < 4; ++k) {
      xs[k] = ScreenX(v[k].x);
      ys[k] = ScreenY(v[k].y);
      us[k] = v[k].u;
      vs[k] = v[k].v;
      // The mean of the four corners stays the same however the sprite is turned about its centre,
      // unlike the bounds below.
      s.centreX += xs[k] / 4;
      s.centreY += ys[k] / 4;
    }
    s.left = Round(*std::min_element(xs, xs + 4));
    s.right = Round(*std::max_element(xs, xs + 4));
    s.top = Round(*std::min_element(ys, ys + 4));
    s.bottom = Round(*std::max_element(ys, ys + 4));
    // Texture coordinates are fractions of the texture's side, 512 texels for ordinary textures
    // and 128 for glyphs.
    const double texels = s.texture < kGlyphTextureMin ? 512.0 : 128.0;
    s.srcX = Round(std::min(us[1], us[3]) * texels);
    s.srcW = Round(std::abs(us[3] - us[1]) * texels);
    s.srcY = Round(std::min(vs[1], vs[0]) * texels);
    s.srcH = Round(std::abs(vs[0] - vs[1]) * texels);
    s.mirrored = us[1] > us[3];
    s.turned = v[0].z > 0.5f;
    // The top edge's direction on the screen (y down) is the turn about Z.
    const double turn = std::atan2(ys[3] - ys[1], xs[3] - xs[1]) / (2 * std::numbers::pi) * 256.0;
    // A full turn is 256 units. Adding 256 before the remainder folds negative angles: a quarter
    // turn back, -64, becomes 192.
    s.rotZ = (Round(turn) + 256) % 256;
    sprites.push_back(s);
  }
  return sprites;
}

std::vector<QueuedSprite> BattleScreenTest::DrawPass() {
  ClearBatch();
  CObjectZoDXBtl30 view(records(), effects());
  view.DrawActorsAndEffects();
  return Batch();
}

void BattleScreenTest::StartTurn(int actor, int phase, int phaseFrame) {
  scene().roundRunning = 1;
  battle().actor = actor;
  // actorEnemy is the slot within the troop, so battler 7 after five members is slot 2. On a
  // member's turn it keeps its earlier value.
  if (actor >= kPartyBattlers) battle().actorEnemy = actor - kPartyBattlers;
  battle().phase = phase;
  battle().phaseFrame = phaseFrame;
}

void BattleScreenTest::Arm(int position, int item, int poseClass) {
  battle().party[position].weapon = item;
  // The pose class belongs to the item, so it changes for everyone holding the same item.
  world().items[item].poseClass = poseClass;
}

std::vector<QueuedSprite> OfTexture(const std::vector<QueuedSprite>& batch, int texture) {
  std::vector<QueuedSprite> out;
  for (const QueuedSprite& s : batch)
    if (s.texture == texture) out.push_back(s);
  return out;
}

}  // namespace battle_screen_test
