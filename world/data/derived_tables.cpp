/*
 * Computes the angle, experience and glyph code tables of the world. The three writers share no
 * data, so they can run in any order.
 */
#include "world/data/derived_tables.h"

#include <cmath>
#include <numbers>

#include "world/data/zero_fill.h"
#include "world/glyph_ranges.h"
#include "world/map_scene_entity.h"

void WriteAngleTables(MapSceneEntity& world) {
  for (int i = 0; i < 256; ++i) {
    const double angle = i * std::numbers::pi * (1.0 / 128.0);
    world.cosTable[i] = std::cos(angle);
    world.sinTable[i] = std::sin(angle);
  }
}

void WriteExperienceTables(MapSceneEntity& world) {
  int total = 0;
  for (int i = 0; i < kLevelTableSize; ++i) {
    world.expPerLevel[i] = 2 * i * i;
    // Stored before this level's own share is added, so expTotal[3] = 0 + 2 + 8 = 10.
    world.expTotal[i] = total;
    total += world.expPerLevel[i];
  }
}

void WriteGlyphCodes(MapSceneEntity& world) {
  ZeroFill(world.glyphCodes);
  int n = 0;
  for (const GlyphRange& range : kGlyphRanges) {
    for (int code = range.first; code <= range.last; ++code) {
      world.glyphCodes[n++] = static_cast<char16_t>(code);
    }
  }
}
