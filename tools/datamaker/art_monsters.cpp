// Troop pictures (monsters facing right, towards the party) and battle effect particles.
#include <cmath>

#include "tools/datamaker/art.h"

namespace datamaker {

namespace {

// The four monster shapes of every tier, and the colours of the five tiers.
enum class Shape { kSlime, kBat, kGoblin, kMushroom };
// Rows are tiers, columns follow the order of Shape: MakeEnemySheet uses one index f both for the
// column and for the cast to Shape, so reordering either one alone recolours the monsters.
constexpr Ramp kTierColours[5][4] = {
    {kTeal, kPurple, kGreen, kRed},
    {kRed, kNavy, kOrange, kPink},
    {kGold, kRed, kStone, kPurple},
    {kPurple, kGrey, kBlue, kYellow},
    {kGrey, kOrange, kRed, kTeal},
};

// x, y is the top left of the left eye and gap the distance between the eyes' left edges, so a gap
// of 10 leaves 6 pixels between them. The pupils fill the right half of each eye, which turns the
// gaze to the right. Angry brows slope down towards the nose.
void Eyes(Image& img, int x, int y, int gap, bool angry) {
  img.FillRect(x, y, 4, 4, kWhite);
  img.FillRect(x + gap, y, 4, 4, kWhite);
  img.FillRect(x + 2, y + 1, 2, 3, kBlack);
  img.FillRect(x + gap + 2, y + 1, 2, 3, kBlack);
  if (angry) {
    img.Line(x - 1, y - 2, x + 4, y, kBlack);
    img.Line(x + gap + 5, y - 2, x + gap, y, kBlack);
  }
}

// A monster in a 64 x 80 cell; `attack` draws its lunging frame.
void DrawMonster(Image& img, int x, int y, Shape shape, Ramp ramp, bool attack) {
  // The attack frame leans 4 pixels right. The widest parts still fit the 64-pixel cell: the
  // slime's base then reaches 32 + 4 + 26 = 62.
  const int shift = attack ? 4 : 0;
  switch (shape) {
    case Shape::kSlime: {
      // Squashing widens the base from 24 to 26 and flattens it from 16 to 14 while its centre
      // drops 2, so its lower edge stays at y + 76 in both frames. The upper body keeps its
      // centre, so its top sinks by 4.
      const int squash = attack ? 4 : 0;
      img.FillEllipse(x + 32 + shift, y + 60 + squash / 2, 24 + squash / 2, 16 - squash / 2, C(ramp, 5));
      img.FillEllipse(x + 32 + shift, y + 50, 16, 18 - squash, C(ramp, 5));
      img.FillEllipse(x + 28 + shift, y + 44, 8, 8, C(ramp, 8));
      img.FillCircle(x + 24 + shift, y + 40, 3, C(ramp, 11));
      Eyes(img, x + 28 + shift, y + 52, 10, attack);
      img.FillRect(x + 32 + shift, y + 62, 8, 2, C(ramp, 2));
      break;
    }
    case Shape::kBat: {
      const int flap = attack ? -10 : 0;
      for (int side = -1; side <= 1; side += 2) {
        // Each wing is 19 one-pixel columns. The height grows from 11 at the body to 16 at k = 10
        // and falls to 12 at the tip, while the top edge drops a pixel every three columns. The
        // body ellipse comes later and hides the inner ends.
        for (int k = 0; k < 19; ++k) {
          const int wx = x + 32 + shift + side * (8 + k);
          const int h = 16 - std::abs(k - 10) / 2;
          img.FillRect(wx, y + 34 + flap + k / 3, 1, h, C(ramp, 4));
        }
      }
      img.FillEllipse(x + 32 + shift, y + 44, 10, 12, C(ramp, 5));
      img.FillRect(x + 24 + shift, y + 30, 4, 6, C(ramp, 5));
      img.FillRect(x + 37 + shift, y + 30, 4, 6, C(ramp, 5));
      img.FillRect(x + 27 + shift, y + 40, 3, 3, C(kRed, 9));
      img.FillRect(x + 35 + shift, y + 40, 3, 3, C(kRed, 9));
      img.FillRect(x + 30 + shift, y + 48, 2, 3, kWhite);
      img.FillRect(x + 34 + shift, y + 48, 2, 3, kWhite);
      break;
    }
    case Shape::kGoblin: {
      img.FillRect(x + 22 + shift, y + 62, 7, 14, C(kBrown, 3));
      img.FillRect(x + 35 + shift, y + 62, 7, 14, C(kBrown, 3));
      img.FillRect(x + 20 + shift, y + 40, 24, 24, C(kBrown, 5));
      img.FillCircle(x + 32 + shift, y + 30, 12, C(ramp, 6));
      img.FillRect(x + 16 + shift, y + 24, 6, 4, C(ramp, 6));  // ears
      img.FillRect(x + 42 + shift, y + 24, 6, 4, C(ramp, 6));
      Eyes(img, x + 25 + shift, y + 26, 10, true);
      img.FillRect(x + 27 + shift, y + 36, 10, 2, kBlack);
      // A club raised or swung.
      if (attack) {
        img.FillRect(x + 44 + shift, y + 46, 10, 5, C(kBrown, 4));
        // The club's head has a fixed x that already allows for the lunge: the arm ends at x + 58,
        // inside the head's span of x + 52 to x + 60.
        img.FillEllipse(x + 56, y + 48, 4, 5, C(kBrown, 6));
      } else {
        img.FillRect(x + 46, y + 22, 5, 26, C(kBrown, 4));
        img.FillEllipse(x + 48, y + 20, 5, 6, C(kBrown, 6));
      }
      break;
    }
    case Shape::kMushroom: {
      img.FillRect(x + 24 + shift, y + 48, 16, 26, C(kSand, 9));
      img.FillEllipse(x + 32 + shift, y + 40, 24, 16, C(ramp, 5));
      img.FillEllipse(x + 32 + shift, y + 36, 20, 10, C(ramp, 7));
      for (int k = 0; k < 4; ++k) img.FillCircle(x + 18 + k * 9 + shift, y + 34 + (k % 2) * 6, 3, kWhite);
      Eyes(img, x + 26 + shift, y + 56, 8, attack);
      break;
    }
  }
  // Applied after all parts are painted, so it works on the finished figure.
  img.Outline(x, y, 64, 80);
}

// The bosses, 128 x 160.
void DrawBoss(Image& img, int x, int y, bool demon, bool attack) {
  const int shift = attack ? 10 : 0;
  if (!demon) {  // stone golem
    img.FillRect(x + 34 + shift, y + 120, 22, 38, C(kStone, 4));
    img.FillRect(x + 72 + shift, y + 120, 22, 38, C(kStone, 4));
    img.FillRect(x + 26 + shift, y + 50, 76, 74, C(kStone, 5));
    img.FillRect(x + 26 + shift, y + 50, 76, 8, C(kStone, 7));
    for (int k = 0; k < 6; ++k)
      img.Line(x + 30 + k * 12 + shift, y + 60, x + 36 + k * 12 + shift, y + 120, C(kStone, 3));
    img.FillRect(x + 46 + shift, y + 16, 36, 36, C(kStone, 6));
    img.FillRect(x + 52 + shift, y + 28, 8, 6, C(kRed, 10));
    img.FillRect(x + 68 + shift, y + 28, 8, 6, C(kRed, 10));
    img.FillRect(x + 8 + shift, y + 56, 18, 50, C(kStone, 4));
    const int armX = attack ? x + 104 + shift : x + 102;
    img.FillRect(armX, attack ? y + 60 : y + 56, attack ? 24 : 18, attack ? 18 : 50, C(kStone, 4));
    img.FillRect(x + 40 + shift, y + 80, 48, 10, C(kTeal, 7));  // glowing rune
  } else {  // demon lord
    // Wings go first because their roots start 20 pixels from the centre, under the body ellipse
    // of half width 30. Column heights run from 30 at the root to 50 at k = 20 and 27 at the tip.
    for (int side = -1; side <= 1; side += 2)
      for (int k = 0; k < 44; ++k)
        img.FillRect(x + 64 + shift + side * (20 + k), y + 30 + k / 2 + (attack ? -8 : 0), 1,
                     50 - std::abs(k - 20), C(kPurple, 2));
    img.FillEllipse(x + 64 + shift, y + 96, 30, 50, C(kPurple, 4));
    img.FillEllipse(x + 64 + shift, y + 90, 20, 30, C(kPurple, 6));
    img.FillCircle(x + 64 + shift, y + 40, 18, C(kPurple, 5));
    // Each horn is two parallel lines one pixel apart, for thickness.
    img.Line(x + 52 + shift, y + 26, x + 40 + shift, y + 4, C(kGrey, 10));
    img.Line(x + 53 + shift, y + 26, x + 41 + shift, y + 4, C(kGrey, 10));
    img.Line(x + 76 + shift, y + 26, x + 88 + shift, y + 4, C(kGrey, 10));
    img.Line(x + 75 + shift, y + 26, x + 87 + shift, y + 4, C(kGrey, 10));
    img.FillRect(x + 55 + shift, y + 36, 6, 4, C(kYellow, 10));
    img.FillRect(x + 68 + shift, y + 36, 6, 4, C(kYellow, 10));
    img.FillRect(x + 56 + shift, y + 48, 16, 3, kBlack);
    img.FillRect(x + 44 + shift, y + 140, 14, 18, C(kPurple, 3));
    img.FillRect(x + 70 + shift, y + 140, 14, 18, C(kPurple, 3));
    if (attack) img.FillCircle(x + 112, y + 80, 12, C(kRed, 9));
  }
  img.Outline(x, y, 128, 160);
}

// Offsets of the frames f = 0..3 of a 64 x 80 picture inside a quadrant.
constexpr int kFrameX[4] = {0, 128, 0, 128}, kFrameY[4] = {0, 0, 80, 160};

}  // namespace

// sheet must be 0, 1 or 2, because tier = sheet * 4 + q indexes the five rows of kTierColours.
// Every figure is drawn at 0, 0 in an image of its own and then placed, so its outline pass
// involves no neighbouring figure.
Image MakeEnemySheet(int sheet) {
  Image img;
  if (sheet == 2) {
    for (int boss = 0; boss < 2; ++boss)
      for (int attack = 0; attack < 2; ++attack) {
        Image cell(128, 160);
        DrawBoss(cell, 0, 0, boss == 1, attack == 1);
        // The golem's frames land at x 0 and 128, the demon's at 256 and 384.
        PlaceCell(img, cell, boss * 256 + attack * 128, 0);
      }
    return img;
  }
  // Sheet 0 holds tiers 0..3 (one per quadrant), sheet 1 tier 4 in quadrant 0.
  const int tiers = sheet == 0 ? 4 : 1;
  for (int q = 0; q < tiers; ++q) {
    const int tier = sheet * 4 + q;
    const int qx = (q % 2) * 256, qy = (q / 2) * 256;
    for (int f = 0; f < 4; ++f)
      for (int attack = 0; attack < 2; ++attack) {
        Image cell(64, 80);
        DrawMonster(cell, 0, 0, static_cast<Shape>(f), kTierColours[tier][f], attack == 1);
        // The attack frame sits directly right of the idle one. For example, the attacking
        // mushroom of tier 2 (q = 2, f = 3) goes to x = 0 + 128 + 64 = 192, y = 256 + 160 = 416.
        PlaceCell(img, cell, qx + kFrameX[f] + 64 * attack, qy + kFrameY[f]);
      }
  }
  return img;
}

Image MakeEffectParticles() {
  Image img;
  const Ramp ramps[8] = {kOrange, kBlue, kYellow, kGreen, kGrey, kPurple, kTeal, kRed};
  // Ten rows of particles: the effect table reaches row 9 (the dispel's cell (3, 9)).
  for (int row = 0; row < 10; ++row)
    for (int column = 0; column < 8; ++column) {
      const int x = column * 32, y = row * 32, cx = x + 16, cy = y + 16;
      // Colours move on by one column per row. Cell (3, 9) gets ramps[12 % 8], grey, and shape 9 %
      // 4 = 1, a star.
      const Ramp ramp = ramps[(row + column) % 8];
      switch (row % 4) {
        case 0:  // soft glow
          // Large circles must come first, since each smaller one paints over the middle: the
          // shade climbs from 4 at radius 14 to 10 at radius 2.
          for (int r = 14; r > 0; r -= 2) img.FillCircle(cx, cy, r, C(ramp, 11 - r / 2));
          break;
        case 1:  // four-pointed star
          for (int k = -14; k <= 14; ++k) {
            // The half width w is 3 at the centre and 0 for the last pixels of each point, so the
            // arms taper from 7 pixels to 1.
            const int w = (14 - std::abs(k)) / 4;
            img.FillRect(cx - w, cy + k, 2 * w + 1, 1, C(ramp, 10));
            img.FillRect(cx + k, cy - w, 1, 2 * w + 1, C(ramp, 10));
          }
          img.FillCircle(cx, cy, 2, kWhite);
          break;
        case 2:  // ring
          img.FillCircle(cx, cy, 13, C(ramp, 9));
          // Painting transparency over the disc cuts the hole and leaves a band 4 pixels wide, so
          // the order matters.
          img.FillCircle(cx, cy, 9, kTransparent);
          break;
        default:  // flame or shard
          img.FillEllipse(cx, cy + 4, 8, 10, C(ramp, 7));
          img.FillEllipse(cx, cy - 2, 5, 10, C(ramp, 9));
          img.FillEllipse(cx, cy + 4, 3, 4, kWhite);
          break;
      }
    }
  // The spark of a reflected spell.
  img.FillRect(64, 160, 32, 32, kTransparent);
  // This replaces the star the loop drew in cell (2, 5), so it has to follow the loop. The bar is
  // centred in the 32-pixel cell with 14 pixels free on either side, and the white core leaves a
  // yellow rim.
  img.FillRect(78, 160, 4, 32, C(kYellow, 11));
  img.FillRect(79, 162, 2, 28, kWhite);
  return img;
}

}  // namespace datamaker
