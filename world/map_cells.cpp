/*
 * Holds all the layers in one heap block whose two sides change together with it, so the bounds
 * test in At and Set is enough to keep Index inside the block.
 */
#include "world/map_cells.h"

bool MapCells::Allocate(int width, int height) {
  if (width < 1 || height < 1 || width > kMapSideLimit || height > kMapSideLimit) return false;
  const size_t count = static_cast<size_t>(kMapLayers) * static_cast<size_t>(width) *
                       static_cast<size_t>(height);
  cells_ = std::make_unique<uint16_t[]>(count);  // value-initialised: all zero
  width_ = width;
  height_ = height;
  return true;
}

void MapCells::Release() {
  cells_.reset();
  width_ = 0;
  height_ = 0;
}

// Checks nothing itself. On a map 20 wide and 15 high, layer 1, x 3, y 2 gives (1 x 15 + 2) x 20 +
// 3 = 343.
size_t MapCells::Index(int layer, int x, int y) const {
  return (static_cast<size_t>(layer) * static_cast<size_t>(height_) + static_cast<size_t>(y)) *
             static_cast<size_t>(width_) +
         static_cast<size_t>(x);
}

uint16_t MapCells::At(int layer, int x, int y) const {
  if (!cells_ || layer < 0 || layer >= kMapLayers || !Contains(x, y)) {
    return layer == kPassabilityLayer ? kCellBlocked : 0;
  }
  return cells_[Index(layer, x, y)];
}

void MapCells::Set(int layer, int x, int y, uint16_t value) {
  if (!cells_ || layer < 0 || layer >= kMapLayers || !Contains(x, y)) return;
  cells_[Index(layer, x, y)] = value;
}
