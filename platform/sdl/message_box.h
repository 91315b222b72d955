// Message boxes of the real back end. Japanese must stay legible on any desktop, so the box
// is the desktop's own dialog when one is installed and works (zenity, kdialog), else a box
// the game draws itself with its own font; without any display only standard error shows
// the text (the host writes it there in every case).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/font/font.h"
#include "platform/platform.h"

namespace platform {

// The drawn box's text size (cell height in pixels) and colours (0xRRGGBB).
inline constexpr int kMessageBoxFontHeight = 20;
inline constexpr uint32_t kMessageBoxBackground = 0xF0F0F0;
inline constexpr uint32_t kMessageBoxInk = 0x000000;

// One line of text placed in the box: the pen starts at x on the baseline.
struct MessageBoxLine {
  std::u32string text;
  int x = 0;
  int baseline = 0;
};

struct MessageBoxLayout {
  int width = 0;
  int height = 0;
  std::vector<MessageBoxLine> lines;  // the message, wrapped
  Rect okButton;
  MessageBoxLine okLabel;
};

// Wraps the text to the box's width (at the last space of a line when there is one, else
// between any two characters; "\n" always breaks) and places the lines and the OK button.
MessageBoxLayout LayOutMessageBox(font::Font& font, std::u16string_view text);

// The picture of a laid-out box, 0xRRGGBB, rows from the top.
std::vector<uint32_t> DrawMessageBox(font::Font& font, const MessageBoxLayout& layout);

// Pixels from one pen position to the next for a character (a character the face lacks
// still takes room).
int CharacterAdvance(font::Font& font, char32_t code);

// The game's own box on the X display: blocks until Enter, Space, Esc, a click on OK or the
// window's close button dismisses it. False when it cannot be shown (no X display, no font).
bool ShowDrawnMessageBox(std::u16string_view text, std::u16string_view title);

// The desktop's dialog program (zenity, else kdialog, found on PATH), when there is a
// display. False when there is none or it did not work.
bool ShowDesktopDialog(std::u16string_view text, std::u16string_view title);

// The box as the player should see it: the desktop's dialog, else the drawn box. False
// when neither could be shown.
bool ShowDesktopMessageBox(std::u16string_view text, std::u16string_view title);

}  // namespace platform
