#include "world/data/derived_tables.h"

#include <cmath>
#include <numbers>

#include "world/data/zero_fill.h"
#include "world/map_scene_entity.h"

namespace {

struct CodeRange {
  char16_t first;
  char16_t last;
};

// The atlas order of the glyph codes.
constexpr CodeRange kGlyphRanges[] = {
    {u'\u0020', u'\u007F'}, {u'\u2160', u'\u217F'}, {u'\u25A0', u'\u25FF'},
    {u'\u3000', u'\u30FF'}, {u'\u31F0', u'\u31FF'}, {u'\u4E00', u'\u9FFF'},
    {u'\uFF00', u'\uFFEF'},
};

}  // namespace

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
    world.expTotal[i] = total;
    total += world.expPerLevel[i];
  }
}

void WriteGlyphCodes(MapSceneEntity& world) {
  ZeroFill(world.glyphCodes);
  int n = 0;
  for (const CodeRange& range : kGlyphRanges) {
    for (int code = range.first; code <= range.last; ++code) {
      world.glyphCodes[n++] = static_cast<char16_t>(code);
    }
  }
}
