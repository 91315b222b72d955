// A map under construction: the 19 cell layers, the objects and their pages, and the writers
// of the map file and the event-page file.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/datamaker/bytes.h"

namespace datamaker {

constexpr int kLayers = 19;
constexpr int kPassLayer = 17, kPlaceLayer = 18;
constexpr int kObjects = 255;

// Behaviour of one object (its event page); every page of the map carries the same values.
struct ObjectPage {
  int sprite = 1, noShadow = 1, facing = 10, npcMode = 0, turnsWhenStill = 0, talkable = 0,
      facesSpeaker = 0, animKind = 0, trigger = 6;
};

enum class Side { kUp, kDown, kLeft, kRight };

class MapBuilder {
 public:
  MapBuilder(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

  uint16_t Get(int layer, int x, int y) const;
  void Set(int layer, int x, int y, int value);

  // Ground tile on layer 0 that lets everyone pass (clears any obstacle there).
  void Floor(int x, int y, int tile);
  void FloorRect(int x, int y, int w, int h, int tile);
  // An obstacle on layer 3 over the ground, blocking everyone.
  void Block(int x, int y, int tile);
  void BlockRect(int x, int y, int w, int h, int tile);
  void WaterRect(int x, int y, int w, int h, int tile);
  // A tree: the trunk blocks, its crown is drawn over whatever walks behind it.
  void Tree(int x, int y);
  bool Blocked(int x, int y) const { return !Inside(x, y) || Get(kPassLayer, x, y) == 1; }

  // Cells no decoration may cover (paths, arrival areas, object cells).
  void Reserve(int x, int y, int w, int h);
  bool Reserved(int x, int y) const;
  // An L-shaped path of the given width from a to b (horizontal leg first).
  void Path(int ax, int ay, int bx, int by, int width, int tile);

  // Objects. Placing writes layer 18; objects never placed stay invisible and inert.
  void Place(int object, int x, int y, const ObjectPage& page);
  // Exits: `count` walk-onto objects from `firstObject` beside the arrival cell (ax, ay) on the
  // given side, with the passage carved so that the player can only stand on an exit there.
  void Exit(int firstObject, int count, int ax, int ay, Side side, int floorTile, int wallTile);
  // A door on the wall above the arrival cell: two wall cells wide, pressed into from below.
  void Door(int object, int ax, int ay, int doorSprite);
  // Open cells that walking people may not enter (the player may): before doors and exits.
  void KeepClearOfPeople(int x, int y, int w, int h);
  // The border: every edge cell that does not block yet gets the tile and blocks.
  void SealEdges(int tile);

  Bytes MapFile() const;
  Bytes PageFile() const;

 private:
  int width_, height_;
  std::vector<uint16_t> cells_;
  std::vector<uint8_t> reserved_;
  ObjectPage pages_[kObjects];
};

}  // namespace datamaker
