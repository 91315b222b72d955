// Shared set-up of the renderer tests: a headless host, the two records, a renderer on the
// recording device, a temporary data directory and a small PNG writer for fixtures.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/sprite_renderer.h"
#include "engine/system.h"
#include "platform/headless/recording_device.h"
#include "platform/headless/headless_host.h"
#include "world/map_scene_entity.h"

namespace tesvi_test {

struct PngPicture {
  int width = 8;
  int height = 8;
  int colorType = 3;  // PNG_COLOR_TYPE_*
  int bitDepth = 8;
  int paletteSize = 256;
  // Palette entry i (i < paletteSize) is (i, 255 - i, i / 2) unless set here.
  std::vector<std::array<uint8_t, 3>> palette;
  // Sample value(s) at (x, y): the palette index, or the grey / RGB / RGBA samples.
  std::function<std::vector<uint16_t>(int x, int y)> pixel;
};

// Writes the picture as a PNG file (libpng). False when it cannot be written.
bool WritePng(const std::filesystem::path& file, const PngPicture& picture);

void SetRow(FileNameRow& row, std::u16string_view name);

class GraphicsFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  platform::gpu::RecordingDevice& device();
  const std::vector<platform::HeadlessHost::RecordedMessageBox>& messages() { return host_->messageBoxes(); }
  // The data directory in the game's path form, with a trailing "\".
  std::u16string dataDirGamePath() const;
  std::filesystem::path dataDir() const { return dataDir_; }

  platform::HeadlessHost* host_ = nullptr;
  std::unique_ptr<platform::Host> previousHost_;
  std::unique_ptr<System> system_;
  std::unique_ptr<MapSceneEntity> mapScene_;
  std::unique_ptr<CDx_Gr> graphics_;
  std::filesystem::path dataDir_;
  std::filesystem::path previousDir_;
};

}  // namespace tesvi_test
