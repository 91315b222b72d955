/*
 * Queues a frame's sprites in parallel arrays, draws them with one device call, and converts
 * decoded pictures into textures. DrawSprite fills one row per sprite, plus four vertices if the
 * device uses the batch; Render derives the draw states from those rows and presents. Render
 * leaves the batch in place, so ClearBatch must run before the next frame's sprites are queued.
 * The texture builders share one scratch buffer, which they fill top-down for BuildTexture.
 */
#include "engine/graphics/sprite_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>

#include "engine/system.h"
#include "platform/file.h"
#include "platform/platform.h"

namespace {

constexpr size_t kMaxShaderBytes = 1 << 20;

// The shaders are data files opened by bare name from the current directory.
bool ReadShader(std::u16string_view name, std::string& out) {
  std::vector<uint8_t> bytes;
  if (!platform::ReadFileBytes(name, kMaxShaderBytes, bytes)) return false;
  out.assign(bytes.begin(), bytes.end());
  return true;
}

// Stand-in tables for a renderer that has no world record (tools, benchmarks).
struct TrigTables {
  // A full turn is 256 steps: entry 64 is 64 * pi / 128, a quarter turn, where the sine is 1.
  std::array<double, 256> cosTable{};
  std::array<double, 256> sinTable{};
  TrigTables() {
    for (int i = 0; i < 256; ++i) {
      cosTable[i] = std::cos(i * std::numbers::pi * (1.0 / 128));
      sinTable[i] = std::sin(i * std::numbers::pi * (1.0 / 128));
    }
  }
};
const TrigTables& FallbackTables() {
  static const TrigTables tables;
  return tables;
}

// Keeps the top five bits of each channel: (255, 128, 8) becomes 31, 16, 1, or 0x7E01. Bit 15
// stays clear; the builders set it for opaque texels.
uint16_t To555(uint8_t red, uint8_t green, uint8_t blue) {
  return static_cast<uint16_t>((red >> 3) << 10 | (green >> 3) << 5 | (blue >> 3));
}

}  // namespace

CDx_Gr::CDx_Gr() = default;
CDx_Gr::~CDx_Gr() = default;

bool CDx_Gr::Init() {
  // The old device goes first, so a failure further down leaves the renderer with no device at
  // all.
  if (device_) ReleaseAll();
  platform::gpu::DeviceDesc desc;
  desc.fullScreen = system != nullptr && system->fullScreen != 0;
  if (!ReadShader(u"SampleVS.cso", desc.vertexShader)) {
    std::fprintf(stderr, "SampleVS.cso cannot be opened\n");
    return false;
  }
  if (!ReadShader(u"SamplePS.cso", desc.pixelShader)) {
    std::fprintf(stderr, "SamplePS.cso cannot be opened\n");
    return false;
  }
  std::string error;
  device_ = platform::Current().CreateGpuDevice(desc, error);
  if (!device_) {
    std::fprintf(stderr, "graphics device: %s\n", error.c_str());
    return false;
  }
  buildsVertices_ = device_->UsesBatch();
  return true;
}

int CDx_Gr::DrawSprite(const SpriteParams* p) {
  if (p->texture < 0 || p->texture >= kTextureSlots) return 1;
  const uint32_t index = spriteCount;
  spriteTexture[index] = p->texture;
  spriteColor[index] = p->color;
  spriteBlend[index] = p->blend;
  writtenSprites_ = std::max(writtenSprites_, index + 1);
  // The count stops at 14,969, so every later sprite lands in row 14,969, which Render does not
  // reach. writtenSprites_ does count that row, so that ClearBatch zeroes it.
  if (spriteCount < kSpritesDrawn) ++spriteCount;
  if (!buildsVertices_) return 1;
  writtenVertexRows_ = std::max(writtenVertexRows_, index + 1);

  // The tables are used as a pair: if either is unset, both built-in ones replace them.
  const bool tablesSet = cosTable != nullptr && sinTable != nullptr;
  const double* cosines = tablesSet ? cosTable : FallbackTables().cosTable.data();
  const double* sines = tablesSet ? sinTable : FallbackTables().sinTable.data();
  const float uvBias = system != nullptr ? system->uvBias : 1e-6f;
  MakeSpriteVertices(*p, uvBias, cosines, sines,
                     std::span<SpriteVertex, 4>(&vertices[static_cast<size_t>(index) * 4], 4));
  return 1;
}

void CDx_Gr::ClearBatch() {
  // Only what this batch wrote is zeroed (the spare slot included), not all 14,970 rows.
  const size_t written = writtenSprites_;
  const size_t writtenVertices = writtenVertexRows_;
  spriteCount = 0;
  writtenSprites_ = 0;
  writtenVertexRows_ = 0;
  // Blends keep their old values, which is harmless because DrawSprite sets a row's blend before
  // the count lets Render read it.
  std::fill_n(spriteTexture.begin(), written, 0);
  std::fill_n(spriteColor.begin(), written, 0u);
  std::fill_n(vertices.begin(), writtenVertices * 4, SpriteVertex{});
}

bool CDx_Gr::Render() {
  if (!device_) return true;
  // A device that does not use the batch gets an empty frame, but is still presented.
  const uint32_t count = buildsVertices_ ? std::min<uint32_t>(spriteCount, kSpritesDrawn) : 0;
  for (uint32_t i = 0; i < count; ++i) {
    platform::gpu::SpriteDraw& draw = draws_[i];
    draw.textureSlot = spriteTexture[i];
    draw.blendState = SelectBlendState(spriteColor[i], spriteBlend[i]);
    draw.factor = BlendFactorOf(spriteColor[i]);
  }
  device_->DrawFrame(std::span(vertices.data(), static_cast<size_t>(count) * 4),
                     std::span(draws_.data(), count));
  const bool vsync = system != nullptr && system->vsync != 0;
  const bool presented = device_->Present(vsync);
  if (!presented && system != nullptr) system->deviceLost = 1;
  return presented;
}

void CDx_Gr::ReleaseTexture(int slot) {
  if (device_ && slot >= 0 && slot < kTextureSlots) device_->ReleaseTexture(slot);
}

bool CDx_Gr::ReleaseAll() {
  if (device_) {
    // Full screen has to be left while the device still exists. Afterwards sprites get vertices
    // again until Init asks the next device.
    device_->LeaveFullScreen();
    device_.reset();
    buildsVertices_ = true;
    texturesLost_ = true;
  }
  return true;
}

// Unlike ReleaseAll, this neither leaves full screen nor marks the textures as lost.
void CDx_Gr::ResetPointers() {
  device_.reset();
  buildsVertices_ = true;
}

DeviceStatus CDx_Gr::CheckDevice() {
  // Having no device counts as healthy.
  if (!device_) return DeviceStatus::kOk;
  return device_->Healthy() ? DeviceStatus::kOk : DeviceStatus::kHungOrReset;
}

bool CDx_Gr::HasTexture(int slot) const { return device_ && device_->HasTexture(slot); }

// Uploads the scratch texels, so the caller must have filled width x height of them, top row
// first.
bool CDx_Gr::BuildTexture(int slot, int width, int height) {
  if (!device_ || slot < 0 || slot >= kTextureSlots) return false;
  return device_->CreateTexture(slot, width, height, texels_);
}

int CDx_Gr::CreateTextureFromDib8B5G5R5A1(int slot, const PaletteDib& dib) {
  constexpr int kSize = PaletteDib::kSize;
  std::array<uint16_t, 256> lookup{};
  lookup[0] = 0x7C1F;  // the colour key: transparent
  // Starts at 1 because index 0 is transparent whatever colour the table gives it.
  for (int i = 1; i < 256; ++i) {
    const PaletteDib::Color& c = dib.colorTable[i];
    lookup[i] = static_cast<uint16_t>(0x8000 | To555(c.red, c.green, c.blue));
  }
  texels_.resize(static_cast<size_t>(kSize) * kSize);
  for (int row = 0; row < kSize; ++row) {
    const uint8_t* source = &dib.pixels[static_cast<size_t>(kSize - 1 - row) * kSize];
    uint16_t* target = &texels_[static_cast<size_t>(row) * kSize];
    for (int x = 0; x < kSize; ++x) target[x] = lookup[source[x]];
  }
  return BuildTexture(slot, kSize, kSize) ? 1 : 0;
}

int CDx_Gr::CreateTextureFromDib24(int slot, const RgbDib& dib) {
  constexpr int kSize = RgbDib::kSize;
  // The whole texture starts transparent, since the picture may cover only part of it: one 100
  // rows high fills texture rows 412 to 511.
  texels_.assign(static_cast<size_t>(kSize) * kSize, 0x7C1F);
  for (int dibRow = 0; dibRow < dib.imageHeight && dibRow < kSize; ++dibRow) {
    const uint8_t* source = &dib.pixels[static_cast<size_t>(dibRow) * kSize * 3];
    uint16_t* target = &texels_[static_cast<size_t>(kSize - 1 - dibRow) * kSize];
    for (int x = 0; x < dib.imageWidth && x < kSize; ++x) {
      const uint8_t* bgr = source + 3 * x;
      // Bit 15 keeps a picture pixel opaque even if its colour equals the 0x7C1F fill.
      target[x] = static_cast<uint16_t>(0x8000 | To555(bgr[2], bgr[1], bgr[0]));
    }
  }
  return BuildTexture(slot, kSize, kSize) ? 1 : 0;
}

int CDx_Gr::CreateTextureFromDib16(int slot, const Dib16& dib, int width, int height) {
  if (width <= 0 || height <= 0 || width > dib.width || height > dib.height) return 0;
  texels_.resize(static_cast<size_t>(width) * height);
  for (int row = 0; row < height; ++row) {
    // Counting down from the picture's last row makes a smaller width x height take its top-left
    // part.
    const uint16_t* source = &dib.pixels[static_cast<size_t>(dib.height - 1 - row) * dib.width];
    uint16_t* target = &texels_[static_cast<size_t>(row) * width];
    for (int x = 0; x < width; ++x) {
      const uint16_t color = source[x] & 0x7FFF;
      // Only exact black turns transparent. A white glyph's edge at coverage 4 blends to 0 and
      // vanishes, while coverage 5 gives 1 and stays as an opaque dark pixel.
      target[x] = color == 0 ? 0 : static_cast<uint16_t>(color | 0x8000);
    }
  }
  return BuildTexture(slot, width, height) ? 1 : 0;
}
