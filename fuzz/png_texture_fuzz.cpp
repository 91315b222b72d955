// A PNG texture file of any content: decoded into a slot of a renderer on the recording
// device. An accepted file always gives a 512 x 512 texture; a refused one leaves the slot
// empty.
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/graphics/png_loader.h"
#include "engine/graphics/sprite_renderer.h"
#include "platform/headless/recording_device.h"
#include "platform/path.h"

namespace {

CDx_Gr& Renderer() {
  static CDx_Gr* graphics = [] {
    auto* made = new CDx_Gr();
    const auto here = std::filesystem::current_path();
    std::filesystem::current_path(TESVI_GAME_DIR);  // the shader files
    if (!made->Init()) __builtin_trap();
    std::filesystem::current_path(here);
    return made;
  }();
  return *graphics;
}

// The input goes through a file, as the game reads its textures; removed at exit.
char g_inputFile[256] = {};

const char* InputFile() {
  if (g_inputFile[0] == 0) {
    const std::string file = (std::filesystem::temp_directory_path() /
                              ("tesvi_png_fuzz_" + std::to_string(getpid()) + ".png")).string();
    file.copy(g_inputFile, sizeof(g_inputFile) - 1);
    std::atexit([] { std::remove(g_inputFile); });
  }
  return g_inputFile;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CDx_Gr& graphics = Renderer();
  {
    std::ofstream out(InputFile(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  constexpr int kSlot = 10;
  graphics.ReleaseTexture(kSlot);
  const bool loaded = CLoadTex(&graphics).LoadPng(kSlot, platform::FromUtf8(InputFile()));
  const auto* device = static_cast<platform::gpu::RecordingDevice*>(graphics.gpu());
  const auto* texture = device->texture(kSlot);
  if (loaded != (texture != nullptr)) __builtin_trap();
  if (texture != nullptr && (texture->width != 512 || texture->height != 512)) __builtin_trap();
  return 0;
}
