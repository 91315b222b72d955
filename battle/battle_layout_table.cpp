// The troop tables of the battle set-up, as the battle rules list them.
#include "battle/battle_layout.h"

namespace {

struct MapTroop {
  int map;
  int baseTroop;
};

// Random battles: the base troop by map; every other map (901..905, 907) chooses none.
constexpr MapTroop kBaseTroops[] = {
    {900, 0},  {906, 0},  {917, 0},
    {910, 16},
    {911, 32},
    {912, 48}, {914, 48},
    {913, 64}, {915, 64}, {916, 64},
};

struct TroopPlace {
  int troop;
  int columnX;  // M
  int rowStep;  // N
  bool layoutB;
};

constexpr TroopPlace kTroopPlaces[] = {
    {0, 231, 81, false},  {16, 231, 81, false}, {64, 231, 81, false},
    {66, 231, 81, false}, {80, 231, 81, false}, {81, 231, 81, false},
    {1, 132, 282, false}, {3, 132, 282, false},
    {2, 231, 282, false}, {18, 231, 282, false}, {34, 231, 282, false},
    {50, 231, 282, false}, {65, 231, 282, false},
    {17, 231, 81, true},  {32, 231, 81, true},  {33, 231, 81, true},
    {48, 231, 81, true},  {49, 231, 81, true},
};

// Enemy slot k (0..4): x offset from M. The second column stands this far right, and each
// slot stands this much further left than the one before.
constexpr int kSecondColumn = 207;
constexpr int kSlotStepLeft = 48;
constexpr int kLayoutAOffsets[5] = {0, 159, -96, 63, -192};
constexpr int kLayoutBOffsets[5] = {207, -48, 111, -144, 15};

// Party position p (0..4): a zig-zag of two columns.
constexpr int kPartyX[5] = {741, 920, 825, 1004, 909};
constexpr int kPartyFirstY = 18;
constexpr int kPartyRowStep = 81;

}  // namespace

int BaseTroopOfMap(int map) {
  for (const MapTroop& entry : kBaseTroops) {
    if (entry.map == map) return entry.baseTroop;
  }
  return -1;
}

TroopLayout LayoutOfTroop(int troop) {
  for (const TroopPlace& place : kTroopPlaces) {
    if (place.troop == troop) return {true, place.columnX, place.rowStep, place.layoutB};
  }
  return {};
}

ScreenPoint PartyPosition(const TroopLayout& layout, int position) {
  if (!layout.placed || position < 0 || position >= 5) return {0, kPartyFirstY};
  return {kPartyX[position], kPartyFirstY + kPartyRowStep * position};
}

ScreenPoint EnemyPosition(const TroopLayout& layout, int slot) {
  if (!layout.placed || slot < 0) return {0, 0};
  if (slot < 5) {
    const int offset = layout.layoutB ? kLayoutBOffsets[slot] : kLayoutAOffsets[slot];
    return {layout.columnX + offset, slot * layout.rowStep};
  }
  // By the rule of the others a sixth enemy would stand below the screen (or off its left
  // edge). It takes the place of a slot before the leading one instead, lifted to the top
  // row: the other column, one step right. There it and its numbers show in every layout.
  return {layout.columnX + (layout.layoutB ? 0 : kSecondColumn) + kSlotStepLeft, 0};
}
