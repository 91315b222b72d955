/*
 * Turns UTF-8 text into hard-edged pixels, one glyph at a time from left to right. Drawing and
 * measuring share Run, with a null image for measuring, so both give the same width. The font path
 * is one static string for all labels, set through UseLabelFont beforehand, and the font is opened
 * again on each call.
 */
#include "tools/datamaker/label_text.h"

#include <memory>

#include "platform/font/font.h"
#include "platform/path.h"

namespace datamaker {

namespace {

std::string& LabelFontFile() {
  static std::string file;
  return file;
}

// Pen advance: the glyph's own width plus a pixel, at least half the height for a space.
int Advance(const platform::font::GlyphImage& glyph, int height) {
  return glyph.width > 0 ? glyph.left + glyph.width + 1 : height / 2;
}

int Run(Image* image, std::string_view utf8, int x, int y, int height, uint8_t colour, uint8_t shadow) {
  // Straight from the file: a lookup by face name would depend on the machine's fonts.
  auto font = platform::font::Font::OpenFile(LabelFontFile(), 0, height, 0, platform::font::Quality::kDefault);
  if (font == nullptr) return 0;
  const std::u16string text = platform::FromUtf8(utf8);
  int pen = x;
  for (char16_t c : text) {
    platform::font::GlyphImage glyph;
    // A character that fails to render still leaves a gap of half the height.
    if (!font->Render(c, glyph)) {
      pen += height / 2;
      continue;
    }
    if (image != nullptr) {
      // The baseline lies at y + ascent, and glyph.top counts upwards from it.
      const int top = y + font->ascent() - glyph.top;
      // The shadow goes first so that the glyph's own ink covers it. A transparent ink is skipped
      // because Set would store it and erase the picture beneath.
      for (int pass = 0; pass < 2; ++pass) {
        const int offset = pass == 0 ? 1 : 0;
        const uint8_t ink = pass == 0 ? shadow : colour;
        if (ink == kTransparent) continue;
        for (int row = 0; row < glyph.rows; ++row)
          for (int column = 0; column < glyph.width; ++column)
            if (glyph.coverage[static_cast<size_t>(row * glyph.width + column)] >= 128)
              image->Set(pen + glyph.left + column + offset, top + row + offset, ink);
      }
    }
    pen += Advance(glyph, height);
  }
  return pen - x;
}

}  // namespace

void UseLabelFont(const std::string& fontFile) { LabelFontFile() = fontFile; }

int DrawLabel(Image& image, std::string_view utf8, int x, int y, int height, uint8_t colour, uint8_t shadow) {
  return Run(&image, utf8, x, y, height, colour, shadow);
}

int LabelWidth(std::string_view utf8, int height) {
  return Run(nullptr, utf8, 0, 0, height, kTransparent, kTransparent);
}

}  // namespace datamaker
