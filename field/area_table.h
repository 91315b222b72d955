// The areas of the maps: music, random encounters and battle background.
#pragma once

#include <span>

struct AreaRow {
  int firstMap;
  int lastMap;
  int music;             // bgmNumber
  int encountersOn;
  int battleBackground;  // texture 280 + n behind a battle
};

// The row of a map number; null for a map without one.
const AreaRow* FindArea(int mapNumber);
