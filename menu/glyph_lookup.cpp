/*
 * Divides a character's glyph number into an atlas page and a cell on it, counted along each row
 * and then down.
 */
#include "menu/glyph_lookup.h"

#include "engine/graphics/font_texture.h"
#include "engine/graphics/texture_slots.h"
#include "world/glyph_ranges.h"

void LookUpGlyph(GlyphCell& cell) {
  int n = GlyphNumberOf(cell.ch);
  if (n < 0) n = 0;  // the space, on the leading page
  const int m = n % kGlyphsPerPage;
  cell.texture = TEX_GLYPH_PAGE + n / kGlyphsPerPage;
  cell.srcX = (m % kGlyphsPerRow) * kGlyphCell;
  cell.srcY = (m / kGlyphsPerRow) * kGlyphCell;
}
