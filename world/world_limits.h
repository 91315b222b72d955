// Capacities of the world record's tables, shared by the loaders, the saves and the screens.
#pragma once

inline constexpr int kCharacterCount = 48;     // character ids 0..47
inline constexpr int kPartyFirstCharacter = 40;  // the party uses ids 40..44
inline constexpr int kPartySize = 5;
inline constexpr int kEnemySlots = 6;
inline constexpr int kObjectCount = 255;       // the player and 254 map objects
inline constexpr int kPlayerObject = 0;        // the player's entry of objects
inline constexpr int kObjectPages = 8;
inline constexpr int kMonsterRows = 352;       // row = monster id - 1
inline constexpr int kDefinedMonsters = 85;    // ids 1..85 carry values
inline constexpr int kTableCapacity = 5000;    // item, magic, inventory and magic-list rows
inline constexpr int kLearnListLength = 120;
inline constexpr int kEventFlagCount = 2048;
inline constexpr int kTroopCount = 200;
inline constexpr int kSaveSlotCount = 16;
inline constexpr int kMaxLevel = 99;
inline constexpr int kLevelTableSize = 100;    // expPerLevel / expTotal entries 0..99

// Rows the data files fill.
inline constexpr int kItemRows = 304;        // item ids 0..303; names 1..303
inline constexpr int kMagicRows = 121;       // magic ids 0..120; names 1..120
inline constexpr int kMonsterNameRows = 351;
inline constexpr int kSystemWordRows = 119;

// What a save file holds of the inventory and the magic lists.
inline constexpr int kSavedInventorySlots = 303;
inline constexpr int kSavedMagicEntries = 120;
