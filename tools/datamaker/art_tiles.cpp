// The map atlas: 16 x 16 tiles drawn from a few noise and shape rules.
#include "tools/datamaker/art.h"

namespace datamaker {

namespace {

// One tile's view of the atlas: a reference to the image, which must outlive the Cell, plus the
// pixel at the tile's upper left. Drawing works in tile coordinates 0 to 15, and later paint
// covers earlier paint, so tiles are built from back to front.
struct Cell {
  Image& image;
  int x0, y0;
  // Fill and Ellipse both end here, and the bounds test is what keeps a tile from spilling into
  // its neighbours. Callers rely on it and let shapes run over the edge; the excess pixels are
  // dropped.
  void Set(int x, int y, uint8_t c) const {
    if (x >= 0 && y >= 0 && x < 16 && y < 16) image.Set(x0 + x, y0 + y, c);
  }
  void Fill(int x, int y, int w, int h, uint8_t c) const {
    for (int j = y; j < y + h; ++j)
      for (int i = x; i < x + w; ++i) Set(i, j, c);
  }
  // The ellipse equation multiplied out, so it stays in whole numbers. The centre pixel counts
  // too, which makes the shape 2 * rx + 1 wide: radius 7 around 8 covers 1 to 15.
  void Ellipse(int cx, int cy, int rx, int ry, uint8_t c) const {
    for (int j = -ry; j <= ry; ++j)
      for (int i = -rx; i <= rx; ++i)
        if (i * i * ry * ry + j * j * rx * rx <= rx * rx * ry * ry) Set(cx + i, cy + j, c);
  }
};

// The atlas has 256 tiles to a row. Value 300, for example, starts at x 16 * 44 = 704 and y 16.
Cell At(Image& image, int value) { return Cell{image, 16 * (value % 256), 16 * (value / 256)}; }

// Speckled ground: a base shade with lighter and darker specks.
void Noise(const Cell& cell, Ramp ramp, int base, int seed, int density = 5) {
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      const uint32_t h = Hash(x, y, seed) % 16;
      int shade = base;
      // Of the 16 possible hash values, those below density / 2 darken and the rest below density
      // lighten. Density 5 makes 0 and 1 dark, 2 to 4 light and 5 to 15 plain; density 8 leaves
      // half of the values plain.
      if (h < static_cast<uint32_t>(density / 2)) shade = base - 1;
      else if (h < static_cast<uint32_t>(density)) shade = base + 1;
      cell.Set(x, y, C(ramp, shade));
    }
}

void Grass(const Cell& cell, int seed) {
  Noise(cell, kGreen, 6, seed, 6);
  for (int k = 0; k < 5; ++k) {  // blades
    // x stops at 14 and y at 13, so the pixel below and the one to the right still fall inside the
    // tile.
    const int x = static_cast<int>(Hash(k, 1, seed) % 15), y = static_cast<int>(Hash(k, 2, seed) % 14);
    cell.Set(x, y, C(kGreen, 4));
    cell.Set(x, y + 1, C(kGreen, 4));
    cell.Set(x + 1, y, C(kGreen, 8));
  }
}

// Four courses, each three pixels of brick with a mortar row under it. Mortar uses base - 3, so a
// base below 3 would ask for a negative shade; kRuinWall sits exactly on that limit.
void Bricks(const Cell& cell, Ramp ramp, int base, int seed) {
  cell.Fill(0, 0, 16, 16, C(ramp, base));
  for (int row = 0; row < 4; ++row) {
    const int y = row * 4;
    cell.Fill(0, y + 3, 16, 1, C(ramp, base - 3));
    // Odd courses move by half of the 8 pixel brick: joints stand at x 0 and 8, then at 4 and 12.
    const int offset = (row % 2) * 4;
    for (int x = offset; x < 16; x += 8) cell.Fill(x, y, 1, 3, C(ramp, base - 3));
    for (int x = 0; x < 16; ++x)
      if (Hash(x, y, seed) % 7 == 0) cell.Set(x, y + 1, C(ramp, base + 1));
    // Painted last, so the lit upper edge runs unbroken over the top pixel of the joints.
    cell.Fill(0, y, 16, 1, C(ramp, base + 1));
  }
}

void Planks(const Cell& cell, Ramp ramp, int base, int seed) {
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      // Halving x makes each grain mark two pixels wide. The seam test comes afterwards because
      // the last row of a board must stay dark whatever the grain says.
      int shade = base + ((Hash(x / 2, y, seed) % 5 == 0) ? -1 : 0);
      if (y % 4 == 3) shade = base - 3;
      cell.Set(x, y, C(ramp, shade));
    }
  for (int row = 0; row < 4; ++row) cell.Set(static_cast<int>(Hash(row, 0, seed) % 16), row * 4 + 1, C(ramp, base - 2));
}

// The trunk goes in before the crown, whose largest ellipse reaches down to y 12 and hides the
// trunk's upper part. The smaller crown ellipses get lighter and move up and left, which puts the
// light on that side.
void Tree(const Cell& cell) {
  Grass(cell, 7);
  cell.Ellipse(8, 14, 5, 2, C(kForest, 1));  // shadow
  cell.Fill(7, 9, 3, 6, C(kBrown, 3));
  cell.Set(8, 10, C(kBrown, 5));
  cell.Ellipse(8, 6, 7, 6, C(kForest, 3));
  cell.Ellipse(7, 5, 5, 4, C(kForest, 5));
  cell.Ellipse(6, 4, 2, 2, C(kForest, 7));
}

// No ground is painted, so pixels outside the leaves keep what the image held before. The largest
// ellipse reaches y 17 and is cut off at the tile's lower edge.
void TreeTop(const Cell& cell) {
  cell.Ellipse(8, 13, 7, 4, C(kForest, 3));
  cell.Ellipse(7, 12, 5, 3, C(kForest, 5));
  cell.Ellipse(6, 11, 2, 1, C(kForest, 8));
}

void Water(const Cell& cell, int frame, Ramp ramp, int base) {
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      // Ripples move four pixels left per frame and wrap at 16, so four frames loop without a
      // jump. On row 1 the crest lies at x 0 and 1 in frame 0, then at 12 and 13 in frame 1. The
      // extra 3 per band of four rows staggers the crests.
      const int wave = (x + frame * 4 + (y / 4) * 3) % 16;
      int shade = base;
      if (wave < 2 && y % 4 == 1) shade = base + 3;
      else if (wave < 5 && y % 4 == 2) shade = base + 1;
      cell.Set(x, y, C(ramp, shade));
    }
}

void Lava(const Cell& cell, int frame) {
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      // Dividing by 3 turns single pixels into blobs up to 3 x 3. The seed is the same for each
      // frame, so one pattern slides one pixel left and two up per frame instead of flickering.
      const uint32_t h = Hash((x + frame) / 3, (y + frame * 2) / 3, 77) % 8;
      cell.Set(x, y, h < 2 ? C(kYellow, 9) : (h < 5 ? C(kOrange, 7) : C(kRed, 6)));
    }
}

void HouseWall(const Cell& cell, bool window) {
  cell.Fill(0, 0, 16, 16, C(kSand, 9));
  cell.Fill(0, 0, 16, 2, C(kBrown, 3));
  cell.Fill(0, 14, 16, 2, C(kBrown, 3));
  cell.Fill(0, 0, 2, 16, C(kBrown, 4));
  cell.Fill(14, 0, 2, 16, C(kBrown, 4));
  if (window) {
    cell.Fill(4, 4, 8, 7, C(kBrown, 2));
    cell.Fill(5, 5, 6, 5, C(kBlue, 7));
    // The bars go over the glass and split it into four panes; the glint that follows sits in the
    // upper left one.
    cell.Fill(7, 5, 1, 5, C(kBrown, 2));
    cell.Fill(5, 7, 6, 1, C(kBrown, 2));
    cell.Set(5, 5, C(kBlue, 10));
  }
}

void Roof(const Cell& cell, Ramp ramp) {
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      int shade = 5;
      // The shadow row at the foot of each course is tested first, so no joint cuts through it.
      // Joints repeat every 4 pixels and shift by 2 from course to course: x 0, 4, 8, 12, then 2,
      // 6, 10, 14.
      if (y % 4 == 3) shade = 3;
      else if (((x + (y / 4) * 2) % 4) == 0) shade = 4;
      else if (y % 4 == 0) shade = 7;
      cell.Set(x, y, C(ramp, shade));
    }
}

void CaveWall(const Cell& cell, int seed) {
  Noise(cell, kStone, 3, seed, 8);
  for (int k = 0; k < 4; ++k) {
    // The corner stays within 0 to 11, so a stone five pixels across ends at 15 at the latest and
    // is never cut by the tile's edge.
    const int x = static_cast<int>(Hash(k, 3, seed) % 12), y = static_cast<int>(Hash(k, 4, seed) % 12);
    cell.Ellipse(x + 2, y + 2, 2, 2, C(kStone, 5));
    cell.Set(x + 1, y + 1, C(kStone, 7));
  }
}

// Paints just the handle and flame, so the wall has to be in the cell already. The flame follows
// the handle in order to cover its top.
void Torch(const Cell& cell) {
  cell.Fill(7, 7, 2, 6, C(kBrown, 3));
  cell.Ellipse(8, 5, 2, 3, C(kOrange, 8));
  cell.Ellipse(8, 6, 1, 1, C(kYellow, 10));
}

}  // namespace

Image MakeTileAtlas() {
  Image image;
  using namespace tile;
  Grass(At(image, kGrass), 1);
  {
    const Cell c = At(image, kFlowers);
    Grass(c, 2);
    const Ramp colours[3] = {kRed, kYellow, kPink};
    for (int k = 0; k < 5; ++k) {
      // Centres lie between 2 and 13, which leaves room for the one pixel petals on each side.
      const int x = 2 + static_cast<int>(Hash(k, 5, 9) % 12), y = 2 + static_cast<int>(Hash(k, 6, 9) % 12);
      c.Fill(x - 1, y, 3, 1, C(colours[k % 3], 8));
      c.Fill(x, y - 1, 1, 3, C(colours[k % 3], 8));
      // Both petal bars cross the centre, so its colour has to come after them.
      c.Set(x, y, C(kYellow, 11));
    }
  }
  {
    const Cell c = At(image, kTallGrass);
    Noise(c, kGreen, 5, 3, 6);
    for (int x = 0; x < 16; x += 3) {
      const int h = 4 + static_cast<int>(Hash(x, 0, 3) % 6);
      // Blades are 4 to 9 pixels tall, sway by one pixel on odd rows and brighten upwards: a 9
      // pixel blade goes from shade 3 at y 15 to 7 at y 7. The blade at x 15 sways to 16, where
      // Set drops it.
      for (int y = 15; y > 15 - h; --y) c.Set(x + (y % 2), y, C(kGreen, 3 + (15 - y) / 2));
    }
  }
  Noise(At(image, kPath), kSand, 6, 4, 6);
  {
    const Cell c = At(image, kCobble);
    c.Fill(0, 0, 16, 16, C(kStone, 4));
    for (int j = 0; j < 4; ++j)
      for (int i = 0; i < 4; ++i) {
        const int ox = i * 4 + (j % 2) * 2, oy = j * 4;
        c.Fill(ox, oy, 3, 3, C(kStone, 7 + static_cast<int>(Hash(i, j, 5) % 2)));
        c.Set(ox, oy, C(kStone, 9));
      }
  }
  Noise(At(image, kBeach), kSand, 9, 6, 5);
  // The furniture tiles and the door mat start from Planks with these same arguments, so their
  // floor matches this tile. Change the shade or seed in all of them together.
  Planks(At(image, kWoodFloor), kBrown, 6, 7);
  Bricks(At(image, kStoneFloor), kStone, 6, 8);
  Noise(At(image, kCaveFloor), kBrown, 4, 9, 7);
  {
    const Cell c = At(image, kCarpet);
    c.Fill(0, 0, 16, 16, C(kRed, 5));
    c.Fill(0, 0, 16, 1, C(kGold, 7));
    c.Fill(0, 15, 16, 1, C(kGold, 7));
    for (int x = 2; x < 16; x += 4) c.Set(x, 8, C(kRed, 7));
  }
  for (int kind = 0; kind < 2; ++kind) {
    const Cell c = At(image, kind == 0 ? kStairsDown : kStairsUp);
    c.Fill(0, 0, 16, 16, C(kStone, 2));
    for (int step = 0; step < 4; ++step) {
      // Going down, the steps darken from top to bottom (8, 6, 4, 2); going up, they brighten (3,
      // 5, 7, 9).
      const int shade = kind == 0 ? 8 - step * 2 : 3 + step * 2;
      c.Fill(1, step * 4, 14, 3, C(kStone, shade));
      c.Fill(1, step * 4 + 3, 14, 1, C(kStone, 1));
    }
  }
  {
    const Cell c = At(image, kBridge);
    Planks(c, kBrown, 7, 10);
    c.Fill(0, 0, 1, 16, C(kBrown, 2));
    c.Fill(15, 0, 1, 16, C(kBrown, 2));
  }
  {
    const Cell c = At(image, kRuinFloor);
    c.Fill(0, 0, 16, 16, C(kPurple, 5));
    c.Fill(0, 0, 8, 8, C(kPurple, 6));
    c.Fill(8, 8, 8, 8, C(kPurple, 6));
    c.Fill(0, 7, 16, 1, C(kPurple, 1));
    c.Fill(7, 0, 1, 16, C(kPurple, 1));
    c.Set(static_cast<int>(Hash(1, 1, 11) % 16), 3, C(kPurple, 6));
  }
  {
    const Cell c = At(image, kTileFloor);
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) c.Set(x, y, ((x / 8 + y / 8) % 2) ? C(kSand, 10) : C(kSand, 7));
  }
  {
    const Cell c = At(image, kDoorMat);
    Planks(c, kBrown, 6, 7);
    c.Fill(2, 3, 12, 10, C(kGreen, 4));
    c.Fill(3, 4, 10, 8, C(kGreen, 6));
  }

  Tree(At(image, kTree));
  {
    const Cell c = At(image, kBush);
    Grass(c, 12);
    c.Ellipse(8, 10, 7, 5, C(kForest, 4));
    c.Ellipse(7, 9, 4, 3, C(kForest, 6));
  }
  {
    const Cell c = At(image, kRock);
    Grass(c, 13);
    c.Ellipse(8, 10, 6, 5, C(kStone, 4));
    c.Ellipse(7, 9, 4, 3, C(kStone, 7));
    c.Set(6, 7, C(kStone, 10));
  }
  Bricks(At(image, kStoneWall), kStone, 4, 14);
  CaveWall(At(image, kCaveWall), 15);
  HouseWall(At(image, kHouseWall), false);
  Roof(At(image, kRoofRed), kRed);
  Roof(At(image, kRoofBlue), kBlue);
  HouseWall(At(image, kWindowWall), true);
  {
    const Cell c = At(image, kFence);
    Grass(c, 16);
    c.Fill(0, 5, 16, 2, C(kBrown, 6));
    c.Fill(0, 10, 16, 2, C(kBrown, 6));
    // Posts follow the rails so that they stand in front. They start at x 1, 8 and 15, and the
    // last one loses its right column to the clipping in Set.
    for (int x = 1; x < 16; x += 7) c.Fill(x, 2, 2, 12, C(kBrown, 4));
  }
  {
    // A room's wall: light plaster between a dark beam and a wainscot of upright boards, so
    // it reads as wall and not as more of the wooden floor.
    const Cell c = At(image, kInnerWall);
    c.Fill(0, 0, 16, 16, C(kSand, 10));
    for (int x = 0; x < 16; ++x)
      if (Hash(x, 3, 17) % 5 == 0) c.Set(x, 4 + static_cast<int>(Hash(x, 4, 17) % 4), C(kSand, 9));
    c.Fill(0, 0, 16, 3, C(kBrown, 2));
    c.Fill(0, 3, 16, 1, C(kBrown, 4));
    c.Fill(0, 9, 16, 6, C(kBrown, 5));
    c.Fill(0, 9, 16, 1, C(kBrown, 7));
    // Grooves at x 3, 7, 11 and 15 leave boards three pixels wide, and the rhythm carries on into
    // the next tile.
    for (int x = 3; x < 16; x += 4) c.Fill(x, 10, 1, 5, C(kBrown, 3));
    c.Fill(0, 15, 16, 1, C(kBrown, 1));
  }
  {
    // The top of a wall seen from above (wall cells with more wall or darkness below them).
    const Cell c = At(image, kInnerWallTop);
    c.Fill(0, 0, 16, 16, C(kBrown, 2));
    for (int y = 1; y < 16; y += 5) c.Fill(0, y, 16, 1, C(kBrown, 3));
    for (int x = 0; x < 16; ++x)
      if (Hash(x, 5, 23) % 6 == 0) c.Set(x, 2 + static_cast<int>(Hash(x, 6, 23) % 12), C(kBrown, 1));
  }
  {
    const Cell c = At(image, kCounter);
    Planks(c, kBrown, 6, 7);
    c.Fill(0, 3, 16, 10, C(kBrown, 4));
    c.Fill(0, 3, 16, 3, C(kBrown, 8));
    c.Fill(0, 12, 16, 1, C(kBrown, 2));
  }
  {
    const Cell c = At(image, kBed);
    Planks(c, kBrown, 6, 7);
    c.Fill(2, 1, 12, 14, C(kBrown, 3));
    c.Fill(3, 2, 10, 4, C(kGrey, 11));
    c.Fill(3, 6, 10, 8, C(kBlue, 6));
    c.Fill(3, 6, 10, 1, C(kBlue, 9));
  }
  {
    const Cell c = At(image, kTable);
    Planks(c, kBrown, 6, 7);
    c.Ellipse(8, 7, 6, 4, C(kBrown, 8));
    c.Fill(4, 11, 2, 4, C(kBrown, 3));
    c.Fill(10, 11, 2, 4, C(kBrown, 3));
    c.Fill(7, 5, 2, 2, C(kGrey, 10));
  }
  {
    const Cell c = At(image, kShelf);
    c.Fill(0, 0, 16, 16, C(kBrown, 2));
    const Ramp books[4] = {kRed, kBlue, kGreen, kGold};
    for (int shelf = 0; shelf < 3; ++shelf) {
      c.Fill(1, shelf * 5 + 4, 14, 1, C(kBrown, 7));
      // Adding the shelf number shifts the colours by one per shelf, so books of one colour do not
      // stand directly above each other.
      for (int b = 0; b < 6; ++b) c.Fill(2 + b * 2, shelf * 5 + 1, 2, 3, C(books[(b + shelf) % 4], 6));
    }
  }
  {
    const Cell c = At(image, kBarrel);
    Planks(c, kBrown, 6, 7);
    c.Ellipse(8, 9, 5, 6, C(kBrown, 5));
    // The hoops are 11 pixels wide while the barrel measures 9 on these rows, so they stick out by
    // one on each side.
    c.Fill(3, 6, 11, 1, C(kStone, 4));
    c.Fill(3, 11, 11, 1, C(kStone, 4));
    c.Ellipse(8, 4, 4, 1, C(kBrown, 8));
  }
  {
    const Cell c = At(image, kPot);
    Planks(c, kBrown, 6, 7);
    c.Ellipse(8, 10, 5, 5, C(kOrange, 4));
    c.Fill(6, 3, 5, 3, C(kOrange, 5));
    c.Set(6, 8, C(kOrange, 8));
  }
  {
    const Cell c = At(image, kSign);
    Grass(c, 18);
    c.Fill(7, 8, 2, 8, C(kBrown, 3));
    c.Fill(2, 2, 12, 7, C(kBrown, 6));
    c.Fill(4, 4, 8, 1, C(kBrown, 2));
    c.Fill(4, 6, 6, 1, C(kBrown, 2));
  }
  Bricks(At(image, kRuinWall), kNavy, 3, 19);
  {
    const Cell c = At(image, kPillar);
    c.Fill(0, 0, 16, 16, C(kPurple, 3));
    c.Fill(4, 0, 8, 16, C(kStone, 7));
    c.Fill(5, 0, 2, 16, C(kStone, 9));
    c.Fill(3, 0, 10, 2, C(kStone, 8));
    c.Fill(3, 14, 10, 2, C(kStone, 5));
  }
  {
    const Cell c = At(image, kWell);
    Noise(c, kStone, 5, 20, 5);
    c.Ellipse(8, 8, 7, 7, C(kStone, 7));
    c.Ellipse(8, 8, 5, 5, C(kBlue, 3));
    c.Ellipse(7, 7, 2, 1, C(kBlue, 6));
  }
  {
    const Cell c = At(image, kCrate);
    Planks(c, kBrown, 6, 7);
    c.Fill(2, 2, 12, 12, C(kBrown, 7));
    // Both diagonals run corner to corner of the 12 x 12 lid, (2, 2) to (13, 13) and (13, 2) to
    // (2, 13); the frame is laid over their ends.
    for (int k = 0; k < 12; ++k) {
      c.Set(2 + k, 2 + k, C(kBrown, 4));
      c.Set(13 - k, 2 + k, C(kBrown, 4));
    }
    c.Fill(2, 2, 12, 1, C(kBrown, 4));
    c.Fill(2, 13, 12, 1, C(kBrown, 4));
    c.Fill(2, 2, 1, 12, C(kBrown, 4));
    c.Fill(13, 2, 1, 12, C(kBrown, 4));
  }
  {
    const Cell c = At(image, kTorchWall);
    // The same bricks as kStoneWall, seed included, so a torch can replace a plain wall tile
    // without a visible change around it.
    Bricks(c, kStone, 4, 14);
    Torch(c);
  }
  At(image, kVoid).Fill(0, 0, 16, 16, kBlack);
  {
    const Cell c = At(image, kCliff);
    // Hashing x / 3 gives streaks three pixels wide in shades 3 to 5. The bottom three rows are
    // one shade darker, and grass then covers the top two.
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x)
        c.Set(x, y, C(kBrown, 3 + static_cast<int>((Hash(x / 3, y, 21) % 3)) - (y > 12 ? 1 : 0)));
    c.Fill(0, 0, 16, 2, C(kGreen, 5));
  }
  {
    const Cell c = At(image, kRoofEdge);
    Roof(c, kRed);
    c.Fill(0, 12, 16, 4, C(kRed, 2));
  }
  {
    const Cell c = At(image, kCaveWallTorch);
    // Shares its seed with kCaveWall for the same reason as the brick torch wall.
    CaveWall(c, 15);
    Torch(c);
  }
  for (int kind = 0; kind < 2; ++kind) {
    // Boulders on the floor of a cave (brown) or of the ruins (purple).
    const Cell c = At(image, kind == 0 ? kBoulder : kRubble);
    if (kind == 0) {
      // Repeats the arguments of kCaveFloor, so the boulder appears to lie on that floor.
      Noise(c, kBrown, 4, 9, 7);
    } else {
      c.Fill(0, 0, 16, 16, C(kPurple, 5));
      c.Fill(0, 7, 16, 1, C(kPurple, 1));
    }
    // The shadow is wider than the boulder at this height, so its ends still show on both sides
    // once the stone covers the middle.
    c.Ellipse(8, 12, 6, 2, C(kind == 0 ? kBrown : kPurple, 1));
    c.Ellipse(8, 9, 6, 5, C(kStone, 4));
    c.Ellipse(7, 8, 4, 3, C(kStone, 6));
    c.Set(6, 6, C(kStone, 9));
  }
  // Frames of one animation take consecutive atlas values. Four is also the count after which
  // Water's shift of 4 per frame comes back to its start.
  for (int frame = 0; frame < 4; ++frame) {
    Water(At(image, kWater + frame), frame, kBlue, 5);
    Lava(At(image, kLava + frame), frame);
    Water(At(image, kDeepWater + frame), frame, kNavy, 4);
  }
  TreeTop(At(image, kTreeTop));
  {
    const Cell c = At(image, kRoofOverhang);
    Roof(c, kRed);
    c.Fill(0, 13, 16, 3, C(kRed, 2));
  }
  return image;
}

}  // namespace datamaker
