// The sample data's battle pictures hold what the battle draws from them: every particle cell
// of the effects, and the weapon slashes' strike frames beside an empty resting cell.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "battle_screen/action_effect_table.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/graphics/texture_slots.h"
#include "platform/headless/recording_device.h"
#include "platform/headless/headless_host.h"
#include "tests/world/owned_game.h"
#include "tests/world/sample_data.h"
#include "world/textures/texture_set.h"

namespace {

// The sample data's textures as the start-up pass leaves them on the recording device.
class SampleBattleCells : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto data = world_test::FindSampleData();
    if (!data) GTEST_SKIP() << "no sample data yet (build the tesvi_data target first)";
    previousHost_ = platform::Install(std::make_unique<platform::HeadlessHost>());
    game_ = world_test::MakeGame();
    world_test::UseDataFolder(*game_, *data);
    game_->LinkRecords();
    ASSERT_TRUE(world_test::InitGraphicsInGameFolder(*game_));
    game_->graphics->textureSet.passStep = 0;
    ASSERT_TRUE(game_->LoadGameData());
    CReSur textures(game_->graphics.get(), game_->system.get(), game_->mapScene.get());
    for (int call = 1; call < 97 && game_->mapScene->scene.reloadPending == 1; ++call)
      ASSERT_TRUE(textures.Reload(0));
    device_ = dynamic_cast<platform::gpu::RecordingDevice*>(game_->graphics->gpu());
    ASSERT_NE(device_, nullptr);
  }
  void TearDown() override {
    game_.reset();
    if (previousHost_) platform::Install(std::move(previousHost_));
  }

  // Opaque texels in the w x h cell at (x, y) of a slot's texture, wrapping as the sampler does.
  int Drawn(int slot, int x0, int y0, int w, int h) const {
    const auto* texture = device_->texture(slot);
    if (texture == nullptr) return 0;
    int opaque = 0;
    for (int y = y0; y < y0 + h; ++y)
      for (int x = x0; x < x0 + w; ++x) {
        const int u = (x % texture->width + texture->width) % texture->width;
        const int v = (y % texture->height + texture->height) % texture->height;
        opaque += (texture->At(u, v) & 0x8000) != 0 ? 1 : 0;
      }
    return opaque;
  }

  std::unique_ptr<platform::Host> previousHost_;
  world_test::OwnedGame game_;
  platform::gpu::RecordingDevice* device_ = nullptr;
};

TEST_F(SampleBattleCells, EveryCellTheEffectsDrawHoldsAPicture) {
  // Cells in 32-texel units: the table's, the item set's and the default set's.
  std::set<std::pair<int, int>> cells = {{ItemEffectParams().cellX, ItemEffectParams().cellY},
                                         {DefaultEffectParams().cellX, DefaultEffectParams().cellY}};
  for (const EffectTableRow& row : EffectTableRows()) cells.insert({row.cellX, row.cellY});
  for (const auto& [x, y] : cells)
    EXPECT_GT(Drawn(TEX_EFFECT, x * 32, y * 32, 32, 32), 20) << "cell (" << x << ", " << y << ")";
  EXPECT_GT(Drawn(TEX_EFFECT, 64, 160, 32, 32), 20) << "the reflect spark";
}

TEST_F(SampleBattleCells, SlashRestsOnAnEmptyCellAndStrikesWithDrawnOnes) {
  // A slash of column c, row r on sheet q is drawn from quadrant q + (128 c + 32 f - 32, 80 r)
  // for its frame f: 0 between strikes, 1 and 2 while it strikes.
  for (int sheet = 0; sheet < 3; ++sheet)
    for (int row = 0; row < 3; ++row)
      for (int column = 0; column < 2; ++column) {
        SCOPED_TRACE(testing::Message() << "sheet " << sheet << " row " << row << " column " << column);
        const int x = (sheet % 2) * 256 + column * 128 - 32, y = (sheet / 2) * 256 + row * 80;
        EXPECT_EQ(Drawn(TEX_WEAPON_SLASH, x, y, 32, 80), 0);
        EXPECT_GT(Drawn(TEX_WEAPON_SLASH, x + 32, y, 32, 80), 10);
        EXPECT_GT(Drawn(TEX_WEAPON_SLASH, x + 64, y, 32, 80), 10);
      }
}

}  // namespace
