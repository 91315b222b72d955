/*
 * Builds a map by painting cells in layers, then writes the cells and the object pages as two
 * binary blocks. Later calls overwrite earlier ones, so ground comes first, then walls, then
 * passages carved through them, and SealEdges last. Layer 17 holds passage: 0 open, 1 blocked, 2
 * open but closed to walking people. Reservations are kept apart from the cells and stop no
 * painting here; decorating code has to ask Reserved itself.
 */
#include "tools/datamaker/map_builder.h"

#include <algorithm>
#include <stdexcept>

#include "tools/datamaker/art.h"

namespace datamaker {

// Zeroed cells mean open ground with no object. Pages other than 0 keep the ObjectPage defaults
// until Place replaces them.
MapBuilder::MapBuilder(int width, int height)
    : width_(width), height_(height),
      cells_(static_cast<size_t>(kLayers * width * height), 0),
      reserved_(static_cast<size_t>(width * height), 0) {
  // The player is object 0: the leader's sheet, solid, walking animation.
  pages_[0] = ObjectPage{0, 0, 10, 0, 0, 0, 0, 0, 0};
}

// Unlike Set, this doesn't check the position: the caller must make sure the cell is inside.
uint16_t MapBuilder::Get(int layer, int x, int y) const {
  return cells_[static_cast<size_t>(layer * width_ * height_ + y * width_ + x)];
}

void MapBuilder::Set(int layer, int x, int y, int value) {
  if (!Inside(x, y)) return;
  cells_[static_cast<size_t>(layer * width_ * height_ + y * width_ + x)] = static_cast<uint16_t>(value);
}

// Clears the upper layers too, so a road laid over water, a wall or a tree crown leaves nothing of
// them on its cells.
void MapBuilder::Floor(int x, int y, int tileValue) {
  Set(0, x, y, tileValue);
  Set(1, x, y, 0);
  Set(3, x, y, 0);
  Set(10, x, y, 0);
  Set(kPassLayer, x, y, 0);
}

void MapBuilder::FloorRect(int x, int y, int w, int h, int tileValue) {
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) Floor(i, j, tileValue);
}

void MapBuilder::Block(int x, int y, int tileValue) {
  Set(3, x, y, tileValue);
  Set(kPassLayer, x, y, 1);
}

void MapBuilder::BlockRect(int x, int y, int w, int h, int tileValue) {
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) Block(i, j, tileValue);
}

void MapBuilder::WaterRect(int x, int y, int w, int h, int tileValue) {
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) {
      Set(0, i, j, tile::kBeach);
      Set(1, i, j, tileValue);
      Set(3, i, j, 0);
      Set(kPassLayer, i, j, 1);
    }
}

void MapBuilder::Tree(int x, int y) {
  Block(x, y, tile::kTree);
  if (y > 0) Set(10, x, y - 1, tile::kTreeTop);
}

void MapBuilder::Reserve(int x, int y, int w, int h) {
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i)
      if (Inside(i, j)) reserved_[static_cast<size_t>(j * width_ + i)] = 1;
}

bool MapBuilder::Reserved(int x, int y) const {
  return Inside(x, y) && reserved_[static_cast<size_t>(y * width_ + x)] != 0;
}

// Both legs run w cells past the far end, which fills the corner square. From (21, 24) to (10, 24)
// with w = 4 the floor covers columns 10 to 24. The reserved strip is one cell wider on each side.
void MapBuilder::Path(int ax, int ay, int bx, int by, int w, int tileValue) {
  const int x0 = std::min(ax, bx), x1 = std::max(ax, bx);
  FloorRect(x0, ay, x1 - x0 + w, w, tileValue);
  Reserve(x0 - 1, ay - 1, x1 - x0 + w + 2, w + 2);
  const int y0 = std::min(ay, by), y1 = std::max(ay, by);
  FloorRect(bx, y0, w, y1 - y0 + w, tileValue);
  Reserve(bx - 1, y0 - 1, w + 2, y1 - y0 + w + 2);
}

// Object 0 is the player and can't be placed. The cell stores object + 1 because 0 means no object
// there. Passage is left as it was, so an object on a blocked cell stays solid.
void MapBuilder::Place(int object, int x, int y, const ObjectPage& page) {
  if (object < 1 || object >= kObjects || !Inside(x, y)) throw std::runtime_error("bad object placement");
  Set(kPlaceLayer, x, y, object + 1);
  pages_[object] = page;
  Reserve(x - 3, y - 2, 8, 5);
}

void MapBuilder::Exit(int firstObject, int count, int ax, int ay, Side side, int floorTile, int wallTile) {
  ObjectPage exitPage;
  exitPage.trigger = 1;  // fires when the player stands on it
  exitPage.sprite = 1;
  exitPage.noShadow = 1;
  // The arrival area is open ground (whatever ground lies there).
  for (int y = ay - 1; y <= ay + 1; ++y)
    for (int x = ax - 1; x <= ax + 2; ++x)
      if (Inside(x, y) && Blocked(x, y)) Floor(x, y, Get(0, x, y));
  // Has to follow the Floor calls above, which reset passage to 0 and would wipe the mark.
  KeepClearOfPeople(ax - 1, ay - 1, 4, 3);
  Reserve(ax - 2, ay - 2, 6, 5);
  switch (side) {
    case Side::kUp:
    case Side::kDown: {
      const int row = side == Side::kUp ? ay - 1 : ay + 1;
      const int beyond = side == Side::kUp ? row - 1 : row + 1;
      const int x0 = ax - count / 2;
      // Walls go up two rows deep before the floor is cut, or they would close the passage again.
      // For ax = 22 and count = 3 the wall spans columns 18 to 27, the floor 21 to 24 and the
      // exits 21 to 23.
      BlockRect(x0 - 3, row, count + 7, 1, wallTile);
      BlockRect(x0 - 3, beyond, count + 7, 1, wallTile);
      FloorRect(x0, row, count + 1, 1, floorTile);
      for (int i = 0; i < count; ++i) Place(firstObject + i, x0 + i, row, exitPage);
      Reserve(x0 - 3, std::min(row, beyond), count + 7, 2);
      break;
    }
    case Side::kLeft:
    case Side::kRight: {
      const int column = side == Side::kLeft ? ax - 1 : ax + 2;
      const int y0 = ay;
      if (side == Side::kLeft) {
        BlockRect(column - 1, y0 - 2, 2, count + 4, wallTile);
        FloorRect(column, y0, 1, count, floorTile);
      } else {
        // With ax = 44 the wall takes columns 46 to 48 and the floor 45 to 47, so column 48 stays
        // closed behind the exits in column 46.
        BlockRect(column, y0 - 2, 3, count + 4, wallTile);
        FloorRect(column - 1, y0, 3, count, floorTile);
      }
      for (int i = 0; i < count; ++i) Place(firstObject + i, column, y0 + i, exitPage);
      Reserve(column - 2, y0 - 2, 6, count + 4);
      break;
    }
  }
}

void MapBuilder::Door(int object, int ax, int ay, int doorSprite) {
  ObjectPage door;
  door.sprite = doorSprite;
  door.noShadow = 1;
  door.animKind = 1;  // shown closed until the door opens
  door.trigger = 2;   // pressed into from the cell below
  // The door cells stay blocked, which is why the door fires on being pressed and not on being
  // stood upon.
  Block(ax, ay - 1, tile::kHouseWall);
  Block(ax + 1, ay - 1, tile::kHouseWall);
  Place(object, ax, ay - 1, door);
  FloorRect(ax - 1, ay, 4, 2, tile::kCobble);
  KeepClearOfPeople(ax - 1, ay, 4, 2);
  Reserve(ax - 2, ay, 6, 3);
}

// Only open cells change, so walls inside the rectangle stay walls. Blocked tests for 1 alone and
// still reports these cells as open.
void MapBuilder::KeepClearOfPeople(int x, int y, int w, int h) {
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i)
      if (Inside(i, j) && Get(kPassLayer, i, j) == 0) Set(kPassLayer, i, j, 2);
}

// Edge cells that already block keep their own tile, such as the cliff behind an exit. Any open
// edge cell is closed, exits included, so passages must end inside the border.
void MapBuilder::SealEdges(int tileValue) {
  auto seal = [&](int x, int y) {
    if (!Blocked(x, y)) Block(x, y, tileValue);
  };
  for (int x = 0; x < width_; ++x) {
    seal(x, 0);
    seal(x, height_ - 1);
  }
  for (int y = 0; y < height_; ++y) {
    seal(0, y);
    seal(width_ - 1, y);
  }
}

// Cells follow a 20-byte header, layer after layer and row after row, two bytes each. On an 80 x
// 64 map a layer has 5120 cells, so layer 17 starts at 20 + 2 * 17 * 5120 = 174100.
Bytes MapBuilder::MapFile() const {
  RecordBlock block(static_cast<size_t>(20 + 2 * kLayers * width_ * height_));
  block.PutI32(8, width_);
  block.PutI32(12, height_);
  for (size_t i = 0; i < cells_.size(); ++i) block.PutU16(20 + 2 * i, cells_[i]);
  return block.Take();
}

// Each object has 256 bytes, so object 3 starts at 768. Facing is kept in tens in memory and
// divided here: 20 is written as 2.
Bytes MapBuilder::PageFile() const {
  RecordBlock block(static_cast<size_t>(256 * kObjects));
  for (int o = 0; o < kObjects; ++o) {
    const ObjectPage& p = pages_[o];
    const size_t base = static_cast<size_t>(256 * o);
    block.PutU8(base + 0, p.sprite);
    block.PutU8(base + 1, p.noShadow);
    block.PutU8(base + 2, p.facing / 10);
    block.PutU8(base + 3, p.npcMode);
    block.PutU8(base + 4, p.turnsWhenStill);
    block.PutU8(base + 5, p.talkable);
    block.PutU8(base + 6, p.facesSpeaker);
    block.PutU8(base + 7, p.animKind);
    block.PutU8(base + 8, p.trigger);
  }
  return block.Take();
}

}  // namespace datamaker
