// A 5 x 7 pixel font of printable ASCII, for the number sheets and the Latin labels of the
// title pictures.
#pragma once

#include <string_view>

#include "tools/datamaker/image.h"

namespace datamaker {

// Draws one character with each font pixel scaled to sx x sy pixels; returns false for a code
// outside 0x20..0x7E.
bool DrawGlyph(Image& image, char ch, int x, int y, int sx, int sy, uint8_t colour);

// Draws a line of text, (5 + 1) x sx pixels per character.
void DrawTextLine(Image& image, std::string_view text, int x, int y, int sx, int sy, uint8_t colour);

// Width in pixels of a line drawn with DrawTextLine.
int TextWidth(std::string_view text, int sx);

}  // namespace datamaker
