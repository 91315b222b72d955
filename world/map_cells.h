// The loaded map's 19 cell layers, owned in one place. A map is built aside and swapped in
// whole, so the current map is never half-read. Every read outside the map sees a blocked,
// empty cell: no tile, no object, no walking.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

inline constexpr int kMapLayers = 19;
inline constexpr int kTileLayers = 17;       // 0..9 below the objects, 10..16 above them
inline constexpr int kPassabilityLayer = 17;  // 1 blocks everyone, 2 blocks map objects
inline constexpr int kPlacementLayer = 18;   // o + 1 puts object o on the cell
inline constexpr uint16_t kCellBlocked = 1;
// Largest side a map may have, in cells (a 48-pixel cell; far beyond any real map).
inline constexpr int kMapSideLimit = 4096;

class MapCells {
 public:
  // A zero-filled map of width x height cells; false (and nothing allocated) when a side is
  // below 1 or above kMapSideLimit.
  bool Allocate(int width, int height);
  void Release();

  bool Loaded() const { return cells_ != nullptr; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

  // Cell (x, y) of a layer; outside the map (or of an unknown layer) a blocked, empty cell.
  uint16_t At(int layer, int x, int y) const;
  void Set(int layer, int x, int y, uint16_t value);

  // The 19 layers back to back, layer-major, as the map file holds them.
  std::span<uint16_t> Raw() { return {cells_.get(), CellCount()}; }
  std::span<const uint16_t> Raw() const { return {cells_.get(), CellCount()}; }

 private:
  size_t CellCount() const {
    return cells_ ? static_cast<size_t>(kMapLayers) * static_cast<size_t>(width_) *
                        static_cast<size_t>(height_)
                  : 0;
  }
  size_t Index(int layer, int x, int y) const;

  std::unique_ptr<uint16_t[]> cells_;
  int width_ = 0;
  int height_ = 0;
};
