// Device-independent pictures the texture builders read: bottom-up rows (row 0 is the
// bottom of the picture), as the PNG loader and the text renderer fill them.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

// 512 x 512 pixels of one byte, each an index into a 256-entry colour table.
struct PaletteDib {
  static constexpr int kSize = 512;
  struct Color {
    uint8_t red = 0, green = 0, blue = 0;
  };
  std::array<Color, 256> colorTable{};
  std::vector<uint8_t> pixels = std::vector<uint8_t>(static_cast<size_t>(kSize) * kSize);
  uint8_t& At(int x, int row) { return pixels[static_cast<size_t>(row) * kSize + x]; }
};

// 512 x 512 pixels of three bytes in blue, green, red order; only the picture's own
// width x height (at the bottom-left) holds pixels.
struct RgbDib {
  static constexpr int kSize = 512;
  int imageWidth = 0;
  int imageHeight = 0;
  std::vector<uint8_t> pixels = std::vector<uint8_t>(static_cast<size_t>(kSize) * kSize * 3);
};

// width x height pixels of 16 bits, 5-5-5 colour (blue in bits 0..4), top bit unused.
struct Dib16 {
  Dib16(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * h) {}
  int width;
  int height;
  std::vector<uint16_t> pixels;
  uint16_t& At(int x, int row) { return pixels[static_cast<size_t>(row) * width + x]; }
};
