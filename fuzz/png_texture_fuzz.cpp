// A PNG texture file of any content: decoded into a slot of a renderer on the recording
// device. An accepted file always gives a 512 x 512 texture; a refused one leaves the slot
// empty.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/graphics/png_loader.h"
#include "engine/graphics/sprite_renderer.h"
#include "fuzz_file.h"
#include "platform/headless/recording_device.h"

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CDx_Gr& graphics = Renderer();
  // Through a file, as the game reads its textures.
  const std::u16string file = WriteFuzzFile("texture.png", data, size);
  constexpr int kSlot = 10;
  graphics.ReleaseTexture(kSlot);
  const bool loaded = CLoadTex(&graphics).LoadPng(kSlot, file);
  const auto* device = static_cast<platform::gpu::RecordingDevice*>(graphics.gpu());
  const auto* texture = device->texture(kSlot);
  if (loaded != (texture != nullptr)) __builtin_trap();
  if (texture != nullptr && (texture->width != 512 || texture->height != 512)) __builtin_trap();
  return 0;
}
