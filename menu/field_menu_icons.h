// The icons of items and spells on the UI sheet (texture 120): an item's icon at source
// (ItemIconX, 16), a spell's at (16 + 16 x SpellIconIndex, 64), 16 x 16 each.
#pragma once

struct ItemRecord;
struct MagicRecord;

int ItemIconX(const ItemRecord& item);
// -1 for a spell of no listed kind (its icon is then taken from source x 0).
int SpellIconIndex(const MagicRecord& spell);
