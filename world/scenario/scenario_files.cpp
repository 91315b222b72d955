/*
 * Turns the bytes of map, event-page and troop files into the game's tables, reading little-endian
 * values at fixed offsets. DecodeMapFile and ReadMapSize both rely on DecodeMapSize, so they
 * accept the same sizes.
 */
#include "world/scenario/scenario_files.h"

#include "engine/graphics/texture_slots.h"
#include "world/little_endian.h"

namespace {

constexpr int kFacingCodes = 8;  // page byte 2 is the facing code / 10

// The cast restores the sign: bytes FF FF give -1, not 65,535.
int16_t ReadI16LE(std::span<const uint8_t> bytes, size_t at) {
  return static_cast<int16_t>(ReadU16LE(bytes, at));
}

}  // namespace

// Both outputs are written even when the result is false.
bool DecodeMapSize(std::span<const uint8_t> bytes, int& width, int& height) {
  width = ReadI32LE(bytes, 8);
  height = ReadI32LE(bytes, 12);
  return width >= 1 && height >= 1 && width <= kMapSideLimit && height <= kMapSideLimit;
}

MapFileError DecodeMapFile(std::span<const uint8_t> bytes, MapCells& cells) {
  int width = 0, height = 0;
  if (!DecodeMapSize(bytes, width, height)) return MapFileError::kBadSize;
  // Widened before multiplying, so the product is not computed in int.
  const size_t cellCount = static_cast<size_t>(kMapLayers) * static_cast<size_t>(width) *
                           static_cast<size_t>(height);
  if (bytes.size() < kMapHeaderBytes + 2 * cellCount) return MapFileError::kShort;
  // Filled as a local and moved out at the end, so a failure leaves the caller's cells as they
  // were.
  MapCells map;
  if (!map.Allocate(width, height)) return MapFileError::kBadSize;
  std::span<uint16_t> raw = map.Raw();
  for (size_t i = 0; i < cellCount; ++i) raw[i] = ReadU16LE(bytes, kMapHeaderBytes + 2 * i);
  cells = std::move(map);
  return MapFileError::kNone;
}

ObjectPage DecodeEventPage(std::span<const uint8_t> record) {
  ObjectPage page;
  const int sprite = ReadU8(record, 0);
  page.sprite = sprite < kFieldSprites ? sprite : kNoSprite;
  page.noShadow = ReadU8(record, 1);
  const int facingCode = ReadU8(record, 2);
  // Code 5 gives 50, FACE_RIGHT; codes from 8 up fall back to FACE_DOWN.
  page.npcFacing = facingCode < kFacingCodes ? facingCode * 10 : FACE_DOWN;
  page.npcMode = ReadU8(record, 3);
  page.turnsWhenStill = ReadU8(record, 4);
  page.talkable = ReadU8(record, 5);
  page.facesSpeaker = ReadU8(record, 6);
  page.animKind = ReadU8(record, 7);
  page.trigger = ReadU8(record, 8);
  return page;
}

void DecodeTroopFile(std::span<const uint8_t> bytes, TroopTable& table) {
  for (int t = 0; t < kTroopCount; ++t) {
    const size_t base = static_cast<size_t>(t) * kTroopRecordBytes;
    for (int s = 0; s < kEnemySlots; ++s) {
      // Each field is a run of two-byte values, one per slot, with runs 16 bytes apart: slot 3 has
      // its troop value at 6 and its texture at 22.
      const size_t at = base + 2 * static_cast<size_t>(s);
      table.troops[t][s] = ReadI16LE(bytes, at);
      table.enemyTexture[t][s] = ReadI16LE(bytes, at + 16) + TEX_ENEMY;
      table.enemySize[t][s] = ReadI16LE(bytes, at + 32);
      table.enemyQuadrant[t][s] = ReadI16LE(bytes, at + 48);
      table.enemyFrame[t][s] = ReadI16LE(bytes, at + 64);
    }
    table.troopKind[t] = ReadI16LE(bytes, base + 80);
  }
}
