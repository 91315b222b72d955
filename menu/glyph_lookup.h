// Where a character's glyph lies in the atlas pages (textures 424..478).
#pragma once

// In: ch. Out: the atlas page's texture slot and the top-left pixel of the 25 x 25 cell.
struct GlyphCell {
  char16_t ch = 0;
  int srcX = 0;
  int srcY = 0;
  int texture = 0;
};

// Fills srcX, srcY and texture for cell.ch. A code without a glyph gets the space's cell.
void LookUpGlyph(GlyphCell& cell);
