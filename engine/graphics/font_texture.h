// Text into textures: glyph atlas pages, the two ASCII number sheets and the typewriter's
// one-character textures, drawn white on black into a 16-bit 5-5-5 picture.
#pragma once

#include <cstdint>
#include <memory>

class CDx_Gr;
class System;
struct Dib16;

namespace platform::font {
class Font;
}

// Every character is drawn into a cell of this size (clipped to it).
inline constexpr int kGlyphCell = 25;
inline constexpr int kGlyphsPerRow = 20;
// The outline colour of the outlined ASCII sheet (blue), as a 5-5-5 colour.
inline constexpr uint16_t kOutline555 = 0x001F;

class CFontDX {
 public:
  // glyphCodesIn: the world's glyph table, 400 codes a page (0 = an empty cell).
  CFontDX(CDx_Gr* graphicsIn, System* systemIn, const char16_t* glyphCodesIn)
      : graphics(graphicsIn), system(systemIn), glyphCodes(glyphCodesIn) {}
  virtual ~CFontDX() = default;

  // A 128 x 128 texture in slot with the character in its top-left 25 x 25 cell.
  bool MakeCharTexture(int slot, const char16_t* ch, int height, int width, int face);
  // Glyph page slot - 424: 400 glyphs of glyphCodes, 20 to a row, in a 512 x 512 texture.
  bool MakeTextPage(int height, int width, int face, int slot);
  // Type 1: the plain ASCII sheet into slot 6; type 2: the outlined one into slot 7.
  bool MakeAsciiSheet(int type);
  // False when no face at all can draw text (neither the game's font nor one of the
  // system's): every text of the game would be empty.
  bool CanDrawText();

  CDx_Gr* graphics = nullptr;
  System* system = nullptr;
  const char16_t* glyphCodes = nullptr;
  char16_t faceName0[64] = u"メイリオ";
  char16_t faceName1[64] = u"VL ゴシック";
  int bitDepth = 16;

 private:
  const char16_t* FaceName(int face) const;
  std::unique_ptr<platform::font::Font> OpenFont(int height, int width, int face);
};

// Draws one character in white (or colour) into the picture with its cell's top-left at
// (x, y) from the picture's top, clipped to the 25 x 25 cell and to the picture.
void DrawGlyphInCell(platform::font::Font& font, Dib16& dib, char32_t code, int x, int y,
                     uint16_t color555);
