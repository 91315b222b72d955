// The game's battle frame on OpenGL under an X server, with the sample data's textures: a
// member's spell on all enemies is in flight, and the screenshot shows its particles on each
// enemy. Writes "battle_effect_in_flight.png" beside the test. Skipped without a display or
// the sample data.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <filesystem>
#include <vector>

#include "engine/graphics/sprite_renderer.h"
#include "engine/graphics/texture_slots.h"
#include "game/game.h"
#include "platform/headless/headless_host.h"
#include "tests/battle_screen/test_battle_layout.h"
#include "tests/graphics/graphics_fixture.h"
#include "tests/world/owned_game.h"
#include "tests/world/sample_data.h"
#include "world/battle_record/battle_scene_entity.h"
#include "world/map_scene_entity.h"
#include "world/textures/texture_set.h"

namespace {

constexpr int kSpell = 45;  // a storm on all enemies: a wide orbit of glowing particles

class BattleEffectOnScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no X display (run under xvfb-run)";
    data_ = world_test::FindSampleData();
    if (!data_) GTEST_SKIP() << "no sample data yet (build the tesvi_data target first)";
    auto host = std::make_unique<platform::HeadlessHost>();
    host->SetGpuDeviceFactory(&platform::gpu::CreateOffscreenGlDevice);
    previousHost_ = platform::Install(std::move(host));
    game_ = world_test::MakeGame();
    world_test::UseDataFolder(*game_, *data_);
    game_->LinkRecords();
    ASSERT_TRUE(world_test::InitGraphicsInGameFolder(*game_));
    ASSERT_EQ(game_->graphics->gpu()->backend(), platform::gpu::Backend::kOpenGl);
    game_->graphics->textureSet.passStep = 0;
    ASSERT_TRUE(game_->LoadGameData());
    CReSur textures(game_->graphics.get(), game_->system.get(), game_->mapScene.get());
    for (int call = 1; call < 97 && game_->mapScene->scene.reloadPending == 1; ++call)
      ASSERT_TRUE(textures.Reload(0));
    ASSERT_TRUE(game_->graphics->HasTexture(TEX_EFFECT));
  }
  void TearDown() override {
    game_.reset();
    if (previousHost_) platform::Install(std::move(previousHost_));
  }

  void LayOutBattle(bool casting) {
    MapSceneEntity& world = *game_->mapScene;
    battle_screen_test::LayOutTestBattle(world, *game_->battleScene);
    for (int k = 0; k < kEnemyBattlers; ++k) world.scene.enemyTexture[battle_screen_test::kTestTroop][k] = TEX_ENEMY;
    battle_screen_test::CastBy(world, *game_->battleScene, 0, kSpell, 0, 1);
    // Without the MP and EN for it the same turn runs, but the spell fails and shows nothing.
    if (!casting) game_->battleScene->party[0].mp = game_->battleScene->party[0].en = 0;
  }

  // Plays the turn from its first frame into phase 2, then draws the frame.
  std::vector<uint32_t> Screenshot() {
    for (int frame = 1; frame < 20; ++frame) game_->BattleStateFrame();
    EXPECT_EQ(game_->battleScene->phase, 2);
    game_->graphics->Render();
    std::vector<uint32_t> rgba;
    EXPECT_TRUE(game_->graphics->gpu()->ReadTarget(rgba));
    return rgba;
  }

  std::optional<std::filesystem::path> data_;
  std::unique_ptr<platform::Host> previousHost_;
  world_test::OwnedGame game_;
};

TEST_F(BattleEffectOnScreenTest, SpellOnAllEnemiesShowsItsParticlesOnEveryEnemy) {
  LayOutBattle(false);
  const std::vector<uint32_t> plain = Screenshot();
  LayOutBattle(true);
  const std::vector<uint32_t> casting = Screenshot();
  ASSERT_EQ(plain.size(), 1280u * 720u);
  ASSERT_EQ(casting.size(), plain.size());

  tesvi_test::PngPicture picture;
  picture.width = 1280;
  picture.height = 720;
  picture.colorType = 2;  // RGB
  picture.pixel = [&](int x, int y) {
    const uint32_t c = casting[static_cast<size_t>(y) * 1280 + x];
    return std::vector<uint16_t>{static_cast<uint16_t>(c & 0xFF), static_cast<uint16_t>((c >> 8) & 0xFF),
                                 static_cast<uint16_t>((c >> 16) & 0xFF)};
  };
  const auto shot = std::filesystem::current_path() / "battle_effect_in_flight.png";
  ASSERT_TRUE(tesvi_test::WritePng(shot, picture));
  std::cout << "screenshot: " << shot << "\n";

  ASSERT_EQ(game_->battleScene->costLacking, 0);  // the spell was paid for
  ASSERT_EQ(game_->battleScene->effectAnchor, 0);  // and is drawn on its targets
  // The battle itself is drawn (not a cleared target), and the spell changes the picture
  // around every enemy's anchor and nowhere near the party.
  int lit = 0;
  for (uint32_t c : plain) lit += (c & 0xFFFFFF) != 0 ? 1 : 0;
  EXPECT_GT(lit, 1280 * 720 / 2);
  const BattleSceneEntity& battle = *game_->battleScene;
  auto changedAround = [&](int cx, int cy) {
    int changed = 0;
    for (int y = std::max(0, cy - 200); y < std::min(720, cy + 200); ++y)
      for (int x = std::max(0, cx - 200); x < std::min(1280, cx + 200); ++x)
        changed += plain[static_cast<size_t>(y) * 1280 + x] != casting[static_cast<size_t>(y) * 1280 + x] ? 1 : 0;
    return changed;
  };
  for (int k = 0; k < kEnemyBattlers; ++k) {
    const EnemyBattler& row = battle.enemies[k];
    EXPECT_GT(changedAround(row.screenX + 48, row.screenY + 96), 100) << "enemy " << k;
  }
  for (int p = 1; p < kPartyBattlers; ++p) {
    const PartyBattler& row = battle.party[p];
    int changed = 0;
    for (int y = row.screenY + 60; y < row.screenY + 180 && y < 720; ++y)
      for (int x = row.screenX + 60; x < row.screenX + 130; ++x)
        changed += plain[static_cast<size_t>(y) * 1280 + x] != casting[static_cast<size_t>(y) * 1280 + x] ? 1 : 0;
    EXPECT_EQ(changed, 0) << "member " << p;
  }
}

}  // namespace
