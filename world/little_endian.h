// Little-endian fields of the game's files, read and written byte by byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// Reads past the end of the span give 0: the files are read into zero-filled buffers.
inline uint8_t ReadU8(std::span<const uint8_t> bytes, size_t at) {
  return at < bytes.size() ? bytes[at] : uint8_t{0};
}

inline uint16_t ReadU16LE(std::span<const uint8_t> bytes, size_t at) {
  return static_cast<uint16_t>(ReadU8(bytes, at) | (ReadU8(bytes, at + 1) << 8));
}

inline uint32_t ReadU32LE(std::span<const uint8_t> bytes, size_t at) {
  return static_cast<uint32_t>(ReadU8(bytes, at)) |
         (static_cast<uint32_t>(ReadU8(bytes, at + 1)) << 8) |
         (static_cast<uint32_t>(ReadU8(bytes, at + 2)) << 16) |
         (static_cast<uint32_t>(ReadU8(bytes, at + 3)) << 24);
}

inline int32_t ReadI32LE(std::span<const uint8_t> bytes, size_t at) {
  return static_cast<int32_t>(ReadU32LE(bytes, at));
}

inline void WriteU8(std::span<uint8_t> bytes, size_t at, uint32_t value) {
  if (at < bytes.size()) bytes[at] = static_cast<uint8_t>(value & 0xFFu);
}

inline void WriteU32LE(std::span<uint8_t> bytes, size_t at, uint32_t value) {
  for (size_t i = 0; i < 4; ++i) WriteU8(bytes, at + i, value >> (8 * i));
}

inline void WriteI32LE(std::span<uint8_t> bytes, size_t at, int32_t value) {
  WriteU32LE(bytes, at, static_cast<uint32_t>(value));
}
