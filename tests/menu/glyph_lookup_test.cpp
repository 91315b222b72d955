// Where each character's glyph lies in the atlas pages.
#include <gtest/gtest.h>

#include <memory>

#include "menu/glyph_lookup.h"
#include "world/data/derived_tables.h"
#include "world/map_scene_entity.h"

namespace {

// A page holds 20 x 20 cells of 25 pixels and the first page is texture 424. Glyph 496 is thus on
// page 1, texture 425, as its cell 96: column 16, row 4, at 400,100.
struct GlyphCase {
  char16_t ch;
  int texture, srcX, srcY;
};

TEST(GlyphLookupTest, CellsOfKnownCodesTheLastOfEachRangeAndCodesOutside) {
  const GlyphCase cases[] = {
      {u'A', 424, 325, 25},        // glyph 33
      {u'\u3042', 424, 250, 350},  // あ: glyph 290
      {u'\u4E00', 425, 400, 100},  // 一: glyph 496
      {u' ', 424, 0, 0},
      {u'\u007F', 424, 375, 100},  // glyph 95
      {u'\u217F', 424, 175, 150},  // glyph 127
      {u'\u25FF', 424, 75, 275},   // glyph 223
      {u'\u30FF', 425, 475, 75},   // glyph 479
      {u'\u31FF', 425, 375, 100},  // glyph 495
      {u'\u9FFF', 477, 175, 350},  // glyph 21,487
      {u'\uFF01', 477, 225, 350},  // ！: glyph 21,489
      {u'\uFFEF', 478, 175, 150},  // glyph 21,727, the last
      // No glyph: the space, never a cell of another page.
      {u'\u2603', 424, 0, 0},
      {u'\0', 424, 0, 0},
      {u'\r', 424, 0, 0},
      {u'\u0080', 424, 0, 0},
      {u'\u3100', 424, 0, 0},
      {u'\uFFF0', 424, 0, 0},
      {u'\uFFFF', 424, 0, 0},
  };
  // Each case uses a fresh cell, so the space expected for an unknown code cannot be left over
  // from the case before.
  for (const GlyphCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.ch));
    GlyphCell cell;
    cell.ch = c.ch;
    LookUpGlyph(cell);
    EXPECT_EQ(cell.texture, c.texture);
    EXPECT_EQ(cell.srcX, c.srcX);
    EXPECT_EQ(cell.srcY, c.srcY);
  }
}

TEST(GlyphLookupTest, EveryCodeOfTheAtlasListIsFoundInTheCellItWasDrawnInto) {
  auto world = std::make_unique<MapSceneEntity>();
  WriteGlyphCodes(*world);
  // 21,728 glyphs fill 54 pages and 128 cells of the next, so the last texture is 424 + 54 = 478.
  // A code listed twice would fail here, since the lookup can return only one of its two cells.
  for (int n = 0; n < 21728; ++n) {
    GlyphCell cell;
    cell.ch = world->glyphCodes[n];
    LookUpGlyph(cell);
    const int m = n % 400;
    ASSERT_EQ(cell.texture, 424 + n / 400) << n;
    ASSERT_EQ(cell.srcX, m % 20 * 25) << n;
    ASSERT_EQ(cell.srcY, m / 20 * 25) << n;
  }
  // A zero ends the list right after the last glyph.
  EXPECT_EQ(world->glyphCodes[21728], u'\0');
}

}  // namespace
