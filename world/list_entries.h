// Rows of the inventory and of the characters' magic lists.
#pragma once

struct InventoryEntry {
  int order = 0;           // sort key kept by the field menu
  int itemId = 0;          // 0 = empty
};

struct LearnedMagicEntry {
  int order = 0;           // sort key kept by the field menu
  int magicId = 0;
};
