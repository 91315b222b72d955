// Map layouts. Every map is walled at its edges; exits, doors and arrival cells sit where the
// warps between the maps put the player.
#include "tools/datamaker/maps.h"

#include <cstring>
#include <stdexcept>

#include "tools/datamaker/art.h"
#include "tools/datamaker/image.h"
#include "world/story_numbers.h"

namespace datamaker {

namespace {

using namespace tile;
namespace map = story::map;

ObjectPage Talker(int spriteNumber, int facing = 10) {
  ObjectPage page;
  page.sprite = spriteNumber;
  page.noShadow = 0;
  page.facing = facing;
  page.turnsWhenStill = 1;
  page.talkable = 1;
  page.facesSpeaker = 1;
  page.trigger = 0;
  return page;
}

// A talker who wanders about on its own.
ObjectPage Wanderer(int spriteNumber) {
  ObjectPage page = Talker(spriteNumber);
  page.npcMode = 1;
  return page;
}

ObjectPage Chest() {
  ObjectPage page;
  page.sprite = sprite::kChest;
  page.noShadow = 1;
  page.talkable = 1;
  page.trigger = 0;
  return page;
}

ObjectPage Boss(int spriteNumber) {
  ObjectPage page = Talker(spriteNumber);
  page.facesSpeaker = 0;
  page.turnsWhenStill = 0;
  return page;
}

// An object that is invisible and solid until a story switch shows it (its page is rewritten
// every frame on its map).
ObjectPage HiddenUntilSwitched() {
  ObjectPage page;
  page.sprite = sprite::kInvisible;
  page.noShadow = 1;
  page.trigger = 1;
  return page;
}

// A smooth value in 0..1 that changes over about `scale` cells: woods and clearings.
double Smooth(int x, int y, int seed, int scale) {
  const int gx = x / scale, gy = y / scale;
  const double fx = static_cast<double>(x % scale) / scale, fy = static_cast<double>(y % scale) / scale;
  auto corner = [&](int cx, int cy) { return (Hash(cx, cy, seed) % 1000) / 1000.0; };
  const double top = corner(gx, gy) * (1 - fx) + corner(gx + 1, gy) * fx;
  const double bottom = corner(gx, gy + 1) * (1 - fx) + corner(gx + 1, gy + 1) * fx;
  return top * (1 - fy) + bottom * fy;
}

// Woods, bushes and flowers on the free cells of an outdoor map: trees gather where the smooth
// value is high, meadows with flowers lie between. `woods` 0..100 sets how much is wooded.
void Scatter(MapBuilder& m, int seed, int woods) {
  for (int y = 1; y < m.height() - 1; ++y)
    for (int x = 1; x < m.width() - 1; ++x) {
      if (m.Reserved(x, y) || m.Blocked(x, y)) continue;
      const double wood = Smooth(x, y, seed, 7) * 0.7 + Smooth(x, y, seed + 1, 3) * 0.3;
      const uint32_t h = Hash(x, y, seed) % 100;
      const double threshold = 1.0 - woods / 100.0;
      if (wood > threshold && h < 80) m.Tree(x, y);
      else if (wood > threshold - 0.08 && h < 25) m.Block(x, y, kBush);
      else if (h < 4) m.Set(0, x, y, kFlowers);
      else if (h < 9) m.Set(0, x, y, kTallGrass);
    }
}

// A round pond with a sandy shore.
void Pond(MapBuilder& m, int cx, int cy, int rx, int ry) {
  for (int y = cy - ry - 1; y <= cy + ry + 1; ++y)
    for (int x = cx - rx - 1; x <= cx + rx + 1; ++x) {
      const double dx = static_cast<double>(x - cx) / (rx + 0.5), dy = static_cast<double>(y - cy) / (ry + 0.5);
      const double d = dx * dx + dy * dy;
      if (d <= 1.0) m.WaterRect(x, y, 1, 1, kWater);
      else if (d <= 1.5 && !m.Blocked(x, y)) m.Set(0, x, y, kBeach);
    }
  m.Reserve(cx - rx - 2, cy - ry - 2, 2 * rx + 5, 2 * ry + 5);
}

void Outdoor(MapBuilder& m) {
  m.FloorRect(0, 0, m.width(), m.height(), kGrass);
  for (int x = 0; x < m.width(); ++x) {
    m.Tree(x, 0);
    m.Tree(x, m.height() - 1);
  }
  for (int y = 0; y < m.height(); ++y) {
    m.Tree(0, y);
    m.Tree(m.width() - 1, y);
  }
}

// A dungeon: solid rock, with rooms and corridors carved out.
void Rock(MapBuilder& m, int wall, int floor) {
  for (int y = 0; y < m.height(); ++y)
    for (int x = 0; x < m.width(); ++x) {
      m.Set(0, x, y, floor);
      m.Block(x, y, wall);
    }
}

// Wears the straight edges of a dungeon's rooms and corridors into rough ones: some wall cells
// beside the floor become floor. Nothing changes near an object (exits, chests, guardians)
// or at the map's border.
void Erode(MapBuilder& m, int wall, int floor, int seed) {
  std::vector<std::pair<int, int>> opened;
  for (int y = 2; y < m.height() - 2; ++y)
    for (int x = 2; x < m.width() - 2; ++x) {
      if (m.Get(3, x, y) != wall || Hash(x, y, seed) % 3 != 0) continue;
      const bool besideFloor = !m.Blocked(x - 1, y) || !m.Blocked(x + 1, y) || !m.Blocked(x, y - 1) || !m.Blocked(x, y + 1);
      bool nearObject = false;
      for (int j = y - 3; j <= y + 3; ++j)
        for (int i = x - 4; i <= x + 4; ++i) nearObject |= m.Inside(i, j) && m.Get(kPlaceLayer, i, j) != 0;
      if (besideFloor && !nearObject) opened.push_back({x, y});
    }
  for (const auto& [x, y] : opened) m.Floor(x, y, floor);
}

void Room(MapBuilder& m, int x, int y, int w, int h, int floor) {
  m.FloorRect(x, y, w, h, floor);
  // A few boulders along the walls of caves and ruins; the middle stays clear.
  // Torches on the rock above a cave room.
  if (floor == kCaveFloor)
    for (int i = x + 2; i < x + w - 1; i += 6)
      if (m.Inside(i, y - 1) && m.Get(3, i, y - 1) == kCaveWall) m.Block(i, y - 1, kCaveWallTorch);
  const int boulder = floor == kCaveFloor ? kBoulder : (floor == kRuinFloor ? kRubble : 0);
  for (int i = x; i < x + w && boulder != 0; ++i)
    for (int j : {y, y + h - 1}) {
      if (Hash(i, j, floor) % 5 == 0 && !m.Reserved(i, j)) m.Block(i, j, boulder);
    }
  m.Reserve(x, y, w, h);
}

// A house of the town: roof rows, then a wall with windows; the door is added separately.
void House(MapBuilder& m, int x, int y, int w, int h, int roof) {
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) {
      int t = kHouseWall;
      if (j < h - 3) t = roof;
      else if (j == h - 3) t = kRoofEdge;
      else if (j == h - 2 && i % 3 == 1) t = kWindowWall;
      m.Block(x + i, y + j, t);
    }
  m.Reserve(x - 1, y - 1, w + 2, h + 3);
}


// An indoor map from its text layout (every row as long as the map is wide): ' ' nothing
// (dark, blocked), '#' wall, '.' floor, ',' floor that walking people keep clear of, 'm' door
// mat, 'u' and 'd' stairs up and down, and the furniture '=' counter, 'B' bed, 'T' table,
// 'S' shelf, 'O' barrel, 'P' pot, 'C' crate.
template <size_t Rows>
MapBuilder FromLayout(const char* const (&rows)[Rows], int floor) {
  const int height = static_cast<int>(Rows), width = static_cast<int>(std::strlen(rows[0]));
  MapBuilder m(width, height);
  for (int y = 0; y < height; ++y) {
    if (static_cast<int>(std::strlen(rows[y])) != width) throw std::runtime_error("layout rows differ in length");
    for (int x = 0; x < width; ++x) {
      m.Set(0, x, y, floor);
      switch (rows[y][x]) {
        case ' ': m.Block(x, y, kVoid); break;
        case '#': {
          // A wall shows its face where the room's floor lies below it, its top elsewhere.
          const char below = y + 1 < height ? rows[y + 1][x] : ' ';
          m.Block(x, y, below == '#' || below == ' ' ? kInnerWallTop : kInnerWall);
          break;
        }
        case '=': m.Block(x, y, kCounter); break;
        case 'B': m.Block(x, y, kBed); break;
        case 'T': m.Block(x, y, kTable); break;
        case 'S': m.Block(x, y, kShelf); break;
        case 'O': m.Block(x, y, kBarrel); break;
        case 'P': m.Block(x, y, kPot); break;
        case 'C': m.Block(x, y, kCrate); break;
        case '.': break;
        case ',': m.Set(kPassLayer, x, y, 2); break;
        case 'm': m.Set(0, x, y, kDoorMat); break;
        case 'u': m.Set(0, x, y, kStairsUp); break;
        case 'd': m.Set(0, x, y, kStairsDown); break;
        default: throw std::runtime_error("unknown layout character");
      }
    }
  }
  return m;
}

// An exit (walked onto) on a cell of a layout.
void ExitAt(MapBuilder& m, int object, int x, int y) {
  ObjectPage page;
  page.trigger = 1;
  m.Place(object, x, y, page);
}

// --- the town and its houses -----------------------------------------------------------------

MapBuilder TownMap() {
  MapBuilder m(80, 64);
  Outdoor(m);
  // Streets.
  m.Path(44, 18, 44, 61, 6, kCobble);         // main street to the south gate
  m.Path(14, 34, 72, 34, 4, kCobble);         // east-west street
  m.Path(18, 34, 18, 50, 4, kCobble);         // to the item shop
  m.Path(28, 24, 28, 34, 4, kCobble);         // to the inn
  m.Path(60, 34, 60, 40, 4, kCobble);         // to the shop
  m.Path(48, 24, 70, 24, 4, kCobble);         // to the house in the east
  m.Path(48, 41, 62, 41, 4, kCobble);         // to the shop door
  m.Path(16, 51, 44, 51, 4, kCobble);         // to the item shop door
  // The elder's hall in the north, behind a fence the guards keep closed.
  m.FloorRect(36, 6, 22, 10, kCobble);
  m.Reserve(35, 5, 24, 12);
  House(m, 40, 1, 14, 6, kRoofBlue);
  m.BlockRect(34, 16, 26, 1, kFence);
  m.FloorRect(44, 16, 5, 1, kCobble);         // the gap the guards stand in
  m.Reserve(34, 15, 26, 3);
  // Houses and their doors (door cell above the arrival cell).
  House(m, 25, 24, 12, 8, kRoofRed);          // inn
  m.Door(story::town::kInnDoor, 30, 32, sprite::kDoor);
  House(m, 57, 31, 12, 8, kRoofBlue);         // shops
  m.Door(story::town::kShopsDoor, 62, 39, sprite::kDoor);
  House(m, 66, 15, 11, 8, kRoofRed);          // house
  m.Door(story::town::kHouseDoor, 71, 23, sprite::kDoor);
  House(m, 14, 41, 11, 8, kRoofBlue);         // item shop
  m.Door(story::town::kItemShopDoor, 20, 49, sprite::kDoor);
  // The south gate to the fields.
  m.Exit(story::town::kSouthGate.first, story::town::kSouthGate.Count(), 46, 61, Side::kDown, kCobble, kFence);
  m.Reserve(42, 55, 10, 8);                   // where a new game starts
  // Decoration: a well and a pond.
  m.Block(52, 44, kWell);
  m.Reserve(51, 43, 3, 3);
  Pond(m, 33, 45, 3, 2);
  // People.
  using namespace story::town;
  m.Place(kMan, 38, 38, Wanderer(sprite::kTownsman));
  m.Place(kWoman, 54, 28, Talker(sprite::kTownswoman, 20));
  m.Place(kOldMan, 24, 36, Talker(sprite::kOldMan));
  m.Place(kChild, 52, 52, Wanderer(sprite::kChild));
  m.Place(kLeftGateGuard, 44, 16, Talker(sprite::kGuard));
  m.Place(kRightGateGuard, 47, 16, Talker(sprite::kGuard));
  m.Place(kHallGuards.first, 40, 10, HiddenUntilSwitched());
  m.Place(kHallGuards.last, 53, 10, HiddenUntilSwitched());
  m.Place(kElder, 46, 8, HiddenUntilSwitched());
  Scatter(m, map::kTown, 30);
  m.SealEdges(kTree);
  return m;
}

// The houses of the town, row by row.
// 902: 44 x 36
const char* const kLayout902[] = {
    "                                            ",
    "                                            ",
    "                                            ",
    "                                            ",
    "                                            ",
    "                                            ",
    "                                            ",
    "                                            ",
    "                                            ",
    "                                            ",
    "                                            ",
    "                                            ",
    "                                            ",
    "                                            ",
    "                                            ",
    "                                            ",
    "             ############################## ",
    "             #######################uu##### ",
    "             #.....................,,,,...# ",
    "             #.....................,,,,...# ",
    "             #............................# ",
    "             #..====..====................# ",
    "             #............................# ",
    "             #............................# ",
    "             #............................# ",
    "             #.B..........................# ",
    "             #................T...........# ",
    "             #............................# ",
    "             #.B..........................# ",
    "             #..........O.................# ",
    "             #..........................P.# ",
    "             #.B..........,,,,............# ",
    "             #............,,,,............# ",
    "             ##############mm############## ",
    "                        ########            ",
    "                                            ",
};
// 903: 44 x 30
const char* const kLayout903[] = {
    "                                            ",
    "                                            ",
    "                                            ",
    "                                            ",
    "                   #######################  ",
    "                   #######################  ",
    "                   #.....................#  ",
    "                   #.B...B...B...B.......#  ",
    "                   #.....................#  ",
    "                   #.....................#  ",
    "                   #.....................#  ",
    "                   #.....................#  ",
    "                   #.........T...........#  ",
    "                   #.....................#  ",
    "                   #.S.............,,,,..#  ",
    "                   #...............,,,,..#  ",
    "                   #################dd####  ",
    "                                 ########   ",
    "                                            ",
    "                                            ",
    "                                            ",
    "                                            ",
    "                                            ",
    "                                            ",
    "                                            ",
    "                                            ",
    "                                            ",
    "                                            ",
    "                                            ",
    "                                            ",
};
// 904: 40 x 30
const char* const kLayout904[] = {
    "                                        ",
    "                                        ",
    "                                        ",
    "                                        ",
    "                                        ",
    "                                        ",
    "   ##################################   ",
    "   ##################################   ",
    "   #.S....S....S....S....S....S.....#   ",
    "   #................................#   ",
    "   #................................#   ",
    "   #................................#   ",
    "   #.===..====..===...===..====..==.#   ",
    "   #................................#   ",
    "   #................................#   ",
    "   #................................#   ",
    "   #................................#   ",
    "   #................................#   ",
    "   #................................#   ",
    "   #................................#   ",
    "   #................................#   ",
    "   #................................#   ",
    "   #................................#   ",
    "   #................................#   ",
    "   #................................#   ",
    "   #.O............,,,,............C.#   ",
    "   #..............,,,,..............#   ",
    "   ################mm################   ",
    "                ########                ",
    "                                        ",
};
// 905: 44 x 30
const char* const kLayout905[] = {
    "                                            ",
    "                                            ",
    "                                            ",
    "                                            ",
    "                                            ",
    "                                            ",
    "                                            ",
    "                                            ",
    "                 ########################## ",
    "                 ########################## ",
    "                 #........................# ",
    "                 #..B..B................S.# ",
    "                 #........................# ",
    "                 #........................# ",
    "                 #........................# ",
    "                 #............T...........# ",
    "                 #........................# ",
    "                 #........................# ",
    "                 #........................# ",
    "                 #........................# ",
    "                 #........................# ",
    "                 #........................# ",
    "                 #........................# ",
    "                 #........................# ",
    "                 #.P......................# ",
    "                 #...............,,,,.....# ",
    "                 #...............,,,,.....# ",
    "                 #################mm####### ",
    "                               ########     ",
    "                                            ",
};
// 907: 32 x 30
const char* const kLayout907[] = {
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "   ##########################   ",
    "   ##########################   ",
    "   #..S...S...S...S.........#   ",
    "   #........................#   ",
    "   #........................#   ",
    "   #........................#   ",
    "   #..=====..======.........#   ",
    "   #........................#   ",
    "   #........................#   ",
    "   #........................#   ",
    "   #.....................P..#   ",
    "   #........................#   ",
    "   #........................#   ",
    "   #.....................O..#   ",
    "   #........................#   ",
    "   #......,,,,..............#   ",
    "   #......,,,,..............#   ",
    "   ########mm################   ",
    "        ########                ",
    "                                ",
};

MapBuilder InnMap() {
  MapBuilder m = FromLayout(kLayout902, kWoodFloor);
  ExitAt(m, story::inn::kToTown, 27, 33);  // the door mat
  ExitAt(m, story::inn::kStairsUp, 36, 17);
  m.Place(story::inn::kInnkeeper, 20, 21, Talker(sprite::kInnkeeper));
  return m;
}

MapBuilder InnUpstairsMap() {
  MapBuilder m = FromLayout(kLayout903, kWoodFloor);
  ExitAt(m, story::inn_upstairs::kStairsDown, 36, 16);
  return m;
}

MapBuilder ShopsMap() {
  MapBuilder m = FromLayout(kLayout904, kTileFloor);
  using namespace story::shops;
  ExitAt(m, kToTown, 19, 27);
  // Two counters with their keepers; two more keepers wait beside them for the new stock.
  m.Place(kWeaponKeeper, 8, 12, Talker(sprite::kMerchant));
  m.Place(kNewWeaponKeeper, 14, 12, HiddenUntilSwitched());
  m.Place(kArmourKeeper, 25, 12, Talker(sprite::kMerchant));
  m.Place(kNewArmourKeeper, 31, 12, HiddenUntilSwitched());
  // The shop's cat and dog arrive with the new stock; until then they are invisible but solid,
  // so they wait in the corners.
  m.Place(kCat, 4, 24, HiddenUntilSwitched());
  m.Place(kDog, 33, 24, HiddenUntilSwitched());
  m.Place(kBard, 20, 18, HiddenUntilSwitched());
  return m;
}

MapBuilder HouseMap() {
  MapBuilder m = FromLayout(kLayout905, kWoodFloor);
  using namespace story::house;
  ExitAt(m, kToTown, 34, 27);
  m.Place(kOldMan, 22, 17, Talker(sprite::kOldMan));
  m.Place(kWoman, 32, 12, Talker(sprite::kTownswoman));
  m.Place(kChild, 37, 19, Wanderer(sprite::kChild));
  m.Place(kMan, 26, 22, Talker(sprite::kTownsman, 50));
  return m;
}

MapBuilder ItemShopMap() {
  MapBuilder m = FromLayout(kLayout907, kWoodFloor);
  ExitAt(m, story::item_shop::kToTown, 11, 27);
  m.Place(story::item_shop::kShopkeeper, 11, 16, Talker(sprite::kMerchant));
  return m;
}

// --- the fields ------------------------------------------------------------------------------

MapBuilder FieldsMap() {
  MapBuilder m(84, 40);
  Outdoor(m);
  m.Path(21, 2, 21, 19, 4, kPath);     // from the town gate south
  m.Path(2, 19, 80, 19, 4, kPath);     // the long road west-east
  m.Path(77, 2, 77, 19, 4, kPath);     // north-east to the forest
  using namespace story::fields;
  m.Exit(kToTown.first, kToTown.Count(), 22, 2, Side::kUp, kPath, kCliff);
  m.Exit(kToForest.first, kToForest.Count(), 78, 2, Side::kUp, kPath, kCliff);
  m.Exit(kToPass.first, kToPass.Count(), 2, 20, Side::kLeft, kPath, kCliff);
  Pond(m, 47, 30, 7, 4);
  m.Block(60, 24, kSign);
  Scatter(m, map::kFields, 45);
  m.SealEdges(kTree);
  return m;
}

MapBuilder ForestMap() {
  MapBuilder m(44, 48);
  Outdoor(m);
  m.Path(21, 6, 21, 24, 4, kPath);
  m.Path(10, 24, 10, 34, 4, kPath);
  m.Path(10, 34, 21, 34, 4, kPath);
  m.Path(21, 34, 21, 44, 4, kPath);
  m.Path(21, 24, 10, 24, 4, kPath);
  using namespace story::forest;
  m.Exit(kToFields.first, kToFields.Count(), 22, 45, Side::kDown, kPath, kTree);
  m.Exit(kToCave.first, kToCave.Count(), 22, 5, Side::kUp, kVoid, kCliff);  // the dark mouth of the cave
  m.BlockRect(1, 1, 42, 3, kCliff);
  Scatter(m, map::kForest, 65);
  m.SealEdges(kTree);
  return m;
}

MapBuilder PassMap() {
  MapBuilder m(49, 30);
  Outdoor(m);
  m.Path(22, 13, 22, 20, 4, kPath);
  m.Path(22, 20, 45, 20, 4, kPath);
  using namespace story::pass;
  m.Exit(kToFields.first, kToFields.Count(), 44, 20, Side::kRight, kPath, kCliff);
  m.Exit(kToRuinsGate, 1, 23, 13, Side::kUp, kRuinFloor, kCliff);
  m.BlockRect(1, 1, 47, 10, kCliff);
  Scatter(m, map::kPass, 45);
  m.SealEdges(kCliff);
  return m;
}

// --- the caves to the first guardian ---------------------------------------------------------

void ChestAt(MapBuilder& m, int object, int x, int y) { m.Place(object, x, y, Chest()); }

MapBuilder CaveMouthMap() {
  MapBuilder m(40, 68);
  Rock(m, kCaveWall, kCaveFloor);
  Room(m, 26, 52, 12, 12, kCaveFloor);
  m.Path(30, 40, 30, 64, 4, kCaveFloor);
  m.Path(6, 40, 33, 40, 4, kCaveFloor);
  m.Path(6, 19, 6, 43, 4, kCaveFloor);
  Room(m, 3, 26, 12, 8, kCaveFloor);
  Room(m, 16, 46, 8, 8, kCaveFloor);
  m.Path(16, 43, 16, 46, 4, kCaveFloor);
  using namespace story::cave_mouth;
  m.Exit(kToForest.first, kToForest.Count(), 31, 65, Side::kDown, kCaveFloor, kCaveWall);
  m.Exit(kToCaveMiddle, 1, 8, 18, Side::kUp, kStairsUp, kCaveWall);
  ChestAt(m, kFirstChest, 12, 29);
  ChestAt(m, kSecondChest, 19, 50);
  Erode(m, kCaveWall, kCaveFloor, map::kCaveMouth);
  m.SealEdges(kCaveWall);
  return m;
}

MapBuilder CaveMiddleMap() {
  MapBuilder m(64, 48);
  Rock(m, kCaveWall, kCaveFloor);
  m.Path(7, 13, 7, 30, 4, kCaveFloor);
  m.Path(7, 30, 54, 30, 4, kCaveFloor);
  m.Path(54, 30, 54, 44, 4, kCaveFloor);
  Room(m, 20, 16, 16, 10, kCaveFloor);
  m.Path(26, 25, 26, 30, 4, kCaveFloor);
  Room(m, 44, 6, 14, 10, kCaveFloor);
  m.Path(48, 15, 48, 30, 4, kCaveFloor);
  using namespace story::cave_middle;
  m.Exit(kToCaveMouth, 1, 8, 12, Side::kUp, kStairsDown, kCaveWall);
  m.Exit(kToCaveDepths, 1, 55, 45, Side::kDown, kStairsUp, kCaveWall);
  m.Place(kSena, 24, 18, Talker(sprite::kAlly43));  // character 43
  m.Place(kRiku, 30, 18, Talker(sprite::kAlly44));  // character 44
  ChestAt(m, kFirstChest, 46, 8);
  ChestAt(m, kSecondChest, 54, 8);
  Erode(m, kCaveWall, kCaveFloor, map::kCaveMiddle);
  m.SealEdges(kCaveWall);
  return m;
}

MapBuilder CaveDepthsMap() {
  MapBuilder m(66, 56);
  Rock(m, kCaveWall, kCaveFloor);
  m.Path(59, 36, 59, 53, 4, kCaveFloor);
  m.Path(18, 36, 62, 36, 4, kCaveFloor);
  m.Path(18, 29, 18, 39, 4, kCaveFloor);
  Room(m, 30, 10, 14, 10, kCaveFloor);
  m.Path(36, 19, 36, 36, 4, kCaveFloor);
  Room(m, 50, 44, 6, 8, kCaveFloor);
  m.Path(52, 44, 59, 44, 4, kCaveFloor);
  m.WaterRect(40, 42, 6, 4, kDeepWater);
  using namespace story::cave_depths;
  m.Exit(kToCaveMiddle, 1, 60, 53, Side::kDown, kStairsDown, kCaveWall);
  m.Exit(kToGuardianHall, 1, 19, 28, Side::kUp, kStairsUp, kCaveWall);
  ChestAt(m, kFirstChest, 33, 12);
  ChestAt(m, kSecondChest, 51, 46);
  Erode(m, kCaveWall, kCaveFloor, map::kCaveDepths);
  m.SealEdges(kCaveWall);
  return m;
}

MapBuilder GuardianHallMap() {
  // The hall lies a short walk above the stairs: its monsters are the fiercest of the caves.
  MapBuilder m(66, 56);
  Rock(m, kCaveWall, kCaveFloor);
  m.Path(59, 42, 59, 53, 4, kCaveFloor);
  Room(m, 38, 30, 24, 12, kStoneFloor);  // the guardian's hall
  using namespace story::guardian_hall;
  m.Exit(kToCaveDepths, 1, 60, 53, Side::kDown, kStairsDown, kCaveWall);
  for (int k = 0; k < 4; ++k) m.Block(39 + 7 * k, 30, kTorchWall);
  m.Place(kStoneGuardian, 49, 34, Boss(sprite::kGolem));
  ChestAt(m, kFirstChest, 41, 39);
  ChestAt(m, kSecondChest, 45, 39);
  Erode(m, kCaveWall, kCaveFloor, map::kGuardianHall);
  m.SealEdges(kCaveWall);
  return m;
}

// --- the ruins to the second guardian --------------------------------------------------------

MapBuilder RuinsGateMap() {
  MapBuilder m(66, 57);
  Rock(m, kRuinWall, kRuinFloor);
  m.Path(2, 7, 30, 7, 4, kRuinFloor);
  m.Path(30, 7, 30, 40, 4, kRuinFloor);
  m.Path(30, 40, 59, 40, 4, kRuinFloor);
  m.Path(59, 40, 59, 54, 4, kRuinFloor);
  Room(m, 40, 10, 16, 12, kRuinFloor);
  m.Path(33, 15, 40, 15, 4, kRuinFloor);
  for (int k = 0; k < 3; ++k) m.Block(42 + 5 * k, 11, kPillar);
  using namespace story::ruins_gate;
  m.Exit(kToPass, 1, 2, 8, Side::kLeft, kRuinFloor, kRuinWall);
  m.Exit(kToRuinsHalls, 1, 60, 54, Side::kDown, kStairsDown, kRuinWall);
  ChestAt(m, kFirstChest, 44, 18);
  ChestAt(m, kSecondChest, 52, 18);
  m.SealEdges(kRuinWall);
  return m;
}

MapBuilder RuinsHallsMap() {
  MapBuilder m(66, 55);
  Rock(m, kRuinWall, kRuinFloor);
  m.Path(59, 36, 59, 51, 4, kRuinFloor);
  m.Path(16, 36, 62, 36, 4, kRuinFloor);
  m.Path(16, 23, 16, 39, 4, kRuinFloor);
  Room(m, 34, 8, 14, 10, kRuinFloor);
  m.Path(40, 17, 40, 36, 4, kRuinFloor);
  m.WaterRect(24, 42, 20, 5, kLava);
  using namespace story::ruins_halls;
  m.Exit(kToRuinsGate, 1, 60, 51, Side::kDown, kStairsDown, kRuinWall);
  m.Exit(kToThroneHall, 1, 17, 23, Side::kUp, kStairsUp, kRuinWall);
  ChestAt(m, kFirstChest, 36, 10);
  ChestAt(m, kSecondChest, 44, 10);
  m.SealEdges(kRuinWall);
  return m;
}

MapBuilder ThroneHallMap() {
  MapBuilder m(40, 54);
  Rock(m, kRuinWall, kRuinFloor);
  m.Path(16, 20, 16, 51, 4, kRuinFloor);
  Room(m, 6, 6, 28, 14, kRuinFloor);    // the throne hall
  Room(m, 24, 30, 10, 8, kRuinFloor);
  m.Path(16, 33, 24, 33, 4, kRuinFloor);
  for (int k = 0; k < 4; ++k) {
    m.Block(8, 8 + 3 * k, kPillar);
    m.Block(31, 8 + 3 * k, kPillar);
  }
  using namespace story::throne_hall;
  m.Exit(kToRuinsHalls, 1, 17, 51, Side::kDown, kStairsDown, kRuinWall);
  m.Place(kDemonKing, 19, 9, Boss(sprite::kDemon));
  m.Place(kLeftImp, 14, 11, Boss(sprite::kImp));
  m.Place(kRightImp, 24, 11, Boss(sprite::kImp));
  ChestAt(m, kFirstChest, 26, 32);
  ChestAt(m, kSecondChest, 30, 32);
  ChestAt(m, kThirdChest, 30, 35);
  m.SealEdges(kRuinWall);
  return m;
}

}  // namespace

std::vector<GameMap> BuildMaps() {
  std::vector<GameMap> maps;
  maps.push_back({map::kFields, FieldsMap()});
  maps.push_back({map::kTown, TownMap()});
  maps.push_back({map::kInn, InnMap()});
  maps.push_back({map::kInnUpstairs, InnUpstairsMap()});
  maps.push_back({map::kShops, ShopsMap()});
  maps.push_back({map::kHouse, HouseMap()});
  maps.push_back({map::kForest, ForestMap()});
  maps.push_back({map::kItemShop, ItemShopMap()});
  maps.push_back({map::kCaveMouth, CaveMouthMap()});
  maps.push_back({map::kCaveMiddle, CaveMiddleMap()});
  maps.push_back({map::kCaveDepths, CaveDepthsMap()});
  maps.push_back({map::kGuardianHall, GuardianHallMap()});
  maps.push_back({map::kRuinsGate, RuinsGateMap()});
  maps.push_back({map::kRuinsHalls, RuinsHallsMap()});
  maps.push_back({map::kThroneHall, ThroneHallMap()});
  maps.push_back({map::kPass, PassMap()});
  return maps;
}

// --- troops ----------------------------------------------------------------------------------

Bytes MakeTroopFile() {
  RecordBlock block(200 * 256);
  struct Member { int monster, texture, size, quadrant, frame; };
  auto troop = [&](int t, int kind, std::initializer_list<Member> members) {
    const size_t base = static_cast<size_t>(256 * t);
    int slot = 0;
    for (const Member& m : members) {
      block.PutI16(base + 0 + 2 * slot, m.monster);
      block.PutI16(base + 16 + 2 * slot, m.texture);
      block.PutI16(base + 32 + 2 * slot, m.size);
      block.PutI16(base + 48 + 2 * slot, m.quadrant);
      block.PutI16(base + 64 + 2 * slot, m.frame);
      ++slot;
    }
    block.PutI16(base + 80, kind);
  };
  // Monster ids of the five tiers: shapes 0..3 (slime, bat, goblin, mushroom).
  const int tierFirst[5] = {1, 17, 33, 49, 65};
  const int baseTroop[5] = {0, 16, 32, 48, 64};
  for (int tier = 0; tier < 5; ++tier) {
    auto member = [&](int shape) {
      return Member{tierFirst[tier] + shape, tier < 4 ? 0 : 1, 0, tier < 4 ? tier : 0, shape};
    };
    const int b = baseTroop[tier];
    troop(b, 0, {member(0), member(1), member(0)});
    // Monsters 36 and 68 are the guardians: the tiers that hold them meet another kind here.
    troop(b + 1, 0, {member(tier == 3 ? 1 : 2), member(tier == 2 || tier == 4 ? 0 : 3)});
    if (tier == 3) {
      // Bandits: a humanoid troop, drawn like the party from their own battle sheet (slot
      // 301, texture value 5) and armed with a sword by the battle set-up.
      const Member bandit{51, 5, 0, 0, 0};
      troop(b + 2, 1, {bandit, bandit});
    } else {
      troop(b + 2, 0, {member(1), member(2)});
    }
  }
  // The guardians. The built-in monsters 81 and 82 carry tens of thousands of hit points, more
  // than a party of this world's levels can take away, so the guardians are monsters 36
  // (level 10) and 68 (level 20), drawn with the guardians' pictures; both act twice a round.
  troop(story::troop::kStoneGuardian, 2, {{36, 2, 3, 0, 0}});
  troop(story::troop::kDemonKing, 2, {{68, 2, 3, 1, 0}});
  return block.Take();
}

}  // namespace datamaker
