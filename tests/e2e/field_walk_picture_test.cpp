// The game's field drawn by the OpenGL device (through the runner's --shot): on map 901 the
// player walks up one cell with the arrow key, and the picture changes where he stood and
// nowhere far from him.
#include <gtest/gtest.h>
#include <png.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

namespace {

struct Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  const uint8_t* At(int x, int y) const { return &rgba[4 * (static_cast<size_t>(y) * width + x)]; }
};

bool ReadPicture(const std::filesystem::path& path, Picture& picture) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return false;
  image.format = PNG_FORMAT_RGBA;
  picture.width = static_cast<int>(image.width);
  picture.height = static_cast<int>(image.height);
  picture.rgba.resize(PNG_IMAGE_SIZE(image));
  return png_image_finish_read(&image, nullptr, picture.rgba.data(), 0, nullptr) != 0;
}

// Pixels of the rectangle that differ between the two pictures.
int Differing(const Picture& a, const Picture& b, int x0, int y0, int x1, int y1) {
  int count = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const uint8_t* p = a.At(x, y);
      const uint8_t* q = b.At(x, y);
      if (p[0] != q[0] || p[1] != q[1] || p[2] != q[2]) ++count;
    }
  return count;
}

class FieldWalkPictureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::copy(TESVI_GAME_DIR, dir_.path() / "game", std::filesystem::copy_options::recursive);
  }
  Picture Shot(const std::string& script, const std::string& name) {
    const std::filesystem::path scriptFile = dir_.path() / (name + ".txt");
    FILE* out = std::fopen(scriptFile.c_str(), "w");
    std::fputs(script.c_str(), out);
    std::fclose(out);
    const std::filesystem::path png = dir_.path() / (name + ".png");
    const std::string command = std::string(TESVI_RUNNER) + " " + (dir_.path() / "game").string() +
                                " --start-field --frames 100 --script " + scriptFile.string() + " --shot " +
                                png.string();
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
    Picture picture;
    EXPECT_TRUE(ReadPicture(png, picture)) << png;
    return picture;
  }
  tesvi_test::TempDir dir_;
};

TEST_F(FieldWalkPictureTest, ThePlayerWalksUpWhereTheMapStandsStill) {
  // Near the town's south edge the camera stays: the player moves up the screen by a cell.
  const Picture before = Shot("0 -\n", "before");
  const Picture after = Shot("0 -\n60 up\n61 -\n", "after");
  ASSERT_EQ(before.width, 1280);
  ASSERT_EQ(before.height, 720);
  ASSERT_EQ(after.width, 1280);
  // The player is drawn about x 600..680, from his head at y 360 to his feet at 465.
  EXPECT_GT(Differing(before, after, 600, 430, 680, 466), 300) << "the feet where he stood are gone";
  EXPECT_GT(Differing(before, after, 600, 312, 680, 358), 300) << "his head is now a cell higher";
  // Far from him nothing changed: the map did not scroll.
  EXPECT_EQ(Differing(before, after, 16, 0, 300, 200), 0);
  EXPECT_EQ(Differing(before, after, 900, 500, 1264, 720), 0);
  // The picture is the field, not the fade: the view holds more than one colour.
  EXPECT_NE(before.At(100, 100)[1], before.At(640, 100)[1]);
}

}  // namespace
