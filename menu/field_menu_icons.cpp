// The field menu's icons: the column of an item's icon and the index of a spell's icon on
// the UI sheet, as the two tables give them, row by row in their order.
#include "menu/field_menu_icons.h"

#include <initializer_list>

#include "world/item_record.h"
#include "world/magic_record.h"

namespace {

bool Between(int value, int low, int high) { return value >= low && value <= high; }
bool OneOf(int value, std::initializer_list<int> values) {
  for (int v : values) {
    if (v == value) return true;
  }
  return false;
}

}  // namespace

int ItemIconX(const ItemRecord& item) {
  const int e = item.effectType, s = item.subtype;
  if (Between(e, 2, 13) || Between(e, 19, 20)) return 64;  // usable
  if (e == 14 && OneOf(s, {2, 3, 5, 6, 7})) return 80;
  if (e == 14 && OneOf(s, {8, 9})) return 96;
  if (e == 14 && OneOf(s, {10, 11})) return 112;
  if (e == 14 && OneOf(s, {12, 13})) return 128;
  if (e == 14 && OneOf(s, {14, 15})) return 144;
  if (e == 15 && s == 1) return 160;
  if (e == 15 && s == 2) return 176;
  if (e == 16) return 192;
  if (e == 17) return 208;
  if (e == 18) return 224;
  if (e == 1) return 240;
  return 48;  // any other
}

int SpellIconIndex(const MagicRecord& spell) {
  const int e = spell.effectType, el = spell.elementCode;
  if (Between(e, 1, 3)) return 0;
  if (Between(e, 4, 12)) return 1;
  if (e == 13 && Between(el, 14, 20)) return 2;
  if (e == 13 && el == 2) return 3;
  if (e == 13 && el == 3) return 4;
  if (e == 13 && el == 4) return 5;
  if (e == 13 && el == 5) return 6;
  if (e == 13 && el == 10) return 7;
  if (e == 13 && el == 9) return 8;
  if (e == 13 && el == 6) return 9;
  if (e == 13 && el == 7) return 11;
  if (e == 13 && el == 8) return 12;
  if (e == 32) return 10;
  if (Between(e, 14, 16) || Between(e, 28, 29)) return 1;
  if (Between(e, 17, 19) || Between(e, 30, 31)) return 2;
  if (Between(e, 20, 27)) return 10;
  if (e == 13 && el == 1) return 13;
  return -1;  // any other: source x 0
}
