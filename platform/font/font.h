// Glyphs of a font face as coverage maps, for the game's text textures. Faces are named as
// the game names them; sizes follow the classic cell meaning: the height is the whole
// cell (ascent + descent) and the width the average character width.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform::font {

enum class Quality { kDefault, kAntialiased, kClearType };

struct GlyphImage {
  int width = 0;  // pixels
  int rows = 0;
  int left = 0;  // from the pen position to the left edge of the image
  int top = 0;   // from the baseline up to the top row of the image
  int advance = 0;  // pixels from this pen position to the next one
  std::vector<uint8_t> coverage;  // rows x width, 0..255, top row first
};

class Font {
 public:
  virtual ~Font() = default;
  // The face of that name, or the fallback face when the system has no such face; null
  // only when no usable face exists at all. width 0 keeps the face's own proportions.
  static std::unique_ptr<Font> Open(std::u16string_view faceName, int height, int width,
                                    Quality quality);
  // A face straight from a font file (face index `faceIndex`), without any lookup by name;
  // null when the file is no usable font.
  static std::unique_ptr<Font> OpenFile(const std::string& file, int faceIndex, int height, int width,
                                        Quality quality);
  // Pixels from the top of the cell to the baseline.
  virtual int ascent() const = 0;
  // The file the face came from (for tests and messages).
  virtual const std::string& file() const = 0;
  // False when the face has no glyph for code (nothing is drawn for it).
  virtual bool Render(char32_t code, GlyphImage& out) = 0;
};

// Where the fallback face comes from: the file added with AddFontFile, else the system's
// "VL Gothic".
std::string ResolveFaceFile(std::u16string_view faceName, int& faceIndex);

// The face the game's own texts use outside its window (message boxes): the file added with
// AddFontFile (the data folder's font), else the system's Japanese face. Empty when there
// is no font at all.
std::string GameFaceFile(int& faceIndex);

}  // namespace platform::font
