// The 65,536-byte save file: packing and unpacking of a SaveImage, field by field at fixed
// offsets, little-endian, no header or checksum.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "world/save_image.h"

class MapSceneEntity;
class System;

inline constexpr size_t kSaveFileBytes = 65536;

// Offsets of the file.
inline constexpr size_t kSaveCharacterBytes = 608;  // block of character c at 608 c
inline constexpr size_t kSaveInventoryItemsAt = 29184;
inline constexpr size_t kSaveInventoryQuantityAt = 30396;
inline constexpr size_t kSaveInventoryCountAt = 30699;
inline constexpr size_t kSaveMapAt = 30703;
inline constexpr size_t kSaveColumnAt = 30707;
inline constexpr size_t kSaveRowAt = 30711;
inline constexpr size_t kSavePartyAt = 30715;
inline constexpr size_t kSaveAbsentAt = 30720;
inline constexpr size_t kSaveGoldAt = 30768;
inline constexpr size_t kSavePlayLowAt = 30772;
inline constexpr size_t kSavePlayHighAt = 30776;
// One byte before the end of the play-time high word: stored files carry flag 0's low byte
// where the top byte of the play time would be, and keep that overlap.
inline constexpr size_t kSaveFlagsAt = 30779;
// The end of the last field (the flags); every byte from here on is zero in every save, so
// a file that ends before it has lost data, and one that ends after it has lost nothing.
inline constexpr size_t kSaveDataEnd = kSaveFlagsAt + 4 * kEventFlagCount;  // 38,971

// Writes the image into `file` (at least 65,536 bytes, zero-filled by the caller).
void PackSaveImage(const SaveImage& image, std::span<uint8_t> file);
// Reads the image from the file's bytes; bytes past the end of a short file read as zero.
void UnpackSaveImage(std::span<const uint8_t> file, SaveImage& image);
// True when every id, level, count and position of the image can be used by the game.
bool SaveImageInRange(const SaveImage& image);

// The live world into an image: quantities above 255 are kept as 255, and no more than
// the 303 saved slots are counted (as with the 120 saved magic-list entries).
void CaptureSaveImage(const MapSceneEntity& world, const System& system, SaveImage& image);
// The image into the live world (the derived values are rebuilt by the caller).
void ApplySaveImage(const SaveImage& image, MapSceneEntity& world, System& system);
