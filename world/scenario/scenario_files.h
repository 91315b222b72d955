// The files a map's scenario names, decoded from their bytes: the map file with its 19 cell
// layers, the eight event-page files and the troop file. Pure decoders: nothing here opens
// a file or touches the live world.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "world/map_cells.h"
#include "world/object_entry.h"
#include "world/world_limits.h"

inline constexpr int kMapHeaderBytes = 20;
inline constexpr int kEventPageRecordBytes = 256;
inline constexpr int kEventPageFileBytes = kObjectCount * kEventPageRecordBytes;  // 65,280
inline constexpr int kEventPageBufferBytes = 262144;
inline constexpr int kTroopRecordBytes = 256;
inline constexpr int kTroopFileBytes = 65536;
// Sprites 0..191: field sheets 184..279, two to a sheet.
inline constexpr int kFieldSprites = 192;
inline constexpr int kNoSprite = -1;

enum class MapFileError { kNone, kBadSize, kShort };

// The map file's size in cells: width at byte 8, height at byte 12. False for a size outside
// 1..kMapSideLimit.
bool DecodeMapSize(std::span<const uint8_t> bytes, int& width, int& height);

// The map file: width at byte 8, height at byte 12, the layers from byte 20. A size outside
// 1..kMapSideLimit, or a file too short for its layers, gives an error and leaves `cells`
// as it was; otherwise `cells` holds the new map.
MapFileError DecodeMapFile(std::span<const uint8_t> bytes, MapCells& cells);

// One page of one object from its 256-byte record (bytes 0..8). A sprite or facing byte
// that names no sheet or facing reads as no sprite and facing down.
ObjectPage DecodeEventPage(std::span<const uint8_t> record);

// The troops of one troop file, as SceneState keeps them.
struct TroopTable {
  int troops[kTroopCount][kEnemySlots] = {};
  int enemyTexture[kTroopCount][kEnemySlots] = {};
  int enemySize[kTroopCount][kEnemySlots] = {};
  int enemyQuadrant[kTroopCount][kEnemySlots] = {};
  int enemyFrame[kTroopCount][kEnemySlots] = {};
  int troopKind[kTroopCount] = {};
};
void DecodeTroopFile(std::span<const uint8_t> bytes, TroopTable& table);
