// A talk window with two lines of Japanese labels from the sample data's glyph pages, drawn
// by the OpenGL device (SDL's offscreen driver) and compared with the picture kept in the
// tree. The first run without that picture writes it (look at it before keeping it).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/graphics/sprite_renderer.h"
#include "engine/system.h"
#include "menu/menu_zodx.h"
#include "platform/gpu/gpu.h"
#include "platform/headless/headless_host.h"
#include "platform/path.h"
#include "platform/platform.h"
#include "tests/support/png_picture.h"
#include "tests/world/owned_game.h"
#include "tests/world/sample_data.h"
#include "world/map_scene_entity.h"
#include "world/settings/settings_files.h"
#include "world/textures/texture_set.h"

namespace {

using tesvi_test::ReadPicture;
using tesvi_test::WritePicture;
constexpr int kWidth = tesvi_test::kPictureWidth;
constexpr int kHeight = tesvi_test::kPictureHeight;
const std::filesystem::path kReference =
    std::filesystem::path(TESVI_SOURCE_DIR) / "tests/menu/pictures/talk_window.png";

// The line of a talk text: line 0 the speaker, then the text lines (without CR LF).
std::u16string_view TalkLine(const TextEntry& entry, int line) {
  std::u16string_view text(entry.text, std::size(entry.text));
  text = text.substr(6);  // the header line
  for (int i = 0; i < line; ++i) text = text.substr(text.find(u"\r\n") + 2);
  return text.substr(0, text.find(u"\r\n"));
}

class WindowPictureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto data = world_test::FindSampleData();
    if (!data) GTEST_SKIP() << "no sample data yet (build the tesvi_data target first)";
    auto host = std::make_unique<platform::HeadlessHost>();
    host->SetGpuDeviceFactory(&platform::gpu::CreateOffscreenGlDevice);
    previousHost_ = platform::Install(std::move(host));
    installed_ = true;

    game_ = world_test::MakeGame();
    world_test::UseDataFolder(*game_, *data);
    game_->LinkRecords();
    if (!world_test::InitGraphicsInGameFolder(*game_)) GTEST_SKIP() << "SDL's offscreen driver gives no OpenGL 3.3 context on this machine";
    ASSERT_EQ(game_->graphics->gpu()->backend(), platform::gpu::Backend::kOpenGl);

    // The start-up texture pass, as the title runs it: the skin and the glyph pages.
    ASSERT_TRUE(game_->LoadGameData());
    CReSur textures(game_->graphics.get(), game_->system.get(), game_->mapScene.get());
    for (int call = 1; call < 97 && game_->mapScene->scene.reloadPending == 1; ++call) {
      ASSERT_TRUE(textures.Reload(0)) << "call " << call;
    }
  }
  void TearDown() override {
    if (game_) game_->graphics->ReleaseAll();
    game_.reset();
    if (installed_) platform::Install(std::move(previousHost_));
  }

  std::unique_ptr<platform::Host> previousHost_;
  bool installed_ = false;
  world_test::OwnedGame game_;
};

TEST_F(WindowPictureTest, TalkWindowWithJapaneseLabelsMatchesTheKeptPicture) {
  MapSceneEntity& world = *game_->mapScene;
  const TextEntry& talk = world.talkTexts[19];
  const std::u16string_view speaker = TalkLine(talk, 0);  // まちのおとこ
  const std::u16string_view line = TalkLine(talk, 1);     // ようこそ、テスヴィのまちへ。
  ASSERT_EQ(speaker, u"まちのおとこ");
  ASSERT_EQ(line, u"ようこそ、テスヴィのまちへ。");

  game_->graphics->ClearBatch();
  CMenuZoDX view(game_->records(), game_->frame.menus);
  view.DrawSkinnedWindow(16, 576, 1248, 144);
  view.DrawLabel(52, 588, speaker, 0xFF00FFFF);
  view.DrawLabel(52, 618, line);
  ASSERT_TRUE(game_->graphics->Render());
  std::vector<uint32_t> target;
  ASSERT_TRUE(game_->graphics->gpu()->ReadTarget(target));
  ASSERT_EQ(target.size(), static_cast<size_t>(kWidth * kHeight));
  std::vector<uint8_t> rgba(target.size() * 4);
  for (size_t i = 0; i < target.size(); ++i) {
    for (int c = 0; c < 3; ++c) rgba[4 * i + c] = static_cast<uint8_t>(target[i] >> (8 * c));
    rgba[4 * i + 3] = 255;  // the target's alpha is not part of the picture
  }

  // Legible: every glyph of the line lights its own cell, the same character the same way
  // (の of both lines), different characters differently.
  auto cellPattern = [&](int x, int y) {
    std::vector<bool> lit;
    for (int dy = 0; dy < 25; ++dy) {
      for (int dx = 0; dx < 20; ++dx) {
        const size_t i = 4 * (static_cast<size_t>(y + dy) * kWidth + x + dx);
        lit.push_back(rgba[i + 1] > 200 && rgba[i + 2] > 200);  // white or cyan text
      }
    }
    return lit;
  };
  std::vector<std::vector<bool>> cells;
  for (size_t k = 0; k < line.size(); ++k) {
    cells.push_back(cellPattern(52 + 20 * static_cast<int>(k), 618));
    EXPECT_GT(std::count(cells.back().begin(), cells.back().end(), true), 8) << "glyph " << k;
  }
  EXPECT_NE(cells[0], cells[1]);                // よ, う
  EXPECT_NE(cells[5], cells[6]);                // テ, ス
  EXPECT_EQ(cells[9], cellPattern(52 + 40, 588));  // の, and the speaker's の

  std::vector<uint8_t> reference;
  if (!std::filesystem::exists(kReference)) {
    ASSERT_TRUE(WritePicture(kReference, rgba));
    GTEST_SKIP() << "wrote the reference picture " << kReference << "; look at it and keep it";
  }
  ASSERT_TRUE(ReadPicture(kReference, reference)) << kReference;
  int differing = 0;
  for (size_t i = 0; i < rgba.size(); i += 4) {
    for (int c = 0; c < 3; ++c) {
      if (std::abs(rgba[i + c] - reference[i + c]) > 8) {
        ++differing;
        break;
      }
    }
  }
  if (differing > 0) {
    const auto got = std::filesystem::path(::testing::TempDir()) / "talk_window_got.png";
    WritePicture(got, rgba);
    ADD_FAILURE() << differing << " pixels differ from " << kReference << "; this run drew " << got;
  }
}

}  // namespace
