// Layers, atlas textures and colours (ARGB):
//
// | layer | pass | texture slot | colour |
// |---|---|---|---|
// | 0, 4 | 0 | 160 | 0xFFFFFFFF |
// | 1, 5 | 0 | 161 | 0xFFFFFFFF; animated |
// | 3, 7 | 0 | 162 | 0xFFFFFFFF |
// | 2, 6, 8, 9 | 0 | 163 | 0x7FFFFFFF (half transparent) |
// | 10 | 1 | 164 | 0xFFFFFFFF |
// | 11 | 1 | 165 | 0xFFFFFFFF; animated |
// | 13 | 1 | 166 | 0xFFFFFFFF |
// | 12, 14, 15, 16 | 1 | 167 | 0x7FFFFFFF |
#include "field/tile_layer_table.h"

namespace {
constexpr uint32_t kOpaque = 0xFFFFFFFF;
constexpr uint32_t kHalf = 0x7FFFFFFF;
}  // namespace

const TileLayer kTileLayerTable[kTileLayerCount] = {
    /* 0 */ {0, 160, kOpaque, false},
    /* 1 */ {0, 161, kOpaque, true},
    /* 2 */ {0, 163, kHalf, false},
    /* 3 */ {0, 162, kOpaque, false},
    /* 4 */ {0, 160, kOpaque, false},
    /* 5 */ {0, 161, kOpaque, true},
    /* 6 */ {0, 163, kHalf, false},
    /* 7 */ {0, 162, kOpaque, false},
    /* 8 */ {0, 163, kHalf, false},
    /* 9 */ {0, 163, kHalf, false},
    /* 10 */ {1, 164, kOpaque, false},
    /* 11 */ {1, 165, kOpaque, true},
    /* 12 */ {1, 167, kHalf, false},
    /* 13 */ {1, 166, kOpaque, false},
    /* 14 */ {1, 167, kHalf, false},
    /* 15 */ {1, 167, kHalf, false},
    /* 16 */ {1, 167, kHalf, false},
};
