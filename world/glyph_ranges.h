// The character codes of the glyph atlas: seven ranges, numbered densely in this order
// (glyph n sits on page n / 400 at cell n mod 400). Any other code has no glyph.
#pragma once

struct GlyphRange {
  char16_t first;
  char16_t last;
  int firstGlyph;  // the glyph number of `first`
};

// code range, n of the range's leading code (96 + 32 + 96 + 256 + 16 + 20,992 + 240 glyphs)
inline constexpr GlyphRange kGlyphRanges[] = {
    {u'\u0020', u'\u007F', 0},
    {u'\u2160', u'\u217F', 96},
    {u'\u25A0', u'\u25FF', 128},
    {u'\u3000', u'\u30FF', 224},
    {u'\u31F0', u'\u31FF', 480},
    {u'\u4E00', u'\u9FFF', 496},
    {u'\uFF00', u'\uFFEF', 21488},
};

inline constexpr int kGlyphTotal = 21728;

// The glyph number of a code, or -1 when no range holds it.
constexpr int GlyphNumberOf(char16_t code) {
  for (const GlyphRange& range : kGlyphRanges) {
    if (code >= range.first && code <= range.last) return range.firstGlyph + (code - range.first);
  }
  return -1;
}

// Each range's numbers follow on from the one before, without a gap.
constexpr bool GlyphRangesAreDense() {
  int next = 0;
  for (const GlyphRange& range : kGlyphRanges) {
    if (range.firstGlyph != next) return false;
    next += range.last - range.first + 1;
  }
  return next == kGlyphTotal;
}
static_assert(GlyphRangesAreDense());
