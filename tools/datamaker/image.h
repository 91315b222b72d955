// An 8-bit palette picture (the shared palette) with the few drawing tools the art needs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "tools/datamaker/palette.h"

namespace datamaker {

class Image {
 public:
  Image(int width = 512, int height = 512)
      : width_(width), height_(height), pixels_(static_cast<size_t>(width * height), kTransparent) {}

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<uint8_t>& pixels() const { return pixels_; }

  uint8_t At(int x, int y) const;
  void Set(int x, int y, uint8_t colour);  // ignores points outside
  void FillRect(int x, int y, int w, int h, uint8_t colour);
  void FrameRect(int x, int y, int w, int h, uint8_t colour);
  void FillEllipse(int cx, int cy, int rx, int ry, uint8_t colour);
  void FillCircle(int cx, int cy, int r, uint8_t colour) { FillEllipse(cx, cy, r, r, colour); }
  void Line(int x0, int y0, int x1, int y1, uint8_t colour);
  // Copies a block of another image (transparent pixels skipped); mirror flips it left-right.
  void Blit(const Image& source, int sx, int sy, int w, int h, int dx, int dy, bool mirror = false);
  // Draws a black outline around every opaque shape inside the rectangle.
  void Outline(int x, int y, int w, int h, uint8_t colour = kBlack);

 private:
  int width_, height_;
  std::vector<uint8_t> pixels_;
};

// Copies a cell drawn on its own picture (the cell's size, its origin at (0, 0)) into a sheet
// at (x, y), leaving the cell's outermost ring of texels transparent: the game reads a
// sheet's cells edge to edge, so whatever the drawing put on the ring or beyond it stays out
// of the neighbouring cells.
void PlaceCell(Image& sheet, const Image& cell, int x, int y);

// A small deterministic hash for textures (noise, scatter); the same inputs give the same value.
uint32_t Hash(int x, int y, int seed);

}  // namespace datamaker
