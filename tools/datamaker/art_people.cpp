// People and things of the field (32 x 80 cells, five walking frames per facing), the party's
// battle sheets, portraits, held weapons and weapon slashes.
#include <cstdlib>

#include "tools/datamaker/art.h"

namespace datamaker {

namespace {

// Paints the sprite sheets of figures and weapons from filled rectangles, ellipses, lines and
// single texels in palette colours. A Look gives the colours and costume, and a facing, step or
// pose shifts the parts around a centre column and a feet row. Field and battle figures are each
// painted into a scratch image of one cell, which PlaceCell then puts on the sheet; weapons and
// slashes go straight onto theirs. Later shapes cover earlier ones, so the order of the calls
// decides what stays visible, and Outline comes after the shapes it is to surround. The portraits
// reuse the field person, enlarged.
enum class Dir { kUp, kDown, kLeft, kRight };

// Facing codes 0, 10, ..., 70 in order: up, down, left, up-left, down-left, right, up-right,
// down-right; the diagonals show the side view.
constexpr Dir kFacingDirs[8] = {Dir::kUp, Dir::kDown, Dir::kLeft, Dir::kLeft,
                                Dir::kLeft, Dir::kRight, Dir::kRight, Dir::kRight};

// A standing person with feet at (cx, feet); step -2..2 moves the legs; scale 1 or 2.
void DrawPerson(Image& img, int cx, int feet, const Look& look, Dir dir, int step) {
  const uint8_t skin = C(kSkin, 8), skinDark = C(kSkin, 6);
  const uint8_t hair = C(look.hair, look.hairShade), hairLight = C(look.hair, look.hairShade + 2);
  const uint8_t cloth = C(look.cloth, 6), clothDark = C(look.cloth, 4), clothLight = C(look.cloth, 8);
  const uint8_t trim = C(look.trim, 8), legs = C(look.legs, 3);
  // The body dips a texel while the legs are furthest apart.
  const int top = feet - 33 + (std::abs(step) == 2 ? 1 : 0);
  // Legs (or the hem of a robe) with the walking step.
  if (look.robe) {
    // The height is measured from top down to feet, so the hem stays on the ground when the body
    // dips: 9 rows at step 0, 8 rows at step 2 or -2.
    img.FillRect(cx - 6, top + 24, 12, feet - top - 24, clothDark);
    // The stepping shoe moves two texels outward and grows upward by one row. Its bottom row stays
    // feet - 1, because the start rises by as much as the height grows.
    img.FillRect(cx - 5 - (step > 0 ? 2 : 0), feet - 1 - (step > 0 ? 1 : 0), 4, 1 + (step > 0 ? 1 : 0), C(kBrown, 2));
    img.FillRect(cx + 1 + (step < 0 ? 2 : 0), feet - 1 - (step < 0 ? 1 : 0), 4, 1 + (step < 0 ? 1 : 0), C(kBrown, 2));
  } else if (dir == Dir::kLeft || dir == Dir::kRight) {
    // Side view: the legs stride apart and the arm swings against the front leg.
    img.FillRect(cx - 2 + 2 * step, top + 24, 3, feet - top - 24, legs);
    // The two legs move by equal and opposite amounts: at step 2 they start at cx + 2 and cx - 5.
    // At step 0 they overlap, and this darker leg, painted second, leaves one column of the
    // lighter one showing.
    img.FillRect(cx - 1 - 2 * step, top + 24, 3, feet - top - 24, C(look.legs, 2));
    img.FillRect(cx - 3 + 2 * step, feet - 2, 4, 2, C(kBrown, 2));
    img.FillRect(cx - 2 - 2 * step, feet - 2, 4, 2, C(kBrown, 1));
  } else {
    // Front and back: the stepping leg lifts its foot, the other stays planted.
    const int leftLift = step < 0 ? -2 * step : 0, rightLift = step > 0 ? 2 * step : 0;
    // The lift is taken off the leg's height and also raises the shoe, so the two stay joined. At
    // step -2 the left leg has 33 - 1 - 24 - 4 = 4 rows and ends at feet - 4, while its shoe
    // starts at feet - 6 and covers the last two of them.
    img.FillRect(cx - 4, top + 24, 3, feet - top - 24 - leftLift, legs);
    img.FillRect(cx + 1, top + 24, 3, feet - top - 24 - rightLift, legs);
    img.FillRect(cx - 4, feet - 2 - leftLift, 3, 2, C(kBrown, 2));
    img.FillRect(cx + 1, feet - 2 - rightLift, 3, 2, C(kBrown, 2));
  }
  // Body.
  img.FillRect(cx - 6, top + 13, 12, 12, cloth);
  img.FillRect(cx - 6, top + 13, 12, 2, clothLight);
  img.FillRect(cx - 6, top + 22, 12, 2, trim);  // belt
  // Arms swing against the legs.
  if (dir == Dir::kLeft || dir == Dir::kRight) {
    img.FillRect(cx - 1 - 2 * step, top + 15, 3, 8, clothDark);
    img.FillRect(cx - 1 - 2 * step, top + 22, 3, 2, skin);
  } else {
    // Swinging lowers an arm by the size of the step. At step 2 the left arm hangs two rows lower
    // while the right leg is the lifted one; sleeve and hand share the offset so that they stay
    // together.
    const int leftSwing = step > 0 ? step : 0, rightSwing = step < 0 ? -step : 0;
    img.FillRect(cx - 8, top + 14 + leftSwing, 2, 8, clothDark);
    img.FillRect(cx + 6, top + 14 + rightSwing, 2, 8, clothDark);
    img.FillRect(cx - 8, top + 21 + leftSwing, 2, 2, skin);
    img.FillRect(cx + 6, top + 21 + rightSwing, 2, 2, skin);
  }
  // Head.
  img.FillEllipse(cx, top + 7, 6, 6, skin);
  img.FillRect(cx - 6, top + 1, 13, 4, hair);  // hair cap
  img.FillEllipse(cx, top + 3, 6, 3, hair);
  img.Set(cx - 2, top + 1, hairLight);
  img.Set(cx - 1, top + 1, hairLight);
  if (look.longHair) {
    img.FillRect(cx - 7, top + 3, 2, 12, hair);
    img.FillRect(cx + 6, top + 3, 2, 12, hair);
  }
  // The face goes on after the skin and the hair cap. Seen from behind, a second ellipse of hair
  // covers the face instead, and in the side views a block of hair covers the half of the head
  // turned away from the nose.
  switch (dir) {
    case Dir::kUp:
      img.FillEllipse(cx, top + 6, 6, 5, hair);
      if (look.longHair) img.FillRect(cx - 5, top + 9, 11, 7, hair);
      break;
    case Dir::kDown:
      img.FillRect(cx - 3, top + 7, 2, 2, kBlack);
      img.FillRect(cx + 2, top + 7, 2, 2, kBlack);
      img.Set(cx - 3, top + 7, kWhite);
      img.Set(cx + 2, top + 7, kWhite);
      img.FillRect(cx - 4, top + 10, 1, 1, C(kPink, 8));
      img.FillRect(cx + 4, top + 10, 1, 1, C(kPink, 8));
      img.FillRect(cx - 1, top + 11, 3, 1, skinDark);
      break;
    case Dir::kLeft:
      img.FillRect(cx - 4, top + 7, 2, 2, kBlack);
      img.FillRect(cx + 1, top + 3, 5, 7, hair);
      img.Set(cx - 6, top + 9, skinDark);
      break;
    case Dir::kRight:
      img.FillRect(cx + 3, top + 7, 2, 2, kBlack);
      img.FillRect(cx - 5, top + 3, 5, 7, hair);
      img.Set(cx + 6, top + 9, skinDark);
      break;
  }
  // Painted after the face because from the front it replaces the cheeks and mouth, which lie in
  // rows top + 10 and top + 11. From behind it would show through the hair, so that view leaves it
  // out.
  if (look.beard && dir != Dir::kUp) img.FillRect(cx - 4, top + 10, 9, 4, C(kGrey, 10));
  if (look.hat) {
    img.FillRect(cx - 8, top + 1, 17, 2, C(look.trim, 5));
    img.FillRect(cx - 5, top - 4, 11, 5, C(look.trim, 6));
  }
  if (look.helmet) {
    img.FillEllipse(cx, top + 2, 7, 4, C(kStone, 8));
    img.FillRect(cx - 7, top + 2, 15, 2, C(kStone, 6));
    img.Set(cx, top - 2, C(kRed, 7));
    img.Set(cx, top - 3, C(kRed, 7));
  }
}

// Body and bands are common to both states. Closed, the lid sits on the body with its lock; open,
// it is painted higher up and the top rows of the body become a dark inside with gold in it. The
// inside must follow the body, whose rows it overwrites.
void DrawChest(Image& img, int cx, int feet, bool open) {
  const int x = cx - 10, y = feet - 14;
  img.FillRect(x, y + 4, 20, 10, C(kBrown, 5));
  img.FillRect(x, y + 4, 20, 1, C(kBrown, 8));
  img.FillRect(x, y + 9, 20, 1, C(kGold, 7));
  img.FillRect(x + 2, y + 4, 1, 10, C(kGold, 6));
  img.FillRect(x + 17, y + 4, 1, 10, C(kGold, 6));
  if (open) {
    img.FillRect(x + 1, y + 4, 18, 3, C(kBrown, 1));
    img.FillRect(x + 4, y + 4, 12, 2, C(kGold, 10));
    img.FillRect(x, y - 3, 20, 6, C(kBrown, 6));
    img.FillRect(x, y - 3, 20, 1, C(kGold, 7));
  } else {
    img.FillRect(x, y, 20, 5, C(kBrown, 6));
    img.FillRect(x, y, 20, 1, C(kBrown, 9));
    img.FillRect(x + 8, y + 3, 4, 4, C(kGold, 9));
    img.Set(x + 9, y + 5, kBlack);
  }
  img.Outline(x - 1, y - 5, 22, 21);
}

// A double door over two wall cells: 0 closed, 1 ajar, 2 open.
void DrawDoor(Image& img, int x, int feet, int state) {
  const int y = feet - 16;
  img.FillRect(x, y, 32, 16, C(kBrown, 2));
  img.FillRect(x, y, 32, 2, C(kStone, 6));
  img.FillRect(x, y, 2, 16, C(kStone, 6));
  img.FillRect(x + 30, y, 2, 16, C(kStone, 6));
  // The open door shows its leaves edge-on at both sides of a lit opening, and returns before the
  // code for closed leaves, which would cover that opening.
  if (state == 2) {
    img.FillRect(x + 2, y + 2, 28, 14, C(kYellow, 3));
    img.FillRect(x + 2, y + 2, 4, 14, C(kBrown, 5));
    img.FillRect(x + 26, y + 2, 4, 14, C(kBrown, 5));
    return;
  }
  // The gap narrows each leaf on its inner side. Ajar, the leaves are 14 - 4 = 10 wide, at x + 2
  // to x + 11 and x + 20 to x + 29, and the lit strip of 2 * 4 = 8 columns fills x + 12 to x + 19.
  // Planks and knobs use the same gap to stay on their leaves.
  const int gap = state == 1 ? 4 : 0;
  img.FillRect(x + 2, y + 2, 14 - gap, 14, C(kBrown, 6));
  img.FillRect(x + 16 + gap, y + 2, 14 - gap, 14, C(kBrown, 6));
  if (gap) img.FillRect(x + 16 - gap, y + 2, 2 * gap, 14, C(kYellow, 3));
  for (int k = 0; k < 3; ++k) {
    img.FillRect(x + 3, y + 4 + k * 4, 12 - gap, 1, C(kBrown, 4));
    img.FillRect(x + 17 + gap, y + 4 + k * 4, 12 - gap, 1, C(kBrown, 4));
  }
  img.Set(x + 14 - gap, y + 9, C(kGold, 9));
  img.Set(x + 17 + gap, y + 9, C(kGold, 9));
}

// Cat and dog share one shape and differ only in colour. The step moves the legs in the side view
// alone; the front and back views are the same picture in all frames.
void DrawAnimal(Image& img, int cx, int feet, Dir dir, int step, bool dog) {
  const uint8_t fur = dog ? C(kBrown, 7) : C(kOrange, 7), dark = dog ? C(kBrown, 4) : C(kOrange, 4);
  const bool side = dir == Dir::kLeft || dir == Dir::kRight;
  // Mirrors the side view: the head goes to cx + facing * 8 and the tail to the opposite side.
  // Only the side branch reads it, so its value for up and down does not matter.
  const int facing = dir == Dir::kLeft ? -1 : 1;
  if (side) {
    img.FillEllipse(cx, feet - 7, 8, 4, fur);
    img.FillRect(cx - 6 + step, feet - 4, 2, 4, dark);
    img.FillRect(cx + 4 - step, feet - 4, 2, 4, dark);
    img.FillCircle(cx + facing * 8, feet - 11, 4, fur);
    img.Set(cx + facing * 10, feet - 12, kBlack);
    img.FillRect(cx - facing * 9, feet - 12, 2, 5, dark);  // tail
    img.Set(cx + facing * 7, feet - 16, dark);
    img.Set(cx + facing * 9, feet - 16, dark);
  } else {
    img.FillEllipse(cx, feet - 6, 5, 5, fur);
    img.FillCircle(cx, feet - 13, 5, fur);
    img.Set(cx - 4, feet - 18, dark);
    img.Set(cx + 4, feet - 18, dark);
    if (dir == Dir::kDown) {
      img.Set(cx - 2, feet - 14, kBlack);
      img.Set(cx + 2, feet - 14, kBlack);
      img.Set(cx, feet - 12, C(kPink, 6));
    }
  }
  img.Outline(cx - 14, feet - 22, 28, 22);
}

// Monster figures on the field (the bosses and their guards).
void DrawFieldMonster(Image& img, int cx, int feet, Figure figure, int step) {
  if (figure == Figure::kGolem) {
    img.FillRect(cx - 11, feet - 38, 22, 26, C(kStone, 5));
    img.FillRect(cx - 11, feet - 38, 22, 3, C(kStone, 8));
    img.FillRect(cx - 15, feet - 34, 5, 18, C(kStone, 4));
    img.FillRect(cx + 10, feet - 34, 5, 18, C(kStone, 4));
    img.FillRect(cx - 9, feet - 12, 7, 12, C(kStone, 4));
    img.FillRect(cx + 2, feet - 12, 7, 12, C(kStone, 4));
    img.FillRect(cx - 6, feet - 32, 4, 3, C(kRed, 9));
    img.FillRect(cx + 2, feet - 32, 4, 3, C(kRed, 9));
  } else if (figure == Figure::kDemon) {
    img.FillEllipse(cx, feet - 20, 10, 14, C(kPurple, 4));
    img.FillRect(cx - 16, feet - 36, 8, 14, C(kPurple, 2));  // wings
    img.FillRect(cx + 8, feet - 36, 8, 14, C(kPurple, 2));
    img.FillCircle(cx, feet - 38, 7, C(kPurple, 5));
    img.Line(cx - 6, feet - 43, cx - 9, feet - 50, C(kGrey, 10));
    img.Line(cx + 6, feet - 43, cx + 9, feet - 50, C(kGrey, 10));
    img.FillRect(cx - 4, feet - 40, 2, 2, C(kYellow, 10));
    img.FillRect(cx + 3, feet - 40, 2, 2, C(kYellow, 10));
    img.FillRect(cx - 6, feet - 6, 4, 6, C(kPurple, 3));
    img.FillRect(cx + 2, feet - 6, 4, 6, C(kPurple, 3));
  } else {  // imp
    img.FillEllipse(cx, feet - 10, 7, 9, C(kRed, 4));
    img.FillCircle(cx, feet - 20, 6, C(kRed, 5));
    img.Set(cx - 2, feet - 21, C(kYellow, 10));
    img.Set(cx + 2, feet - 21, C(kYellow, 10));
    img.Line(cx - 4, feet - 25, cx - 6, feet - 29, C(kGrey, 9));
    img.Line(cx + 4, feet - 25, cx + 6, feet - 29, C(kGrey, 9));
    img.FillRect(cx - 4 + step, feet - 3, 3, 3, C(kRed, 3));
    img.FillRect(cx + 1 - step, feet - 3, 3, 3, C(kRed, 3));
  }
  img.Outline(cx - 18, feet - 54, 36, 54);
}

// The figure stands on the cell's centre column with its feet at y + 78, which leaves rows below
// it for the outline. facingIndex must be 0 to 7, as it indexes kFacingDirs unchecked; alwaysFront
// bypasses the table. Frames 0 to 4 become steps -2 to 2, so frame 2 is the standing one.
void DrawFieldCell(Image& img, int x, int y, const Look& look, int facingIndex, int frame) {
  const int cx = x + 16, feet = y + 78;
  const Dir dir = look.alwaysFront ? Dir::kDown : kFacingDirs[facingIndex];
  const int step = frame - 2;
  switch (look.figure) {
    case Figure::kPerson:
      DrawPerson(img, cx, feet, look, dir, step);
      img.Outline(x, y, 32, 80);
      break;
    // For chests and doors the frame is a state and not a step, and the facing is ignored. A chest
    // is open in frame 0 and closed in 1 to 4; a door is closed in 0, ajar in 1 and open in 2 to
    // 4.
    case Figure::kChest: DrawChest(img, cx, feet - 2, frame == 0); break;
    case Figure::kDoor: DrawDoor(img, x, feet + 1, frame == 0 ? 0 : (frame == 1 ? 1 : 2)); break;
    // Integer division rounds toward zero, so steps -2 to 2 become -1, 0, 0, 0, 1: animals and
    // monsters stand still in the three middle frames.
    case Figure::kCat: DrawAnimal(img, cx, feet, dir, step / 2, false); break;
    case Figure::kDog: DrawAnimal(img, cx, feet, dir, step / 2, true); break;
    case Figure::kGolem:
    case Figure::kDemon:
    case Figure::kImp: DrawFieldMonster(img, cx, feet, look.figure, step / 2); break;
    case Figure::kNothing: break;
  }
}

void DrawHalf(Image& img, int originX, const Look& look) {
  for (int facing = 0; facing < 8; ++facing)
    for (int frame = 0; frame < 5; ++frame) {
      // Cells are numbered on without a break, eight to a row, so a facing may continue on the
      // next row: facing 1, frame 3 is cell 8, at column 0 of the second row. The 40 cells take
      // 256 x 400 texels, which is why the right half can start at column 256.
      const int cell = facing * 5 + frame;
      Image picture(32, 80);
      DrawFieldCell(picture, 0, 0, look, facing, frame);
      PlaceCell(img, picture, originX + (cell % 8) * 32, (cell / 8) * 80);
    }
}

}  // namespace

Image MakeFieldSheet(const Look& left, const Look& right) {
  Image img;
  DrawHalf(img, 0, left);
  DrawHalf(img, 256, right);
  return img;
}

// The default case serves character 44 and also any number outside 40 to 43, so an unknown
// character gets this look and no error. Fields not set here keep the defaults of Look.
Look PartyLook(int character) {
  Look look;
  switch (character) {
    case 40: look.hair = kBrown; look.hairShade = 5; look.cloth = kBlue; look.trim = kGold; break;
    case 41: look.hair = kPurple; look.hairShade = 6; look.cloth = kRed; look.trim = kGold;
             look.longHair = true; look.robe = true; break;
    case 42: look.hair = kGrey; look.hairShade = 3; look.cloth = kGreen; look.trim = kBrown;
             look.helmet = true; break;
    case 43: look.hair = kGold; look.hairShade = 8; look.cloth = kTeal; look.trim = kGrey;
             look.longHair = true; break;
    default: look.hair = kRed; look.hairShade = 5; look.cloth = kOrange; look.trim = kBrown;
             look.hat = true; break;
  }
  return look;
}

// ---------------------------------------------------------------------------------------------
// Battle sheets: 64 x 80 cells of a larger figure facing left (the enemies stand on the left).

namespace {

// Several poses come out as the same drawing: kIdle, kReady and kRecover have no special case in
// DrawBattler, and kStrike and kFollow share their lean and their arm.
enum class Pose {
  kIdle, kReady, kHurt, kCrouch, kSleep, kDown, kStone, kCast, kCastHigh,
  kWindUp, kStrike, kFollow, kRecover, kCheer, kHold
};

// The figure is centred in a cell of the given width and 80 rows. kDown has a layout of its own,
// placed from x rather than the centre, and returns early; the other poses share one standing
// figure, varied by lean, crouch, arm and eyes.
void DrawBattler(Image& img, int x, int y, int width, const Look& look, Pose pose) {
  const int cx = x + width / 2, feet = y + 76;
  const uint8_t skin = pose == Pose::kStone ? C(kGrey, 7) : C(kSkin, 8);
  // Stone swaps the ramp for grey but keeps the shade number, so light and dark parts remain
  // distinct.
  auto tone = [&](Ramp ramp, int shade) { return pose == Pose::kStone ? C(kGrey, shade) : C(ramp, shade); };
  const uint8_t hair = tone(look.hair, look.hairShade), cloth = tone(look.cloth, 6);
  const uint8_t clothDark = tone(look.cloth, 4), clothLight = tone(look.cloth, 8);
  const uint8_t legs = tone(look.legs, 3);
  if (pose == Pose::kDown) {  // lying on the ground, head to the left
    const int ly = y + 66;
    img.FillRect(x + 18, ly, 30, 9, cloth);
    img.FillRect(x + 46, ly + 1, 18, 6, legs);
    img.FillCircle(x + 12, ly + 4, 7, skin);
    img.FillRect(x + 5, ly - 3, 8, 12, hair);
    img.Outline(x, y, 80, 80);
    return;
  }
  // A negative lean moves the figure left, toward the enemies: -4 for a blow, 2 to draw back for
  // it, 4 when hurt.
  int lean = 0, crouch = 0;
  if (pose == Pose::kStrike || pose == Pose::kFollow) lean = -4;
  if (pose == Pose::kWindUp) lean = 2;
  if (pose == Pose::kHurt) lean = 4;
  if (pose == Pose::kCrouch || pose == Pose::kSleep) crouch = 8;
  // Crouching lowers the body by the same 8 rows that the legs lose below, so the soles stay put:
  // top is feet - 44, the legs start at feet - 8 and are 16 - 8 = 8 rows high.
  const int top = feet - 52 + crouch;
  // Legs.
  if (look.robe) {
    img.FillRect(cx - 9 + lean / 2, top + 36, 18, 16 - crouch, clothDark);
  } else {
    // Only the left leg follows the lean while the right stays planted, so a lunge widens the
    // stance. A robe, being one block, moves by half the lean instead.
    img.FillRect(cx - 8 + lean, top + 36, 6, 16 - crouch, legs);
    img.FillRect(cx + 2, top + 36, 6, 16 - crouch, legs);
    img.FillRect(cx - 9 + lean, feet - 3, 8, 3, C(kBrown, 2));
    img.FillRect(cx + 2, feet - 3, 8, 3, C(kBrown, 2));
  }
  // Body.
  img.FillRect(cx - 10 + lean, top + 18, 20, 20, cloth);
  img.FillRect(cx - 10 + lean, top + 18, 20, 3, clothLight);
  img.FillRect(cx - 10 + lean, top + 33, 20, 3, tone(look.trim, 8));
  // Arms by pose.
  const int sx = cx - 12 + lean, sy = top + 21;
  // sx and sy mark the left shoulder, already shifted by the lean. Poses without a case of their
  // own let the arm hang, shortened by half the crouch: 10 rows in place of 14.
  switch (pose) {
    case Pose::kCast:
      img.FillRect(sx - 8, sy, 10, 4, clothDark);
      img.FillRect(sx - 11, sy, 4, 4, skin);
      break;
    case Pose::kCastHigh:
    case Pose::kCheer:
      img.FillRect(sx - 2, sy - 14, 4, 16, clothDark);
      img.FillRect(sx - 2, sy - 18, 4, 4, skin);
      if (pose == Pose::kCheer) {
        img.FillRect(cx + 10 + lean, sy - 14, 4, 16, clothDark);
        img.FillRect(cx + 10 + lean, sy - 18, 4, 4, skin);
      }
      break;
    case Pose::kWindUp:
      img.FillRect(cx + 8 + lean, sy - 10, 4, 14, clothDark);
      img.FillRect(cx + 8 + lean, sy - 14, 4, 4, skin);
      break;
    case Pose::kStrike:
    case Pose::kFollow:
      img.FillRect(sx - 9, sy + 2, 11, 4, clothDark);
      img.FillRect(sx - 13, sy + 2, 4, 4, skin);
      break;
    case Pose::kHold:
      img.FillRect(sx - 6, sy + 4, 8, 4, clothDark);
      img.FillRect(sx - 9, sy + 2, 5, 6, C(kTeal, 8));  // a flask
      break;
    default:
      img.FillRect(sx, sy, 4, 14 - crouch / 2, clothDark);
      img.FillRect(sx, sy + 14 - crouch / 2, 4, 4, skin);
      break;
  }
  img.FillRect(cx + 10 + lean, sy, 4, 14, clothDark);
  // Head, looking left.
  const int hx = cx + lean - 1, hy = top + 9;
  img.FillCircle(hx, hy, 9, skin);
  img.FillEllipse(hx + 2, hy - 5, 9, 5, hair);
  // This block of hair covers the right of the head from crown to nape, leaving the face free on
  // the left. The eyes and mouth are painted afterwards, at hx - 7 to hx - 3.
  img.FillRect(hx + 2, hy - 6, 8, 12, hair);
  if (look.longHair) img.FillRect(hx + 4, hy, 6, 16, hair);
  if (pose == Pose::kSleep) {
    img.FillRect(hx - 6, hy, 4, 1, kBlack);
  } else if (pose == Pose::kHurt) {
    img.Line(hx - 7, hy - 1, hx - 4, hy + 2, kBlack);
    img.Line(hx - 7, hy + 2, hx - 4, hy - 1, kBlack);
  } else {
    img.FillRect(hx - 6, hy - 1, 3, 3, kBlack);
    img.Set(hx - 6, hy - 1, kWhite);
  }
  img.FillRect(hx - 6, hy + 5, 3, 1, C(kSkin, 5));
  if (look.helmet) {
    img.FillEllipse(hx + 1, hy - 6, 10, 5, tone(kStone, 8));
    img.FillRect(hx - 9, hy - 5, 20, 2, tone(kStone, 6));
  }
  if (look.hat) {
    img.FillRect(hx - 11, hy - 7, 22, 3, tone(look.trim, 5));
    img.FillRect(hx - 6, hy - 14, 13, 7, tone(look.trim, 6));
  }
  // A small Z in three strokes. It is placed from the cell's corner, so it stays clear of the
  // lowered head.
  if (pose == Pose::kSleep) {
    img.Line(x + 4, y + 14, x + 9, y + 14, kWhite);
    img.Line(x + 9, y + 14, x + 4, y + 19, kWhite);
    img.Line(x + 4, y + 19, x + 9, y + 19, kWhite);
  }
  img.Outline(x, y, width, 80);
}

}  // namespace

Image MakeBattleSheet(const Look& look) {
  Image img;
  // Position on the sheet and width of a cell; the height is 80 for all. Width 32 selects the
  // cropped drawing below, and kDown needs the 80, since its figure reaches column 63 and its
  // outline box is 80 wide.
  struct Cell { int x, y, w; Pose pose; };
  const Cell cells[] = {
      {0, 0, 64, Pose::kIdle},       {128, 0, 80, Pose::kDown},      {256, 0, 64, Pose::kRecover},
      {320, 0, 64, Pose::kFollow},   {384, 0, 64, Pose::kStrike},    {448, 0, 64, Pose::kWindUp},
      {0, 80, 64, Pose::kSleep},     {64, 80, 64, Pose::kCrouch},    {128, 80, 64, Pose::kHurt},
      {192, 80, 64, Pose::kReady},   {256, 80, 64, Pose::kRecover},  {320, 80, 64, Pose::kFollow},
      {384, 80, 64, Pose::kStrike},  {448, 80, 64, Pose::kWindUp},   {0, 160, 64, Pose::kCast},
      {64, 160, 64, Pose::kCastHigh}, {128, 160, 64, Pose::kStone},  {256, 160, 64, Pose::kRecover},
      {320, 160, 64, Pose::kFollow}, {384, 160, 64, Pose::kStrike},  {448, 160, 64, Pose::kWindUp},
      {320, 256, 32, Pose::kIdle},   {416, 256, 32, Pose::kReady},   {448, 256, 32, Pose::kCheer},
      {480, 256, 32, Pose::kCheer},  {256, 336, 32, Pose::kCheer},   {288, 336, 32, Pose::kReady},
      {320, 336, 32, Pose::kIdle},   {352, 336, 32, Pose::kCheer},   {384, 336, 64, Pose::kWindUp},
      {448, 336, 64, Pose::kStrike}, {384, 416, 64, Pose::kCastHigh}, {448, 416, 64, Pose::kHold},
  };
  for (const Cell& cell : cells) {
    Image picture(cell.w, 80);
    // The crop keeps columns 16 to 47 of the wide cell. The poses listed with width 32 do not lean
    // and lie within columns 18 to 45, so nothing is cut off; a strike, whose hand reaches out to
    // column 3, would lose its arm.
    if (cell.w == 32) {
      // Narrow victory cells: the middle of the figure.
      Image wide(64, 80);
      DrawBattler(wide, 0, 0, 64, look, cell.pose);
      picture.Blit(wide, 16, 0, 32, 80, 0, 0);
    } else {
      DrawBattler(picture, 0, 0, cell.w, look, cell.pose);
    }
    PlaceCell(img, picture, cell.x, cell.y);
  }
  return img;
}

Image MakePortraits() {
  Image img;
  for (int character = 40; character <= 44; ++character) {
    const int x = 32 * (character % 8), y = 80 * (character / 8);
    // The background leaves a border of one texel for the gold frame, which is drawn last so that
    // the enlarged figure cannot cover it.
    img.FillRect(x + 1, y + 1, 30, 78, C(PartyLook(character).cloth, 2));
    Image figure(32, 80);
    // With its feet at row 40 the figure's body begins at row 7. The copy below takes columns 8 to
    // 23, just the span of the arms, and rows 4 to 43; doubled, these 16 x 40 texels give the 32 x
    // 80 cell.
    DrawPerson(figure, 16, 40, PartyLook(character), Dir::kDown, 0);
    // Twice as large: the head and shoulders fill the cell.
    for (int j = 0; j < 40; ++j)
      for (int i = 0; i < 16; ++i) {
        const uint8_t c = figure.At(8 + i, 4 + j);
        // Empty texels are skipped so that the dark cloth colour stays visible behind the figure.
        if (c != kTransparent) img.FillRect(x + 2 * i, y + 2 * j, 2, 2, c);
      }
    img.FrameRect(x, y, 32, 80, C(kGold, 8));
  }
  return img;
}

// ---------------------------------------------------------------------------------------------

namespace {

// One held weapon drawn upright in a 32 x 80 cell; kind by pose-class row.
void DrawWeapon(Image& img, int x, int y, int kind, int variant) {
  const Ramp metals[4] = {kStone, kBlue, kGold, kRed};
  // Metals repeat after four variants: column 5 has the same blue as column 1. The staff uses
  // variant only for the colour of its orb, and the gun ignores it.
  const Ramp metal = metals[variant % 4];
  const int cx = x + 16;
  switch (kind) {
    case 0:  // sword
      img.FillRect(cx - 2, y + 8, 4, 46, C(metal, 9));
      img.FillRect(cx - 1, y + 8, 1, 46, C(metal, 11));
      img.FillRect(cx - 1, y + 5, 2, 3, C(metal, 10));
      img.FillRect(cx - 8, y + 54, 16, 3, C(kGold, 7));
      img.FillRect(cx - 2, y + 57, 4, 10, C(kBrown, 4));
      break;
    case 1:  // axe
      img.FillRect(cx - 1, y + 10, 3, 56, C(kBrown, 5));
      img.FillEllipse(cx - 7, y + 18, 7, 10, C(metal, 8));
      img.FillRect(cx - 1, y + 8, 3, 20, C(metal, 6));
      break;
    case 2:  // staff
      img.FillRect(cx - 1, y + 14, 3, 56, C(kBrown, 6));
      img.FillCircle(cx, y + 10, 6, C(variant % 2 ? kTeal : kPurple, 8));
      img.FillCircle(cx - 2, y + 8, 2, kWhite);
      break;
    case 3:  // gun
      img.FillRect(cx - 2, y + 12, 5, 40, C(kStone, 3));
      img.FillRect(cx - 1, y + 12, 2, 40, C(kStone, 6));
      img.FillRect(cx - 2, y + 52, 10, 8, C(kBrown, 4));
      img.FillRect(cx + 2, y + 44, 3, 6, C(kStone, 2));
      break;
    default:  // claw, one of four frames in variant
      // The three claws keep their base while each frame moves the tips two texels right and three
      // up. The first tip goes from (cx - 8, y + 30) in frame 0 to (cx - 2, y + 21) in frame 3.
      for (int k = 0; k < 3; ++k)
        img.Line(cx - 6 + k * 6, y + 50, cx - 8 + k * 6 + variant * 2, y + 30 - variant * 3, C(metal, 10));
      img.FillRect(cx - 8, y + 50, 16, 8, C(kBrown, 4));
      break;
  }
  img.Outline(x, y, 32, 80);
}

}  // namespace

Image MakeAttackPoses() {
  Image img;
  // Quadrant 0: pose classes 0..23 (swords, axes, staves by row); quadrant 1: 24..47 (row 1 of
  // it, classes 32..39, the guns); quadrant 2: 48..71 (claws, four frames each).
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 8; ++column) {
      // In a quadrant the class counts eight to a row: class 10 is column 2 of row 1, an axe. The
      // rows of quadrant 1 other than the guns are filled with swords, and the claws repeat their
      // four frames twice per row.
      DrawWeapon(img, column * 32, row * 80, row, column);
      DrawWeapon(img, 256 + column * 32, row * 80, row == 1 ? 3 : 0, column);
      DrawWeapon(img, column * 32, 256 + row * 80, 4, column % 4);
    }
  return img;
}

Image MakeWeaponSlashes() {
  Image img;
  const Ramp colours[3][3] = {{kGrey, kBlue, kYellow}, {kOrange, kGreen, kTeal}, {kRed, kPurple, kPink}};
  for (int sheet = 0; sheet < 3; ++sheet) {
    // Sheets 0, 1 and 2 go to the top left, top right and bottom left quadrants. Each holds three
    // rows of two slashes, and a row's colour is shared by both.
    const int qx = (sheet % 2) * 256, qy = (sheet / 2) * 256;
    for (int row = 0; row < 3; ++row)
      for (int column = 0; column < 2; ++column)
        // The battle shows the cell left of a column (its fourth frame, or the wrapped
        // edge of the texture) while no strike is under way, so that cell stays empty.
        for (int frame = 0; frame < 3; ++frame) {
          const int x = qx + column * 128 + frame * 32, y = qy + row * 80;
          const Ramp ramp = colours[sheet][row];
          // A diagonal arc that grows and fades over the frames.
          const int length = 20 + frame * 14;
          for (int k = 0; k < length; ++k) {
            // The arc drifts left by 24 columns in 60 rows: at k = 47 it has moved 47 * 24 / 60 =
            // 18. The second column's slash also jogs one texel left in every other group of four
            // rows, which gives it a ragged edge.
            const int px = x + 28 - k * 24 / 60 - (column ? (k % 8) / 4 : 0);
            const int py = y + 6 + k;
            // The stroke is thick at the top and tapers downward. The widest case is frame 2 at k
            // = 0, with 1 + 48 / 16 = 4: it covers x + 24 to x + 31, the last column of its cell.
            // A thicker stroke or a start further right would spill into the cell that has to stay
            // empty.
            const int width = 1 + (frame < 3 ? (length - k) / 16 : 0);
            img.FillRect(px - width, py, width * 2, 1, C(ramp, 11 - frame));
            // From the second frame on, a darker texel trails along the left edge while the main
            // stroke drops from shade 11 to 10 and 9.
            if (frame > 0) img.Set(px - width - 1, py, C(ramp, 7));
          }
        }
  }
  return img;
}

}  // namespace datamaker
