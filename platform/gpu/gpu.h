// The drawing device: numbered textures in B5G5R5A1, one streamed batch of sprites per
// frame (four vertices each, a triangle strip), six fixed blend states with a blend factor.
// Two back ends: OpenGL 3.3 core through SDL2, and a recording device for tests that keeps
// what each frame drew and what each texture holds.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace platform::gpu {

// One vertex as the vertex shader receives it: clip-space position, colour 0..1, texel
// coordinates. 36 bytes, no padding.
struct Vertex {
  float x = 0, y = 0, z = 0;
  float r = 0, g = 0, b = 0, a = 0;
  float u = 0, v = 0;
};
static_assert(sizeof(Vertex) == 36);

inline constexpr int kVerticesPerSprite = 4;
inline constexpr int kTextureSlots = 1568;
// The virtual screen the sprites are placed on; the window shows it in its largest 16:9
// rectangle.
inline constexpr int kTargetWidth = 1280;
inline constexpr int kTargetHeight = 720;

// The six blend states (colour source x destination; alpha is always ONE, ZERO):
//   0 src alpha / inverse src alpha          3 src alpha / dest colour
//   1 factor / inverse factor                4 factor / dest colour
//   2 factor / zero                          5 inverse factor / dest colour
inline constexpr int kBlendStateCount = 6;

struct BlendFactor {
  float r = 0, g = 0, b = 0, a = 0;
  friend bool operator==(const BlendFactor&, const BlendFactor&) = default;
};

// One sprite of a frame: its four vertices are vertices[4 * index ...].
struct SpriteDraw {
  int textureSlot = 0;
  int blendState = 0;
  BlendFactor factor{};
};

// The pixel centres a sprite's quad may cover on a width x height picture, as the
// columns left..right and the rows top..bottom (top row 0); none when left > right or
// top > bottom. Taken from the quad's bounds a little widened, for the rasterizer's
// snapping of the corners (pixel centres lie at k + 0.5).
struct PixelSpan {
  int left = 0, right = -1, top = 0, bottom = -1;
  bool empty() const { return left > right || top > bottom; }
  bool Meets(const PixelSpan& other) const {
    return left <= other.right && other.left <= right && top <= other.bottom && other.top <= bottom;
  }
  void Add(const PixelSpan& other) {
    left = std::min(left, other.left), right = std::max(right, other.right);
    top = std::min(top, other.top), bottom = std::max(bottom, other.bottom);
  }
};
inline PixelSpan CentresCovered(std::span<const Vertex, kVerticesPerSprite> quad, int width = kTargetWidth,
                                int height = kTargetHeight) {
  double left = quad[0].x, right = quad[0].x, bottom = quad[0].y, top = quad[0].y;
  for (const Vertex& v : quad) {
    left = std::min(left, static_cast<double>(v.x)), right = std::max(right, static_cast<double>(v.x));
    bottom = std::min(bottom, static_cast<double>(v.y)), top = std::max(top, static_cast<double>(v.y));
  }
  constexpr double kSnap = 1.0 / 64;
  auto first = [](double low, int pixels) { return std::clamp(std::ceil(low - kSnap - 0.5), -1.0, pixels + 0.0); };
  auto last = [](double high, int pixels) { return std::clamp(std::floor(high + kSnap - 0.5), -1.0, pixels + 0.0); };
  PixelSpan span;
  span.left = static_cast<int>(std::max(first((left + 1) * 0.5 * width, width), 0.0));
  span.right = static_cast<int>(std::min(last((right + 1) * 0.5 * width, width), width - 1.0));
  span.top = static_cast<int>(std::max(first((1 - top) * 0.5 * height, height), 0.0));
  span.bottom = static_cast<int>(std::min(last((1 - bottom) * 0.5 * height, height), height - 1.0));
  return span;
}

// True when the sprite's blend keeps every pixel it covers as it was: blend state 1 with a
// factor of zero colour (source x 0 + destination x 1), as the fade quad at 0 has.
inline bool BlendKeepsDestination(const SpriteDraw& draw) {
  return draw.blendState == 1 && draw.factor.r == 0 && draw.factor.g == 0 && draw.factor.b == 0;
}

// True when drawing the sprite cannot change a pixel of a width x height picture: its
// blend keeps the destination, or its quad covers no pixel centre (beyond an edge of the
// picture, or of no size).
inline bool LeavesPixelsUnchanged(std::span<const Vertex, kVerticesPerSprite> quad, const SpriteDraw& draw,
                                  int width = kTargetWidth, int height = kTargetHeight) {
  return BlendKeepsDestination(draw) || CentresCovered(quad, width, height).empty();
}

struct DeviceDesc {
  bool fullScreen = false;
  // Text of the two shader programs (GLSL here).
  std::string vertexShader;
  std::string pixelShader;
};

enum class Backend { kOpenGl, kRecording };

class Device {
 public:
  virtual ~Device() = default;

  virtual Backend backend() const = 0;

  // A width x height texture in slot (0..kTextureSlots-1), texels top row first, each a
  // B5G5R5A1 word (blue in bits 0..4, alpha in bit 15). Replaces what the slot held.
  // False when the texture cannot be made (the slot is then empty).
  virtual bool CreateTexture(int slot, int width, int height, std::span<const uint16_t> texels) = 0;
  virtual void ReleaseTexture(int slot) = 0;
  virtual bool HasTexture(int slot) const = 0;

  // Draws one frame into the window's back buffer, cleared to black first (the bars of a
  // window that is not 16:9 included): sprite i uses vertices 4i..4i+3. An empty slot
  // draws nothing.
  virtual void DrawFrame(std::span<const Vertex> vertices, std::span<const SpriteDraw> sprites) = 0;
  // Shows the frame drawn last. False when the device is gone.
  virtual bool Present(bool vsync) = 0;
  // True while the device works; false after it was lost or reset.
  virtual bool Healthy() = 0;
  // The last frame's picture as the window holds it, brought to 1280 x 720, as 0xAABBGGRR
  // words (R in the low byte), top row first; false if unsupported.
  virtual bool ReadTarget(std::vector<uint32_t>& rgba) = 0;
  // Leaves desktop full screen (before the device is released).
  virtual void LeaveFullScreen() = 0;
  // False for a device that neither draws nor keeps the frames' sprites: the renderer then
  // builds no vertices and no draws for it and hands DrawFrame an empty batch.
  virtual bool UsesBatch() const { return true; }
};

// A way to make a device; a null result carries the reason in error. The hosts make the
// game's device (Host::CreateGpuDevice); the headless host takes another maker for tests.
using DeviceFactory = std::unique_ptr<Device> (*)(const DeviceDesc& desc, std::string& error);

// The recording device (headless back end).
std::unique_ptr<Device> CreateRecordingDevice(const DeviceDesc& desc, std::string& error);
// The recording device keeping the textures only, not the frames (runs that read no
// picture): UsesBatch is false.
std::unique_ptr<Device> CreateTexturesOnlyRecordingDevice(const DeviceDesc& desc, std::string& error);
// OpenGL 3.3 core on the main SDL window (hardware first, then a software renderer).
std::unique_ptr<Device> CreateWindowGlDevice(const DeviceDesc& desc, std::string& error);
// OpenGL 3.3 core on a hidden window of its own (tests, benchmarks, the runner's pictures;
// SDL's offscreen driver when no display is set). Both OpenGL makers are in the SDL library.
std::unique_ptr<Device> CreateOffscreenGlDevice(const DeviceDesc& desc, std::string& error);

}  // namespace platform::gpu
