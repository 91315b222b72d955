// The 17 tile layers: which pass draws them, from which atlas, in which colour.
#pragma once

#include <cstdint>

struct TileLayer {
  int pass;        // 0 below the objects, 1 above them
  int texture;     // atlas slot
  uint32_t color;  // ARGB
  bool animated;   // four neighbouring atlas cells in turn
};

inline constexpr int kTileLayerCount = 17;
extern const TileLayer kTileLayerTable[kTileLayerCount];
