// Where the battlers stand on the battle screen, by troop.
#pragma once

struct ScreenPoint {
  int x = 0;
  int y = 0;
};

// Troops that have a place on the screen: M is the x of the leading enemy column, N the
// vertical step between enemies, and layout B mirrors which slots take the second column.
struct TroopLayout {
  bool placed = false;  // false: every member at (0, 18), every enemy at (0, 0)
  int columnX = 0;      // M
  int rowStep = 0;      // N
  bool layoutB = false;
};

TroopLayout LayoutOfTroop(int troop);
ScreenPoint PartyPosition(const TroopLayout& layout, int position);
ScreenPoint EnemyPosition(const TroopLayout& layout, int slot);

// The base troop of a random battle on a map, or -1 where the map chooses none.
int BaseTroopOfMap(int map);
