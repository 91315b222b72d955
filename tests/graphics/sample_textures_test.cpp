// Every texture of the sample data set through the whole start-up pass, as the title runs
// it, on the recording device: no message, and every named slot filled.
#include <gtest/gtest.h>

#include <filesystem>

#include "world/textures/texture_set.h"
#include "platform/headless/headless_host.h"
#include "platform/path.h"
#include "tests/world/owned_game.h"
#include "tests/world/sample_data.h"
#include "world/settings/settings_files.h"

namespace {

TEST(SampleTexturesTest, StartUpPassLoadsEveryTextureWithoutAMessage) {
  const auto data = world_test::FindSampleData();
  if (!data) GTEST_SKIP() << "no sample data yet (build the tesvi_data target first)";
  auto hostOwner = std::make_unique<platform::HeadlessHost>();
  // Ownership moves to the platform below; the reference stays usable until the previous host is
  // installed again at the end.
  platform::HeadlessHost& host = *hostOwner;
  auto previousHost = platform::Install(std::move(hostOwner));

  auto game = world_test::MakeGame();
  // Strictly less, which leaves room for a terminator in the path buffer.
  ASSERT_LT(platform::FromUtf8(data->string() + "/").size(), static_cast<size_t>(kPathLength));
  world_test::UseDataFolder(*game, *data);
  game->LinkRecords();
  ASSERT_TRUE(world_test::InitGraphicsInGameFolder(*game));
  game->graphics->textureSet.passStep = 0;

  ASSERT_TRUE(game->LoadGameData());  // the opening step
  CReSur textures(game->graphics.get(), game->system.get(), game->mapScene.get());
  // Each call does one step and reloadPending stays 1 while steps remain. The limit of 96 calls
  // keeps a pass that does not finish from looping forever; the check after the loop then fails.
  for (int call = 1; call < 97 && game->mapScene->scene.reloadPending == 1; ++call) {
    ASSERT_TRUE(textures.Reload(0)) << "call " << call;
  }
  EXPECT_EQ(game->mapScene->scene.reloadPending, 0);
  for (const auto& box : host.messageBoxes()) ADD_FAILURE() << platform::ToUtf8(box.text);

  MapSceneEntity& world = *game->mapScene;
  int named = 0;
  for (int slot = 0; slot < 424; ++slot) {
    const std::u16string_view name = world.loadedTextureNames[slot].Name();
    // Unnamed slots and the placeholder name are allowed to stay empty.
    if (name.empty() || name == u"null0000.png") continue;
    ++named;
    EXPECT_TRUE(game->graphics->HasTexture(slot)) << slot << " " << platform::ToUtf8(name);
  }
  // Guards against a pass that names nothing, where the loop above would check no slot.
  EXPECT_GT(named, 0);
  // These slots are required whatever their names, as are 6 and 7.
  for (int slot = 424; slot < 520; ++slot) EXPECT_TRUE(game->graphics->HasTexture(slot)) << slot;
  EXPECT_TRUE(game->graphics->HasTexture(6));
  EXPECT_TRUE(game->graphics->HasTexture(7));

  // The game goes first, since its graphics were set up under the host being replaced.
  game.reset();
  platform::Install(std::move(previousHost));
}

}  // namespace
