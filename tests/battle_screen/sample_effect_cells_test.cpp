// Every particle cell the effects draw holds a picture in the sample data's effect texture,
// so every spell, technique and item shows its effect in the sample game.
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

// Loads the sample data through the game's own start-up calls onto a headless host, then looks at
// the texture the recording device holds in slot TEX_EFFECT. The cells to check are gathered from
// the effect table, the item set and the default set; being a set, they are each checked once
// however many rows share them. The host must be installed before the game is made, and the game
// lives in an inner block so that it ends before the previous host returns.
TEST(SampleEffectCells, EveryCellTheEffectsDrawHoldsAPicture) {
  const auto data = world_test::FindSampleData();
  if (!data) GTEST_SKIP() << "no sample data yet (build the tesvi_data target first)";
  auto host = std::make_unique<platform::HeadlessHost>();
  auto previousHost = platform::Install(std::move(host));
  {
    auto game = world_test::MakeGame();
    world_test::UseDataFolder(*game, *data);
    game->LinkRecords();
    ASSERT_TRUE(world_test::InitGraphicsInGameFolder(*game));
    game->graphics->textureSet.passStep = 0;
    ASSERT_TRUE(game->LoadGameData());
    CReSur textures(game->graphics.get(), game->system.get(), game->mapScene.get());
    // Each call to Reload may leave work pending; the cap of 96 calls makes a load that never
    // finishes end the loop instead of hanging the test.
    for (int call = 1; call < 97 && game->mapScene->scene.reloadPending == 1; ++call)
      ASSERT_TRUE(textures.Reload(0));
    auto* device = dynamic_cast<platform::gpu::RecordingDevice*>(game->graphics->gpu());
    ASSERT_NE(device, nullptr);
    const auto* effect = device->texture(TEX_EFFECT);
    ASSERT_NE(effect, nullptr);

    // Cells in 32-texel units: the table's, the item set's and the default set's.
    std::set<std::pair<int, int>> cells = {{ItemEffectParams().cellX, ItemEffectParams().cellY},
                                           {DefaultEffectParams().cellX, DefaultEffectParams().cellY}};
    for (const EffectTableRow& row : EffectTableRows()) cells.insert({row.cellX, row.cellY});
    // Bit 15 of a texel marks it opaque. A cell has 32 x 32 = 1024 texels and must hold at least
    // 21 opaque ones, so a few stray dots do not count as a picture.
    auto drawn = [&](int x0, int y0) {
      int opaque = 0;
      for (int y = y0; y < y0 + 32; ++y)
        for (int x = x0; x < x0 + 32; ++x) opaque += (effect->At(x, y) & 0x8000) != 0 ? 1 : 0;
      return opaque;
    };
    for (const auto& [x, y] : cells) EXPECT_GT(drawn(x * 32, y * 32), 20) << "cell (" << x << ", " << y << ")";
    EXPECT_GT(drawn(64, 160), 20) << "the reflect spark";
  }
  platform::Install(std::move(previousHost));
}

}  // namespace
