/*
 * Builds the headless game for each window test and takes it down again, keeping the host
 * installed for as long as the game exists.
 */
#include "tests/menu/menu_view_fixture.h"

#include "engine/graphics/sprite_renderer.h"
#include "engine/graphics/texture_slots.h"
#include "platform/platform.h"

namespace menu_test {

void MenuViewTest::SetUp() {
  auto host = std::make_unique<platform::HeadlessHost>();
  host_ = host.get();
  previousHost_ = platform::Install(std::move(host));
  game_ = world_test::MakeGame();
  game_->LinkRecords();
  ASSERT_TRUE(world_test::InitGraphicsInGameFolder(*game_));
  game_->graphics->ClearBatch();
}

void MenuViewTest::TearDown() {
  // The game goes first, while its host is still installed; restoring the previous host then
  // leaves host_ pointing at nothing usable.
  game_.reset();
  platform::Install(std::move(previousHost_));
}

platform::gpu::RecordingDevice& MenuViewTest::device() {
  return *static_cast<platform::gpu::RecordingDevice*>(game_->graphics->gpu());
}

}  // namespace menu_test
