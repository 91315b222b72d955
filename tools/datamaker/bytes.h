// Little-endian byte assembly for the game's record files: every field is written by offset,
// never by copying a structure.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace datamaker {

using Bytes = std::vector<uint8_t>;

// A zero-filled block that fields are written into by offset; it grows as needed.
class RecordBlock {
 public:
  explicit RecordBlock(size_t size) : bytes_(size, 0) {}

  void PutU8(size_t offset, int value);
  void PutI16(size_t offset, int value);
  void PutI32(size_t offset, int32_t value);
  void PutU16(size_t offset, uint16_t value);

  const Bytes& bytes() const { return bytes_; }
  Bytes Take() { return std::move(bytes_); }

 private:
  void Reserve(size_t end);
  Bytes bytes_;
};

// UTF-8 source text to the UTF-16 the game reads.
std::u16string U16(std::string_view utf8);

// Appends UTF-16 code units little-endian.
void AppendUtf16(Bytes& out, std::u16string_view text);

}  // namespace datamaker
