/*
 * Rasterises characters into black bottom-up pictures and passes each to the renderer, whose
 * 16-bit builder turns it top-down and makes the black transparent. The makers of single
 * characters, pages and ASCII sheets share one order: release the slot, draw through
 * DrawGlyphInCell, then create the texture. When the font cannot be opened, the blank picture is
 * still uploaded and the result is still true; CanDrawText tells whether a font opens.
 */
#include "engine/graphics/font_texture.h"

#include <algorithm>
#include <memory>

#include "engine/graphics/dib.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/system.h"
#include "platform/font/font.h"

namespace {

constexpr int kCharTextureSize = 128;
constexpr int kPageSize = 512;
constexpr int kAsciiCellWidth = 16;
constexpr int kAsciiCellHeight = 32;

platform::font::Quality QualityOf(const System* system) {
  const int quality = system != nullptr ? system->fontQuality : 0;
  if (quality == 1) return platform::font::Quality::kAntialiased;
  if (quality == 2) return platform::font::Quality::kClearType;
  return platform::font::Quality::kDefault;
}

// Text is drawn over what is there: each channel moves toward the text colour by the
// glyph's coverage.
uint16_t Blend555(uint16_t under, uint16_t color, uint8_t coverage) {
  uint16_t result = 0;
  for (int shift = 0; shift <= 10; shift += 5) {
    const int d = (under >> shift) & 31, s = (color >> shift) & 31;
    // Adding 127 before the division rounds a rise to the nearest step: from 0 toward 31, coverage
    // 128 gives (3968 + 127) / 255 = 16 and coverage 255 reaches 31.
    const int mixed = d + ((s - d) * coverage + 127) / 255;
    result = static_cast<uint16_t>(result | (mixed & 31) << shift);
  }
  return result;
}

}  // namespace


const char16_t* CFontDX::FaceName(int face) const {
  if (face == 0) return faceName0;
  if (face == 1) return faceName1;
  return u"";  // the system's default face
}

std::unique_ptr<platform::font::Font> CFontDX::OpenFont(int height, int width, int face) {
  return platform::font::Font::Open(FaceName(face), height, width, QualityOf(system));
}

void DrawGlyphInCell(platform::font::Font& font, Dib16& dib, char32_t code, int x, int y,
                     uint16_t color555) {
  platform::font::GlyphImage glyph;
  if (!font.Render(code, glyph)) return;
  // The picture's edges clip as well as the cell's, since an outline copy can start at x = -1; it
  // then covers columns 0 to 23.
  const int clipLeft = std::max(x, 0), clipTop = std::max(y, 0);
  const int clipRight = std::min(x + kGlyphCell, dib.width);
  const int clipBottom = std::min(y + kGlyphCell, dib.height);
  const int originX = x + glyph.left;
  // The baseline lies ascent rows below the cell's top, and the glyph starts glyph.top rows above
  // it: y 25, ascent 22 and top 18 put its first row at 29.
  const int originY = y + font.ascent() - glyph.top;
  for (int gy = 0; gy < glyph.rows; ++gy) {
    const int py = originY + gy;
    if (py < clipTop || py >= clipBottom) continue;
    for (int gx = 0; gx < glyph.width; ++gx) {
      const int px = originX + gx;
      if (px < clipLeft || px >= clipRight) continue;
      const uint8_t coverage = glyph.coverage[static_cast<size_t>(gy) * glyph.width + gx];
      if (coverage == 0) continue;
      uint16_t& pixel = dib.At(px, dib.height - 1 - py);  // the picture is bottom-up
      pixel = Blend555(pixel, color555, coverage);
    }
  }
}

bool CFontDX::MakeCharTexture(int slot, const char16_t* ch, int height, int width, int face) {
  if (graphics == nullptr) return true;
  graphics->ReleaseTexture(slot);
  Dib16 dib(kCharTextureSize, kCharTextureSize);
  // Only one UTF-16 unit of ch is read, so it needs no terminator.
  if (auto font = OpenFont(height, width, face); font != nullptr && ch != nullptr) {
    DrawGlyphInCell(*font, dib, *ch, 0, 0, 0x7FFF);
  }
  graphics->CreateTextureFromDib16(slot, dib, kCharTextureSize, kCharTextureSize);
  return true;
}

bool CFontDX::MakeTextPage(int height, int width, int face, int slot) {
  if (graphics == nullptr) return true;
  const int page = slot - TEX_GLYPH_PAGE;
  graphics->ReleaseTexture(slot);
  Dib16 dib(kPageSize, kPageSize);
  auto font = OpenFont(height, width, face);
  // The page test keeps the table index within 96 pages of 400 codes; a slot outside them gets a
  // texture without glyphs.
  if (font != nullptr && glyphCodes != nullptr && page >= 0 && page < kGlyphPageCount) {
    for (int k = 0; k < kGlyphsPerPage; ++k) {
      const char16_t code = glyphCodes[page * kGlyphsPerPage + k];
      if (code == 0) continue;
      // Glyph 43 goes to column 3, row 2, at (75, 50).
      DrawGlyphInCell(*font, dib, code, (k % kGlyphsPerRow) * kGlyphCell,
                      (k / kGlyphsPerRow) * kGlyphCell, 0x7FFF);
    }
  }
  graphics->CreateTextureFromDib16(slot, dib, kPageSize, kPageSize);
  return true;
}

bool CFontDX::CanDrawText() { return OpenFont(26, 9, 1) != nullptr; }

bool CFontDX::MakeAsciiSheet(int type) {
  if (graphics == nullptr || (type != 1 && type != 2)) return true;
  const int slot = type == 1 ? TEX_ASCII : TEX_ASCII_OUTLINED;
  graphics->ReleaseTexture(slot);
  Dib16 dib(kPageSize, kPageSize);
  if (auto font = OpenFont(26, 9, 1); font != nullptr) {
    for (int c = 0x21; c <= 0x7F; ++c) {
      // The code itself picks the cell: 0x41 is column 1, row 4, so its corner is (16, 128).
      const int x = (c % 16) * kAsciiCellWidth, y = (c / 16) * kAsciiCellHeight;
      if (type == 2) {
        static constexpr int kOffsets[4][2] = {{-1, 0}, {0, -1}, {1, 0}, {0, 1}};
        // The shifted copies go first, so the white glyph drawn after them covers their middle and
        // blue stays only around its edge.
        for (const auto& offset : kOffsets) {
          DrawGlyphInCell(*font, dib, static_cast<char32_t>(c), x + offset[0], y + offset[1],
                          kOutline555);
        }
      }
      DrawGlyphInCell(*font, dib, static_cast<char32_t>(c), x, y, 0x7FFF);
    }
  }
  graphics->CreateTextureFromDib16(slot, dib, kPageSize, kPageSize);
  return true;
}
