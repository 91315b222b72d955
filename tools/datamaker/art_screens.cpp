// Whole-screen pictures: the title, the game-over picture and the battle backgrounds.
#include <cmath>

#include "tools/datamaker/art.h"
#include "tools/datamaker/ascii_font.h"
#include "tools/datamaker/label_text.h"

namespace datamaker {

namespace {

// Paints whole 512-pixel-wide pictures by layering simple shapes back to front, so what is drawn
// later covers what came before and the order of the calls is part of each design. Sky and Hills
// fill all 512 columns, and the two centring helpers turn a midpoint into a left edge before
// drawing text. Each Make function starts from a fresh Image, shares no state with the others and
// returns the result by value. Star, speck and stalactite positions come from Hash with fixed
// arguments rather than from a running random generator.
void Sky(Image& img, int y0, int h, Ramp ramp, int from, int to) {
  // The end shade is exclusive because y stops at h - 1: from 2 to 7 over 160 rows gives five
  // bands of 32 rows, shades 2 to 6.
  for (int y = 0; y < h; ++y) img.FillRect(0, y0 + y, 512, 1, C(ramp, from + (to - from) * y / h));
}

void Hills(Image& img, int base, int amplitude, int seed, uint8_t colour, int bottom) {
  for (int x = 0; x < 512; ++x) {
    // One full turn spans the picture, and the waves below run 2 and 5 whole cycles in it, so the
    // ridge meets itself at the left and right edges.
    const double t = x / 512.0 * 6.2831853;
    // The weights add up to 1, which keeps the ridge within amplitude rows of base. The seed only
    // shifts the phase, and a positive wave moves the ridge up.
    const int top = base - static_cast<int>(amplitude * (0.6 * std::sin(t * 2 + seed) + 0.4 * std::sin(t * 5 + seed * 2)));
    img.FillRect(x, top, 1, bottom - top, colour);
  }
}

void CenteredLabel(Image& img, std::string_view text, int cx, int y, int height, uint8_t colour, uint8_t shadow) {
  DrawLabel(img, text, cx - LabelWidth(text, height) / 2, y, height, colour, shadow);
}

void Centered(Image& img, std::string_view text, int cx, int y, int sx, int sy, uint8_t colour, uint8_t shadow) {
  // Only the main text is centred. The shadow hangs to the lower right, 3 pixels each way at scale
  // 5 by 4, and goes first so the text covers it.
  const int x = cx - TextWidth(text, sx) / 2;
  DrawTextLine(img, text, x + sx / 2 + 1, y + sy / 2 + 1, sx, sy, shadow);
  DrawTextLine(img, text, x, y, sx, sy, colour);
}

}  // namespace

Image MakeTitleBackground() {
  // A night sky that repeats vertically: the title scrolls it down and wraps it.
  Image img;
  img.FillRect(0, 0, 512, 256, C(kNavy, 2));
  for (int k = 0; k < 140; ++k) {
    const int x = static_cast<int>(Hash(k, 1, 31) % 512), y = static_cast<int>(Hash(k, 2, 31) % 256);
    // Brightness 0 to 3 maps to grey 8 to 11, and only the brightest stars get the dimmer
    // four-pixel cross.
    const int bright = static_cast<int>(Hash(k, 3, 31) % 4);
    img.Set(x, y, C(kGrey, 8 + bright));
    if (bright == 3) {
      img.Set(x + 1, y, C(kGrey, 7));
      img.Set(x - 1, y, C(kGrey, 7));
      img.Set(x, y + 1, C(kGrey, 7));
      img.Set(x, y - 1, C(kGrey, 7));
    }
  }
  for (int k = 0; k < 6; ++k) {  // faint clouds
    const int x = static_cast<int>(Hash(k, 4, 32) % 512), y = 20 + static_cast<int>(Hash(k, 5, 32) % 200);
    img.FillEllipse(x, y, 40, 6, C(kNavy, 4));
    img.FillEllipse(x + 20, y - 3, 24, 5, C(kNavy, 5));
  }
  // The title draws the picture every 240 rows (720 pixels): rows 240..255 repeat rows 0..15.
  for (int y = 240; y < 256; ++y)
    for (int x = 0; x < 512; ++x) img.Set(x, y, img.At(x, y - 240));
  return img;
}

Image MakeTitleArt() {
  Image img;
  // Logo (0, 0, 160, 48).
  img.FillRect(4, 4, 152, 40, C(kNavy, 3));
  img.FrameRect(4, 4, 152, 40, C(kGold, 8));
  img.FrameRect(6, 6, 148, 36, C(kGold, 5));
  Centered(img, "Tesvi", 80, 10, 5, 4, C(kGold, 10), C(kBrown, 2));
  // New game (160, 0, 96, 32) and continue (160, 32, 96, 32). The title draws them three
  // times their size and runs its choice bar 45 to 67 pixels under the chosen label's top as
  // it bobs: each word keeps to its cell's top 14 rows, so the bar underlines it.
  CenteredLabel(img, "はじめから", 208, -3, 18, kWhite, C(kNavy, 2));
  CenteredLabel(img, "つづきから", 208, 30, 18, kWhite, C(kNavy, 2));
  // Loading label (256, 0, 256, 44).
  CenteredLabel(img, "よみこみちゅう", 384, 8, 28, C(kYellow, 10), C(kBrown, 2));
  // Loading picture (0, 256, 512, 256): a castle at dusk.
  Sky(img, 256, 160, kPurple, 2, 7);
  img.FillCircle(400, 320, 18, C(kYellow, 10));
  Hills(img, 430, 16, 1, C(kForest, 2), 512);
  img.FillRect(180, 340, 150, 100, C(kStone, 2));
  for (int k = 0; k < 4; ++k) {
    const int tx = 170 + k * 48;
    img.FillRect(tx, 300, 26, 140, C(kStone, 3));
    for (int b = 0; b < 3; ++b) img.FillRect(tx + b * 9, 292, 6, 8, C(kStone, 3));
    img.FillRect(tx + 10, 330, 6, 10, C(kYellow, 9));
  }
  img.FillRect(240, 400, 30, 40, kBlack);
  Hills(img, 470, 10, 3, C(kForest, 1), 512);
  return img;
}

Image MakeGameOver() {
  Image img;
  Sky(img, 0, 256, kRed, 0, 5);
  Hills(img, 210, 10, 2, kBlack, 256);
  // The game draws the picture three times its size from x 16, so texel column 208 is the
  // middle of the 1280-pixel screen (and row 120 the middle of its 720 rows). Drawn twice a
  // pixel apart for a heavier stroke.
  constexpr int kScreenMiddle = (1280 / 2 - 16) / 3;
  CenteredLabel(img, "ゲームオーバー", kScreenMiddle, 98, 44, C(kRed, 10), kBlack);
  CenteredLabel(img, "ゲームオーバー", kScreenMiddle + 1, 98, 44, C(kRed, 10), kTransparent);
  return img;
}

Image MakeBackdrop(int number) {
  // Drawn over (0, 0, 432, 256); the rest of the picture stays empty. The sky reaches below the
  // lowest dip of the hills in front of it, so no transparent texel is left between them.
  Image img;
  switch (number) {
    case 1:  // the fields
      Sky(img, 0, 160, kBlue, 9, 6);
      for (int k = 0; k < 5; ++k)
        img.FillEllipse(40 + k * 90, 30 + (k % 2) * 25, 30, 8, C(kGrey, 11));
      Hills(img, 140, 14, 1, C(kForest, 4), 256);
      Hills(img, 170, 8, 4, C(kGreen, 5), 256);
      for (int y = 170; y < 256; ++y)
        for (int x = 0; x < 432; ++x)
          if (Hash(x, y, 41) % 23 == 0) img.Set(x, y, C(kGreen, 7));
      break;
    case 2:  // the caves
      img.FillRect(0, 0, 432, 256, C(kStone, 1));
      for (int k = 0; k < 14; ++k) {
        const int x = static_cast<int>(Hash(k, 1, 42) % 432), len = 20 + static_cast<int>(Hash(k, 2, 42) % 50);
        for (int j = 0; j < len; ++j) img.FillRect(x - (len - j) / 6, j, 2 * ((len - j) / 6) + 1, 1, C(kStone, 3));
      }
      img.FillRect(0, 170, 432, 86, C(kBrown, 2));
      for (int y = 170; y < 256; ++y)
        for (int x = 0; x < 432; ++x)
          if (Hash(x, y, 43) % 17 == 0) img.Set(x, y, C(kBrown, 4));
      break;
    case 3:  // the ruins
      Sky(img, 0, 256, kPurple, 1, 4);
      for (int k = 0; k < 6; ++k) {
        const int x = 20 + k * 72;
        img.FillRect(x, 60 + (k % 3) * 10, 24, 120, C(kPurple, 5));
        img.FillRect(x - 4, 56 + (k % 3) * 10, 32, 8, C(kPurple, 6));
      }
      img.FillRect(0, 170, 432, 86, C(kPurple, 3));
      for (int x = 0; x < 432; x += 24) img.FillRect(x, 170, 1, 86, C(kPurple, 1));
      break;
    default:  // the town
      Sky(img, 0, 170, kOrange, 9, 6);
      Hills(img, 160, 8, 2, C(kGreen, 4), 256);
      break;
  }
  return img;
}

}  // namespace datamaker
