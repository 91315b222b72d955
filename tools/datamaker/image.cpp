/*
 * Draws into a palette picture stored row by row, where kTransparent doubles as the empty colour.
 * Every drawing routine writes through Set, which checks bounds as At does for reads, so shapes
 * may overhang an edge and are clipped.
 */
#include "tools/datamaker/image.h"

#include <cstdlib>

namespace datamaker {

uint8_t Image::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return kTransparent;
  return pixels_[static_cast<size_t>(y * width_ + x)];
}

void Image::Set(int x, int y, uint8_t colour) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[static_cast<size_t>(y * width_ + x)] = colour;
}

void Image::FillRect(int x, int y, int w, int h, uint8_t colour) {
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) Set(i, j, colour);
}

void Image::FrameRect(int x, int y, int w, int h, uint8_t colour) {
  FillRect(x, y, w, 1, colour);
  FillRect(x, y + h - 1, w, 1, colour);
  FillRect(x, y, 1, h, colour);
  FillRect(x + w - 1, y, 1, h, colour);
}

void Image::FillEllipse(int cx, int cy, int rx, int ry, uint8_t colour) {
  if (rx <= 0 || ry <= 0) return;
  for (int j = -ry; j <= ry; ++j)
    for (int i = -rx; i <= rx; ++i)
      if (i * i * ry * ry + j * j * rx * rx <= rx * rx * ry * ry) Set(cx + i, cy + j, colour);
}

void Image::Line(int x0, int y0, int x1, int y1, uint8_t colour) {
  const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
  const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    Set(x0, y0, colour);
    if (x0 == x1 && y0 == y1) break;
    // Both tests use the error from before either step, so one pass can move diagonally: (0, 0) to
    // (3, 1) plots (0,0), (1,0), (2,1), (3,1).
    const int e2 = 2 * err;
    if (e2 >= dy) { err += dy; x0 += sx; }
    if (e2 <= dx) { err += dx; y0 += sy; }
  }
}

void Image::Blit(const Image& source, int sx, int sy, int w, int h, int dx, int dy, bool mirror) {
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) {
      // Mirroring reverses only the column read: with w = 4, i = 0 reads sx + 3.
      const uint8_t c = source.At(sx + (mirror ? w - 1 - i : i), sy + j);
      if (c != kTransparent) Set(dx + i, dy + j, c);
    }
}

void Image::Outline(int x, int y, int w, int h, uint8_t colour) {
  // Edges are collected before any is drawn; otherwise fresh outline pixels would count as opaque
  // and the outline would spread.
  std::vector<uint8_t> edge(static_cast<size_t>(w * h), 0);
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) {
      if (At(x + i, y + j) != kTransparent) continue;
      auto opaque = [&](int ox, int oy) {
        const int px = i + ox, py = j + oy;
        // Neighbours beyond the rectangle don't count, so an adjacent cell's shape causes no
        // outline here.
        return px >= 0 && py >= 0 && px < w && py < h && At(x + px, y + py) != kTransparent;
      };
      if (opaque(1, 0) || opaque(-1, 0) || opaque(0, 1) || opaque(0, -1))
        edge[static_cast<size_t>(j * w + i)] = 1;
    }
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i)
      if (edge[static_cast<size_t>(j * w + i)]) Set(x + i, y + j, colour);
}

void PlaceCell(Image& sheet, const Image& cell, int x, int y) {
  // A 32x32 cell copies its inner 30x30; the sheet's own ring pixels are left untouched, not
  // cleared.
  sheet.Blit(cell, 1, 1, cell.width() - 2, cell.height() - 2, x + 1, y + 1);
}

uint32_t Hash(int x, int y, int seed) {
  // Unsigned arithmetic wraps, so negative coordinates and large products stay well defined.
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
               static_cast<uint32_t>(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return h ^ (h >> 16);
}

}  // namespace datamaker
