// Interface pictures: window skins, the UI atlas (icons, shadows, cursors) and the number sheets.
#include "tools/datamaker/art.h"
#include "tools/datamaker/ascii_font.h"

namespace datamaker {

Image MakeEmpty() { return Image(); }

Image MakeWindowSkins() {
  Image img;
  // Window bodies are drawn half transparent whatever their texels hold, so what shows
  // through is the floor at half strength plus half the body's colour: the darkest shades of
  // each skin's hue keep white text readable over the lightest floor. Column 10 is the
  // cursor bar, which is meant to be seen.
  struct Skin { Ramp body; int bodyShade; Ramp frame; };
  const Skin skins[12] = {
      {kNavy, 0, kGrey},  {kBlue, 0, kGold},  {kForest, 0, kGreen}, {kRed, 0, kOrange},
      {kPurple, 0, kPink}, {kStone, 0, kGrey}, {kBrown, 0, kSand},  {kTeal, 0, kTeal},
      {kGrey, 0, kGrey},  {kNavy, 0, kBlue},  {kYellow, 7, kYellow}, {kNavy, 0, kGold},
  };
  for (int column = 0; column < 12; ++column) {
    const int x = column * 16;
    const Skin& skin = skins[column];
    for (int y = 0; y < 16; ++y)  // body: a soft vertical gradient
      img.FillRect(x, y, 16, 1, C(skin.body, skin.bodyShade + y / 8));
    // The 16 x 16 frame block at y 16: corners, edges, and the middle left empty.
    const uint8_t light = C(skin.frame, 10), mid = C(skin.frame, 7), dark = C(skin.frame, 3);
    img.FillRect(x, 16, 16, 4, mid);
    img.FillRect(x, 28, 16, 4, mid);
    img.FillRect(x, 16, 4, 16, mid);
    img.FillRect(x + 12, 16, 4, 16, mid);
    img.FillRect(x, 17, 16, 1, light);
    img.FillRect(x, 30, 16, 1, dark);
    img.FillRect(x + 1, 16, 1, 16, light);
    img.FillRect(x + 14, 16, 1, 16, dark);
    img.FillRect(x + 4, 20, 8, 8, kTransparent);
    img.Set(x, 16, kTransparent);
    img.Set(x + 15, 16, kTransparent);
    img.Set(x, 31, kTransparent);
    img.Set(x + 15, 31, kTransparent);
  }
  return img;
}

namespace {

void Icon(Image& img, int x, int y, int kind) {
  switch (kind) {
    case 0:  // potion
      img.FillRect(x + 6, y + 2, 4, 3, C(kBrown, 6));
      img.FillEllipse(x + 8, y + 10, 5, 5, C(kTeal, 7));
      img.Set(x + 6, y + 8, kWhite);
      break;
    case 1:  // sword
      img.Line(x + 3, y + 12, x + 13, y + 2, C(kGrey, 10));
      img.Line(x + 4, y + 12, x + 13, y + 3, C(kGrey, 8));
      img.Line(x + 2, y + 9, x + 6, y + 13, C(kGold, 7));
      img.FillRect(x + 1, y + 13, 2, 2, C(kBrown, 4));
      break;
    case 2:  // axe
      img.Line(x + 3, y + 14, x + 11, y + 3, C(kBrown, 5));
      img.FillEllipse(x + 11, y + 4, 4, 3, C(kGrey, 9));
      break;
    case 3:  // staff
      img.Line(x + 4, y + 14, x + 11, y + 4, C(kBrown, 6));
      img.FillCircle(x + 12, y + 3, 2, C(kPurple, 9));
      break;
    case 4:  // gun
      img.FillRect(x + 2, y + 6, 12, 3, C(kStone, 4));
      img.FillRect(x + 2, y + 9, 4, 5, C(kBrown, 4));
      break;
    case 5:  // claw
      for (int k = 0; k < 3; ++k) img.Line(x + 3 + k * 4, y + 13, x + 6 + k * 4, y + 3, C(kGrey, 10));
      break;
    case 6:  // shield
      img.FillEllipse(x + 8, y + 8, 6, 7, C(kBlue, 6));
      img.FillRect(x + 7, y + 2, 2, 12, C(kGold, 8));
      break;
    case 7:  // bracer
      img.FillRect(x + 4, y + 4, 8, 9, C(kBrown, 6));
      img.FillRect(x + 4, y + 6, 8, 1, C(kGold, 8));
      break;
    case 8:  // helmet
      img.FillEllipse(x + 8, y + 9, 6, 5, C(kStone, 8));
      img.FillRect(x + 2, y + 10, 12, 3, C(kStone, 6));
      break;
    case 9:  // armour
      img.FillRect(x + 3, y + 3, 10, 11, C(kStone, 7));
      img.FillRect(x + 1, y + 3, 3, 4, C(kStone, 5));
      img.FillRect(x + 12, y + 3, 3, 4, C(kStone, 5));
      break;
    case 10:  // ring
      img.FillCircle(x + 8, y + 9, 5, C(kGold, 8));
      img.FillCircle(x + 8, y + 9, 3, kTransparent);
      img.FillCircle(x + 8, y + 4, 2, C(kRed, 9));
      break;
    default:  // key item
      img.FillCircle(x + 5, y + 6, 3, C(kGold, 9));
      img.FillRect(x + 7, y + 6, 7, 2, C(kGold, 9));
      img.FillRect(x + 12, y + 8, 2, 3, C(kGold, 9));
      break;
  }
  img.Outline(x, y, 16, 16);
}

// Draws a cross for shape 0, a flame with a brighter core for shape 1 and a zigzag bolt for any
// other value, all in shades of the one ramp passed in.
void SpellIcon(Image& img, int x, int y, Ramp ramp, int shape) {
  if (shape == 0) {
    img.FillRect(x + 6, y + 2, 4, 12, C(ramp, 9));
    img.FillRect(x + 2, y + 6, 12, 4, C(ramp, 9));
  } else if (shape == 1) {
    img.FillEllipse(x + 8, y + 9, 5, 6, C(ramp, 8));
    img.FillEllipse(x + 8, y + 6, 2, 4, C(ramp, 11));
  } else {
    img.Line(x + 9, y + 1, x + 4, y + 8, C(ramp, 10));
    img.Line(x + 4, y + 8, x + 11, y + 8, C(ramp, 10));
    img.Line(x + 11, y + 8, x + 6, y + 15, C(ramp, 10));
  }
  img.Outline(x, y, 16, 16);
}

}  // namespace

Image MakeUiAtlas() {
  Image img;
  img.FillEllipse(16, 8, 15, 6, kBlack);        // field shadow (0, 0, 32, 16)
  img.FillRect(32, 0, 16, 16, kBlack);          // plain patch of the fade and the borders
  img.FillRect(48, 0, 16, 16, kWhite);          // critical-hit flash
  for (int k = 0; k < 8; ++k) img.FillRect(64 + k, 4 + k / 2, 2, 8 - k, C(kYellow, 10));  // target cursor
  img.Outline(64, 0, 16, 16);
  for (int k = 0; k < 6; ++k) img.FillRect(82 + k, 4 + k, 12 - 2 * k, 1, C(kYellow, 10));  // marker
  img.Outline(80, 0, 16, 16);
  // Status icons: poison (a green drop), paralysis (a bolt), sleep (Z), confusion (a spiral),
  // stone (a grey rock), silence (a crossed-out mouth).
  {
    int x = 96;
    img.FillEllipse(x + 8, 10, 5, 4, C(kGreen, 7));
    for (int k = 0; k < 5; ++k) img.FillRect(x + 8 - k / 2, 2 + k, 1 + k, 1, C(kGreen, 7));
    img.Set(x + 6, 9, C(kGreen, 11));
    x += 16;
    img.Line(x + 10, 1, x + 5, 8, C(kYellow, 10));
    img.Line(x + 5, 8, x + 11, 8, C(kYellow, 10));
    img.Line(x + 11, 8, x + 6, 15, C(kYellow, 10));
    img.Line(x + 11, 1, x + 6, 8, C(kYellow, 8));
    x += 16;
    img.FillRect(x + 3, 3, 10, 2, C(kBlue, 9));
    img.Line(x + 12, 5, x + 4, 12, C(kBlue, 9));
    img.Line(x + 11, 5, x + 3, 12, C(kBlue, 9));
    img.FillRect(x + 3, 12, 10, 2, C(kBlue, 9));
    x += 16;
    for (int r = 6; r >= 2; r -= 2) {
      img.FillCircle(x + 8, 8, r, C(kPink, 8));
      img.FillCircle(x + 8, 8, r - 1, kTransparent);
    }
    img.FillRect(x + 8, 2, 6, 6, kTransparent);
    img.Set(x + 8, 8, C(kPink, 8));
    x += 16;
    img.FillEllipse(x + 8, 9, 6, 5, C(kStone, 5));
    img.FillEllipse(x + 7, 8, 3, 2, C(kStone, 8));
    x += 16;
    img.FillEllipse(x + 8, 9, 5, 3, C(kRed, 6));
    img.FillRect(x + 4, 9, 9, 1, C(kRed, 3));
    img.Line(x + 2, 2, x + 14, 14, kWhite);
    img.Line(x + 14, 2, x + 2, 14, kWhite);
    for (int k = 0; k < 6; ++k) img.Outline(96 + 16 * k, 0, 16, 16);
  }
  // Item icons at (x, 16): 64 usable, 80..144 weapons, 160 shield, 176 bracer, 192 helmet,
  // 208 armour, 224 accessory, 240 key item. The cell at 48 stays empty: it is the icon of
  // item 0, which the sell grid and the battle's item list draw for every empty entry.
  for (int k = 0; k < 12; ++k) Icon(img, 64 + 16 * k, 16, k);
  // Floor shadows.
  img.FillEllipse(32, 40, 30, 7, kBlack);   // (0, 32, 64, 16)
  img.FillEllipse(40, 56, 38, 7, kBlack);   // (0, 48, 80, 16)
  img.FillEllipse(64, 96, 62, 14, kBlack);  // (0, 80, 128, 32)
  // Spell icons at (16 + 16i, 64), i = 0..13.
  const Ramp spellRamps[14] = {kGreen, kTeal, kPurple, kRed,  kBlue, kYellow, kGreen,
                               kTeal,  kOrange, kBrown, kGold, kGrey, kNavy, kStone};
  for (int i = 0; i < 14; ++i) SpellIcon(img, 16 + 16 * i, 64, spellRamps[i], i < 2 ? 0 : (i == 2 || i >= 10 ? 1 : 2));
  return img;
}

Image MakeAsciiSheet(bool outlined) {
  // Cells of 16 x 32 addressed by the character code: x = (code mod 16) x 16, y = (code / 16) x 32.
  Image img;
  // The space, 0x20, has nothing to draw, so the loop starts one code later.
  for (int code = 0x21; code <= 0x7E; ++code) {
    // A glyph scaled by 2 x 3 is 10 x 21 pixels, and the offsets 3 and 5 roughly centre it in its
    // cell. 'A' is code 65, so column 1 and row 4 put it at (19, 133).
    const int x = (code % 16) * 16 + 3, y = (code / 16) * 32 + 5;
    const char ch = static_cast<char>(code);
    // The blue copies, shifted by up to one pixel in every direction, form the rim and must come
    // before the white glyph that covers their middle. The margins leave room for this: the rim
    // spans x 2..13 and y 4..26 of the cell.
    if (outlined) {
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) DrawGlyph(img, ch, x + dx, y + dy, 2, 3, C(kBlue, 5));
    }
    DrawGlyph(img, ch, x, y, 2, 3, kWhite);
  }
  return img;
}

}  // namespace datamaker
