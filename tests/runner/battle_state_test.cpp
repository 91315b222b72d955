// Battles through the runner: the battle key of the state, and an event battle opened from
// the field on the sample data, seen in its picture.
#include <png.h>

#include <cstdint>
#include <vector>

#include "tests/runner/runner_fixture.h"

namespace runner_test {
namespace {

// The picture as 0xRRGGBB per pixel, row by row; empty when it cannot be read.
std::vector<uint32_t> ReadRgb(const std::filesystem::path& file, int& width) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, file.c_str())) return {};
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> bytes(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) return {};
  width = static_cast<int>(image.width);
  std::vector<uint32_t> pixels(bytes.size() / 3);
  for (size_t i = 0; i < pixels.size(); ++i) {
    pixels[i] = (uint32_t{bytes[3 * i]} << 16) | (uint32_t{bytes[3 * i + 1]} << 8) | bytes[3 * i + 2];
  }
  return pixels;
}

TEST_F(RunnerTest, TheBattleKeyIsNullOutsideABattle) {
  const RunResult run = Run("", {"--start-field", "--frames 2"});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  ASSERT_TRUE(run.state.Has("battle"));
  EXPECT_EQ(run.state["battle"].kind(), Json::Kind::kNull);
  EXPECT_EQ(run.At(0)["battle"].kind(), Json::Kind::kNull);
}

TEST_F(RunnerTest, AnEventBattleOpensWithTheTroopInItsPlaces) {
  const RunResult run =
      Run("", {"--start-battle 0", "--frames 120", "--shot " + file("troop0.png").string()});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  // The field fades out once the player stands on his cell, then the battle begins.
  size_t first = 0;
  while (first < run.trace.size() && run.At(first)["gameState"].Int() != 3) ++first;
  ASSERT_LT(first, run.trace.size()) << "no battle began";
  EXPECT_EQ(run.At(first - 1)["battle"].kind(), Json::Kind::kNull);
  const Json& b = run.state["battle"];
  EXPECT_EQ(b["troop"].Int(), 0);
  EXPECT_FALSE(b["random"].Bool());
  EXPECT_EQ(b["round"].Int(), 0) << "no command has been given";
  EXPECT_EQ(b["result"].kind(), Json::Kind::kNull);
  // The sample troop 0: two slimes and a bat; the new game's party has three members.
  const int monsters[6] = {1, 2, 1, 0, 0, 0};
  const int hp[6] = {15, 38, 15, 1, 1, 1};
  for (size_t e = 0; e < 6; ++e) {
    EXPECT_EQ(b["enemies"][e]["id"].Int(), monsters[e]) << e;
    EXPECT_EQ(b["enemies"][e]["hp"].Int(), hp[e]) << e;
    EXPECT_EQ(b["enemies"][e]["status"]["absent"].Int(), monsters[e] == 0 ? 1 : 0) << e;
  }
  for (size_t p = 0; p < 5; ++p) {
    EXPECT_EQ(b["party"][p]["status"]["absent"].Int(), p >= 3 ? 1 : 0) << p;
    EXPECT_EQ(b["party"][p]["hp"].Int(), run.state["party"][p]["hp"].Int()) << p;
  }

  // Troop 5 of the sample data is empty and has no places: nothing stands where troop 0's
  // first slime does (x 231 + 96, y 160) nor where its first member does (741 + 96, 120).
  const RunResult empty =
      Run("", {"--start-battle 5", "--frames 120", "--shot " + file("troop5.png").string()});
  ASSERT_EQ(empty.exitCode, 0) << empty.errors;
  int width = 0;
  int emptyWidth = 0;
  const std::vector<uint32_t> shot = ReadRgb(file("troop0.png"), width);
  const std::vector<uint32_t> bare = ReadRgb(file("troop5.png"), emptyWidth);
  ASSERT_EQ(width, 1280);
  ASSERT_EQ(shot.size(), 1280u * 720u);
  ASSERT_EQ(bare.size(), shot.size());
  auto at = [](const std::vector<uint32_t>& picture, int x, int y) { return picture[y * 1280 + x]; };
  EXPECT_NE(at(shot, 327, 160), at(bare, 327, 160)) << "the first slime is drawn at its place";
  EXPECT_NE(at(shot, 837, 140), at(bare, 837, 140)) << "the first member stands at his place";
  EXPECT_EQ(at(shot, 640, 40), at(bare, 640, 40)) << "the same backdrop behind both";
}

}  // namespace
}  // namespace runner_test
