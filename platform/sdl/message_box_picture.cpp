// The drawn message box's layout and picture: wrapped lines of the game's font on a plain
// background, and an OK button under them.
#include <algorithm>
#include <utility>

#include "platform/path.h"
#include "platform/sdl/message_box.h"

namespace platform {

namespace {

constexpr int kMargin = 24;
// Wrapping limit for the summed advances of a line. The ellipsis of a cut message is added after
// wrapping and may pass it; the layout measures the finished lines, so the box widens to fit.
constexpr int kMaxTextWidth = 560;
constexpr int kMinTextWidth = 232;
constexpr int kLineGap = 6;
constexpr int kButtonGap = 18;
constexpr int kButtonWidth = 88;
constexpr int kButtonHeight = 28;
// A message longer than this many lines is cut (standard error has the whole text).
constexpr size_t kMaxLines = 24;
constexpr char32_t kEllipsis = U'\u2026';
constexpr uint32_t kButtonFace = 0xE1E1E1;
constexpr uint32_t kButtonBorder = 0x7A7A7A;

// Adds up the same advances that move the pen in DrawText, so measured and drawn widths agree.
int TextWidth(font::Font& font, std::u32string_view text) {
  int width = 0;
  for (const char32_t c : text) width += CharacterAdvance(font, c);
  return width;
}

// Fills lines greedily. Here width is the summed advance of the current line, and lastSpace is the
// index in it of its latest space, or npos. The result has at least one line: empty text gives one
// empty line.
std::vector<std::u32string> WrapLines(font::Font& font, std::u16string_view text) {
  std::vector<std::u32string> lines;
  std::u32string line;
  int width = 0;
  size_t lastSpace = std::u32string::npos;
  for (char32_t c : ToUtf32(text)) {
    if (c == U'\r') continue;
    if (c == U'\n') {
      lines.push_back(std::exchange(line, {}));
      width = 0;
      lastSpace = std::u32string::npos;
      continue;
    }
    // Tested after the two line-end characters, which must keep their own meaning.
    if (IsControlCharacter(c)) c = U'?';
    const int advance = CharacterAdvance(font, c);
    // An empty line takes its first character whatever its width, so no empty line is pushed for a
    // character wider than the limit.
    if (!line.empty() && width + advance > kMaxTextWidth) {
      // With "ab cd" in the line, lastSpace is 2: "ab" is pushed, "cd" is carried over and the
      // space is dropped. A space at index 0 does not count, as breaking there would push an empty
      // line.
      if (lastSpace != std::u32string::npos && lastSpace > 0) {
        std::u32string rest = line.substr(lastSpace + 1);
        line.resize(lastSpace);
        lines.push_back(std::exchange(line, std::move(rest)));
      } else {
        lines.push_back(std::exchange(line, {}));
      }
      // The carried text starts a new line, so its width is measured afresh. It came after the
      // last space and so holds none.
      width = TextWidth(font, line);
      lastSpace = std::u32string::npos;
      if (c == U' ' && line.empty()) continue;  // no line starts with the space it broke at
    }
    // Taken before the append, so it is the index of the space itself.
    if (c == U' ') lastSpace = line.size();
    line += c;
    width += advance;
  }
  lines.push_back(std::move(line));
  if (lines.size() > kMaxLines) {
    lines.resize(kMaxLines);
    lines.back() += kEllipsis;
  }
  return lines;
}

uint8_t Channel(uint32_t colour, int shift) { return static_cast<uint8_t>(colour >> shift); }

// Mixes each channel linearly, with coverage from 0 (under) to 255 (ink). The 127 takes the sign
// of the difference because integer division cuts towards zero. From 240 to 0 at coverage 128:
// (-30720 - 127) / 255 = -120, giving 120. At 255 the result is exactly the ink.
uint32_t Blend(uint32_t under, uint32_t ink, int coverage) {
  uint32_t out = 0;
  for (const int shift : {16, 8, 0}) {
    const int below = Channel(under, shift);
    const int above = Channel(ink, shift);
    const int mixed = below + ((above - below) * coverage + (above >= below ? 127 : -127)) / 255;
    out |= static_cast<uint32_t>(mixed) << shift;
  }
  return out;
}

// Pixels are stored row by row, width * height of them; both drawing methods clip to that area
// before they index it.
struct Canvas {
  int width;
  int height;
  std::vector<uint32_t> pixels;

  // Right and bottom are exclusive, as in the button's hit test.
  void Fill(const Rect& r, uint32_t colour) {
    for (int y = std::max(r.top, 0); y < std::min(r.bottom, height); ++y) {
      for (int x = std::max(r.left, 0); x < std::min(r.right, width); ++x) {
        pixels[static_cast<size_t>(y) * width + x] = colour;
      }
    }
  }

  // The glyph's left and top place its bitmap relative to the pen and the baseline; top counts
  // upwards, hence the subtraction. The pen advances even when a character cannot be rendered,
  // which keeps the text in step with its measured width.
  void DrawText(font::Font& font, const MessageBoxLine& line, uint32_t ink) {
    int pen = line.x;
    font::GlyphImage glyph;
    for (const char32_t c : line.text) {
      if (font.Render(c, glyph)) {
        const int left = pen + glyph.left;
        const int top = line.baseline - glyph.top;
        for (int gy = 0; gy < glyph.rows; ++gy) {
          const int y = top + gy;
          if (y < 0 || y >= height) continue;
          for (int gx = 0; gx < glyph.width; ++gx) {
            const int x = left + gx;
            const int coverage = glyph.coverage[static_cast<size_t>(gy) * glyph.width + gx];
            if (x < 0 || x >= width || coverage == 0) continue;
            uint32_t& pixel = pixels[static_cast<size_t>(y) * width + x];
            pixel = Blend(pixel, ink, coverage);
          }
        }
      }
      pen += CharacterAdvance(font, c);
    }
  }
};

}  // namespace

// The fallback is 5 pixels for a space and 10 for another character at the font height of 20. It
// also applies when a glyph renders but reports no positive advance.
int CharacterAdvance(font::Font& font, char32_t code) {
  font::GlyphImage glyph;
  if (font.Render(code, glyph) && glyph.advance > 0) return glyph.advance;
  return code == U' ' ? kMessageBoxFontHeight / 4 : kMessageBoxFontHeight / 2;
}

// Works from the top down: text, gap, button, bottom margin. One short line gives width 232 + 48 =
// 280, text bottom 24 + 26 - 6 = 44, a button from (96, 62) to (184, 90) and height 90 + 16 = 106.
MessageBoxLayout LayOutMessageBox(font::Font& font, std::u16string_view text) {
  MessageBoxLayout layout;
  const std::vector<std::u32string> lines = WrapLines(font, text);
  int textWidth = kMinTextWidth;
  for (const std::u32string& line : lines) textWidth = std::max(textWidth, TextWidth(font, line));
  layout.width = textWidth + 2 * kMargin;
  const int lineStep = kMessageBoxFontHeight + kLineGap;
  for (size_t i = 0; i < lines.size(); ++i) {
    layout.lines.push_back({lines[i], kMargin, kMargin + static_cast<int>(i) * lineStep + font.ascent()});
  }
  // Each line step includes a gap below the line; the one after the last line is taken off again.
  const int textBottom = kMargin + static_cast<int>(lines.size()) * lineStep - kLineGap;
  const int buttonLeft = (layout.width - kButtonWidth) / 2;
  const int buttonTop = textBottom + kButtonGap;
  layout.okButton = {buttonLeft, buttonTop, buttonLeft + kButtonWidth, buttonTop + kButtonHeight};
  layout.okLabel.text = U"OK";
  layout.okLabel.x = buttonLeft + (kButtonWidth - TextWidth(font, layout.okLabel.text)) / 2;
  layout.okLabel.baseline = buttonTop + (kButtonHeight - kMessageBoxFontHeight) / 2 + font.ascent();
  layout.height = layout.okButton.bottom + kMargin * 2 / 3;
  return layout;
}

// Expects the font the layout was measured with, since the line positions and the centred label
// depend on its advances.
std::vector<uint32_t> DrawMessageBox(font::Font& font, const MessageBoxLayout& layout) {
  Canvas canvas{layout.width, layout.height,
                std::vector<uint32_t>(static_cast<size_t>(layout.width) * layout.height,
                                      kMessageBoxBackground)};
  for (const MessageBoxLine& line : layout.lines) canvas.DrawText(font, line, kMessageBoxInk);
  const Rect& button = layout.okButton;
  // The face, inset by one pixel, is painted over the border colour and leaves a one-pixel frame.
  // The label must come last or the face would cover it.
  canvas.Fill(button, kButtonBorder);
  canvas.Fill({button.left + 1, button.top + 1, button.right - 1, button.bottom - 1}, kButtonFace);
  canvas.DrawText(font, layout.okLabel, kMessageBoxInk);
  return std::move(canvas.pixels);
}

}  // namespace platform
