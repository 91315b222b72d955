// Japanese labels drawn into pictures with the game's own font (VL Gothic, through the
// platform's glyph renderer), one-bit so that they stay crisp when the game scales them.
#pragma once

#include <string>
#include <string_view>

#include "tools/datamaker/image.h"

namespace datamaker {

// The font file the labels are drawn with (no label is drawn before it is set, or when the
// file is no usable font).
void UseLabelFont(const std::string& fontFile);

// Draws UTF-8 text with its top-left corner at (x, y), glyphs `height` pixels tall; a shadow
// one pixel down and right when `shadow` is not transparent. Returns the width drawn.
int DrawLabel(Image& image, std::string_view utf8, int x, int y, int height, uint8_t colour,
              uint8_t shadow = kTransparent);

// Width of the label without drawing it.
int LabelWidth(std::string_view utf8, int height);

}  // namespace datamaker
