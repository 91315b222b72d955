// Glyph rendering with FreeType. Faces stay open for the run (one per file); each Font has
// its own size object so two fonts of one face never disturb each other.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SIZES_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/font/font.h"

namespace platform::font {

namespace {

// Owns the FreeType library and the faces opened through it. Fonts borrow these faces, so they
// must be gone before this object is destroyed: closing a face also frees the sizes made on it.
struct Library {
  FT_Library library = nullptr;
  std::map<std::pair<std::string, int>, FT_Face> faces;
  Library() {
    // With a null library, Face returns null for any file, so a failed start shows up as fonts
    // that cannot be opened.
    if (FT_Init_FreeType(&library) != 0) library = nullptr;
  }
  ~Library() {
    for (auto& [key, face] : faces) FT_Done_Face(face);
    if (library != nullptr) FT_Done_FreeType(library);
  }
  // A pair of file and face index is opened once and then served from the map. Failures are not
  // stored, so a later call tries the file again.
  FT_Face Face(const std::string& file, int index) {
    auto found = faces.find({file, index});
    if (found != faces.end()) return found->second;
    FT_Face face = nullptr;
    if (library == nullptr || FT_New_Face(library, file.c_str(), index, &face) != 0) return nullptr;
    faces[{file, index}] = face;
    return face;
  }
};

Library& TheLibrary() {
  static Library library;
  return library;
}

class FreeTypeFont final : public Font {
 public:
  FreeTypeFont(FT_Face face, std::string file, Quality quality)
      : face_(face), file_(std::move(file)), quality_(quality) {}
  ~FreeTypeFont() override {
    if (size_ != nullptr) FT_Done_Size(size_);
  }

  // Called once per font, before Render. If a step after FT_New_Size fails, the destructor still
  // frees the size. Example: with 1000 units per em, a Windows ascent of 900 and a descent of 300,
  // height 24 gives an em of 24 * 1000 / 1200 = 20 pixels and a baseline 900 * 24 / 1200 = 18
  // pixels down.
  bool SetSize(int height, int width) {
    if (FT_New_Size(face_, &size_) != 0) return false;
    FT_Activate_Size(size_);
    const double unitsPerEm = face_->units_per_EM > 0 ? face_->units_per_EM : 1000;
    double cellUnits = face_->ascender - face_->descender;
    double ascentUnits = face_->ascender;
    double averageUnits = 0;
    if (const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face_, FT_SFNT_OS2))) {
      // The Windows metrics replace the face's own when their sum is positive. Both cell and
      // ascent must come from the same pair, or the baseline would not fit the cell.
      if (os2->usWinAscent + os2->usWinDescent > 0) {
        cellUnits = os2->usWinAscent + os2->usWinDescent;
        ascentUnits = os2->usWinAscent;
      }
      averageUnits = os2->xAvgCharWidth;
    }
    if (cellUnits <= 0) cellUnits = unitsPerEm;
    // The height is the whole cell: scale the em so that ascent + descent fill it.
    const double emHeight = height * unitsPerEm / cellUnits;
    double emWidth = emHeight;
    // The horizontal scale is separate: width 10 with an average of 500 units in a 1000-unit em
    // gives 20 pixels. Without a positive width and average, both scales stay equal.
    if (width > 0 && averageUnits > 0) emWidth = width * unitsPerEm / averageUnits;
    ascent_ = static_cast<int>(std::lround(ascentUnits * height / cellUnits));
    auto to26Dot6 = [](double pixels) { return static_cast<FT_F26Dot6>(std::lround(pixels * 64)); };
    // FreeType takes sizes in 1/64 point. At 72 dpi a point is one pixel, so 20 pixels are passed
    // as 1280.
    return FT_Set_Char_Size(face_, to26Dot6(emWidth), to26Dot6(emHeight), 72, 72) == 0;
  }

  int ascent() const override { return ascent_; }
  const std::string& file() const override { return file_; }

  bool Render(char32_t code, GlyphImage& out) override {
    out = GlyphImage{};
    // The face is shared, so another font's size may be the active one; without this the glyph
    // could come out at that size.
    FT_Activate_Size(size_);
    const FT_UInt index = FT_Get_Char_Index(face_, code);
    if (index == 0) return false;
    // The default quality draws crisp one-bit glyphs: in a colour-keyed 5-5-5 texture every
    // grey edge pixel would show as an opaque dark fringe. The smoothed qualities draw grey
    // coverage (5-5-5 keeps no sub-pixel colour, so ClearType is smoothed grey too).
    const FT_Int32 target = quality_ == Quality::kDefault ? FT_LOAD_TARGET_MONO : FT_LOAD_TARGET_NORMAL;
    if (FT_Load_Glyph(face_, index, FT_LOAD_RENDER | target) != 0) return false;
    const FT_GlyphSlot slot = face_->glyph;
    // The slot belongs to the face and the next glyph load overwrites it, hence the copy into out.
    const FT_Bitmap& bitmap = slot->bitmap;
    out.width = static_cast<int>(bitmap.width);
    out.rows = static_cast<int>(bitmap.rows);
    out.left = slot->bitmap_left;
    out.top = slot->bitmap_top;
    // The advance is in 1/64 pixel and is rounded to the nearest whole one: 650 gives 682 >> 6 =
    // 10, 680 gives 712 >> 6 = 11.
    out.advance = static_cast<int>((slot->advance.x + 32) >> 6);
    out.coverage.assign(static_cast<size_t>(out.width) * out.rows, 0);
    for (int y = 0; y < out.rows; ++y) {
      // Rows are pitch bytes apart, which can differ from the width because of packing or padding.
      const unsigned char* row = bitmap.buffer + static_cast<ptrdiff_t>(y) * bitmap.pitch;
      for (int x = 0; x < out.width; ++x) {
        uint8_t value = 0;
        if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO) {
          // Eight pixels share a byte, the leftmost in the high bit: x = 10 tests mask 0x20 of
          // byte 1.
          value = (row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
        } else if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
          value = row[x];
        }
        out.coverage[static_cast<size_t>(y) * out.width + x] = value;
      }
    }
    return true;
  }

 private:
  FT_Face face_;
  FT_Size size_ = nullptr;
  std::string file_;
  Quality quality_;
  int ascent_ = 0;
};

}  // namespace

std::unique_ptr<Font> Font::Open(std::u16string_view faceName, int height, int width,
                                 Quality quality) {
  int index = 0;
  std::string file = ResolveFaceFile(faceName, index);
  return OpenFile(file, index, height, width, quality);
}

std::unique_ptr<Font> Font::OpenFile(const std::string& file, int index, int height, int width,
                                     Quality quality) {
  if (file.empty() || height <= 0) return nullptr;
  FT_Face face = TheLibrary().Face(file, index);
  if (face == nullptr) return nullptr;
  // The font borrows the face; if SetSize fails, the font goes away but the face stays cached.
  auto font = std::make_unique<FreeTypeFont>(face, file, quality);
  if (!font->SetSize(height, width)) return nullptr;
  return font;
}

}  // namespace platform::font
