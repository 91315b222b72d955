/*
 * Builds the surroundings a renderer test needs and takes them down again. Set-up installs a
 * headless host, creates the records and angle tables, makes an empty data folder, moves to the
 * game folder and then initialises the renderer. Tear-down drops the renderer first and puts the
 * previous host back last, since the earlier pieces serve the later ones. The current directory
 * and the installed host are process-wide, so both old values are kept for restoring. Tests that
 * need picture files have them encoded from a per-pixel function.
 */
#include "tests/graphics/graphics_fixture.h"

#include <png.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <numbers>

#include "platform/path.h"
#include "world/settings/settings_files.h"

// Leak reports from the system's font and GL libraries (their caches live for the process)
// are not the game's.
extern "C" const char* __lsan_default_suppressions() {
  // LeakSanitizer finds this hook by its unmangled name; each line is a pattern matched against
  // the frames of a leak's stack.
  return "leak:libfontconfig.so\n"
         "leak:libEGL_mesa.so\n"
         "leak:libGLX_mesa.so\n"
         "leak:swrast_dri.so\n"
         "leak:libgallium\n"
         "leak:libLLVM\n"
         "leak:libSDL2\n";
}

namespace tesvi_test {

// Packs the whole picture in memory, then encodes it. The pixel function must return one sample
// per channel, each below 2^bitDepth, because samples are not masked.
bool WritePng(const std::filesystem::path& file, const PngPicture& picture) {
  std::FILE* out = std::fopen(file.c_str(), "wb");
  if (out == nullptr) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  int channels = 1;
  if (picture.colorType == PNG_COLOR_TYPE_RGB) channels = 3;
  if (picture.colorType == PNG_COLOR_TYPE_RGB_ALPHA) channels = 4;
  if (picture.colorType == PNG_COLOR_TYPE_GRAY_ALPHA) channels = 2;
  const int bitsPerPixel = channels * picture.bitDepth;
  // Rounded up to whole bytes: 9 pixels of 1 bit take (9 + 7) / 8 = 2.
  const size_t rowBytes = (static_cast<size_t>(picture.width) * bitsPerPixel + 7) / 8;
  std::vector<std::vector<uint8_t>> rows(picture.height, std::vector<uint8_t>(rowBytes));
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      std::vector<uint16_t> samples = picture.pixel ? picture.pixel(x, y) : std::vector<uint16_t>(channels, 0);
      for (int c = 0; c < channels; ++c) {
        const uint16_t value = samples[c];
        const size_t bit = (static_cast<size_t>(x) * channels + c) * picture.bitDepth;
        if (picture.bitDepth == 16) {
          // PNG stores 16-bit samples high byte first.
          rows[y][bit / 8] = static_cast<uint8_t>(value >> 8);
          rows[y][bit / 8 + 1] = static_cast<uint8_t>(value);
        } else {
          // Small samples fill a byte from its high end: at depth 2, x = 1 starts at bit 2 and is
          // shifted by 8 - 2 - 2 = 4. Depth 8 gives shift 0.
          const int shift = 8 - picture.bitDepth - static_cast<int>(bit % 8);
          rows[y][bit / 8] = static_cast<uint8_t>(rows[y][bit / 8] | (value << shift));
        }
      }
    }
  }
  // An error in the libpng calls below jumps back here, so the clean-up and the false result live
  // in this branch.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(out);
    return false;
  }
  png_init_io(png, out);
  png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width), static_cast<png_uint_32>(picture.height),
               picture.bitDepth, picture.colorType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  std::vector<png_color> palette;
  if (picture.colorType == PNG_COLOR_TYPE_PALETTE) {
    for (int i = 0; i < picture.paletteSize; ++i) {
      png_color color{static_cast<png_byte>(i), static_cast<png_byte>(255 - i), static_cast<png_byte>(i / 2)};
      if (static_cast<size_t>(i) < picture.palette.size()) {
        color = {picture.palette[i][0], picture.palette[i][1], picture.palette[i][2]};
      }
      palette.push_back(color);
    }
    png_set_PLTE(png, info, palette.data(), picture.paletteSize);
  }
  png_write_info(png, info);
  for (auto& row : rows) png_write_row(png, row.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Closing flushes buffered data, so a failed close means an incomplete file.
  return std::fclose(out) == 0;
}

// Clears the row first so that no tail of a longer old name remains; names are cut at 35 units.
void SetRow(FileNameRow& row, std::u16string_view name) {
  row = FileNameRow{};
  for (size_t i = 0; i < name.size() && i < 35; ++i) row.text[i] = name[i];
}

void GraphicsFixture::SetUp() {
  auto host = std::make_unique<platform::HeadlessHost>();
  host_ = host.get();
  previousHost_ = platform::Install(std::move(host));
  system_ = std::make_unique<System>();
  mapScene_ = std::make_unique<MapSceneEntity>();
  // A full turn has 256 steps of pi / 128, so index 64 holds sine 1 and cosine 0.
  for (int i = 0; i < 256; ++i) {
    mapScene_->cosTable[i] = std::cos(i * std::numbers::pi * (1.0 / 128));
    mapScene_->sinTable[i] = std::sin(i * std::numbers::pi * (1.0 / 128));
  }
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  // One folder per process and test: other checkouts may run these tests at the same time.
  std::string folder = std::string("tesvi_gfx_") + std::to_string(getpid()) + "_" +
                       info->test_suite_name() + "_" + info->name();
  // Names of parameterised tests contain slashes, which would turn into nested folders.
  for (char& c : folder) {
    if (c == '/') c = '_';
  }
  dataDir_ = std::filesystem::temp_directory_path() / folder;
  std::filesystem::remove_all(dataDir_);
  std::filesystem::create_directories(dataDir_);
  SetBufferText(system_->dataDir, dataDirGamePath());

  // The shaders are opened from the current directory, as the game does from its folder.
  previousDir_ = std::filesystem::current_path();
  std::filesystem::current_path(TESVI_GAME_DIR);
  graphics_ = std::make_unique<CDx_Gr>();
  graphics_->system = system_.get();
  graphics_->cosTable = mapScene_->cosTable;
  graphics_->sinTable = mapScene_->sinTable;
  ASSERT_TRUE(graphics_->Init());
  ASSERT_EQ(graphics_->gpu()->backend(), platform::gpu::Backend::kRecording);
}

void GraphicsFixture::TearDown() {
  // The renderer holds a raw pointer to system_ and was initialised under this host, so it goes
  // before either.
  graphics_.reset();
  std::filesystem::current_path(previousDir_);
  std::filesystem::remove_all(dataDir_);
  platform::Install(std::move(previousHost_));
}

// The cast is unchecked: it holds while the renderer runs on the recording device, which SetUp
// asserts, and not after a test has switched the backend.
platform::gpu::RecordingDevice& GraphicsFixture::device() {
  return *static_cast<platform::gpu::RecordingDevice*>(graphics_->gpu());
}

std::u16string GraphicsFixture::dataDirGamePath() const {
  std::u16string path = platform::FromUtf8(dataDir_.string());
  for (char16_t& c : path) {
    if (c == u'/') c = u'\\';
  }
  return path + u"\\";
}

}  // namespace tesvi_test
