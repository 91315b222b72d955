// The eighteen maps of the sample world, their scenario lists and the troop file.
#pragma once

#include <vector>

#include "tools/datamaker/map_builder.h"
#include "world/story_numbers.h"

namespace datamaker {

// Field sprites (sheet 184 + sprite / 2, left half for even sprites). Those the story's page
// switches give are the story's.
namespace sprite {
constexpr int kLeader = 0, kTownsman = 2, kTownswoman = 3, kOldMan = 4, kChild = 5, kChest = 6,
              kDoor = 7, kInnkeeper = 8, kMerchant = 9, kAlly44 = 10, kAlly43 = 11, kGolem = 12,
              kDemon = 13, kImp = 14;
using namespace story::sprite;
constexpr int kFirstSheet = 184;
constexpr int SheetOf(int spriteNumber) { return kFirstSheet + spriteNumber / 2; }
}  // namespace sprite

struct GameMap {
  int number;
  MapBuilder builder;
};

std::vector<GameMap> BuildMaps();

// The 200 troops random and event battles draw from.
Bytes MakeTroopFile();

}  // namespace datamaker
