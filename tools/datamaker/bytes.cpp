/*
 * Splits integers and UTF-16 text into bytes, low byte first, whatever the byte order of the host.
 * Each write first extends the zero-filled buffer to the end of its field, so fields may be
 * written in any order and the gaps between them read as zero.
 */
#include "tools/datamaker/bytes.h"

#include "platform/path.h"

namespace datamaker {

void RecordBlock::Reserve(size_t end) {
  if (bytes_.size() < end) bytes_.resize(end, 0);
}

// Keeps the low eight bits without complaint: 300 is stored as 44 and -1 as 255.
void RecordBlock::PutU8(size_t offset, int value) {
  Reserve(offset + 1);
  bytes_[offset] = static_cast<uint8_t>(value & 0xFF);
}

void RecordBlock::PutI16(size_t offset, int value) {
  PutU16(offset, static_cast<uint16_t>(value & 0xFFFF));
}

void RecordBlock::PutU16(size_t offset, uint16_t value) {
  Reserve(offset + 2);
  bytes_[offset] = static_cast<uint8_t>(value & 0xFF);
  bytes_[offset + 1] = static_cast<uint8_t>(value >> 8);
}

void RecordBlock::PutI32(size_t offset, int32_t value) {
  Reserve(offset + 4);
  // Shifting the unsigned copy gives a negative value its two's complement bytes; -2 becomes FE FF
  // FF FF.
  const auto bits = static_cast<uint32_t>(value);
  for (size_t i = 0; i < 4; ++i) bytes_[offset + i] = static_cast<uint8_t>((bits >> (8 * i)) & 0xFF);
}

std::u16string U16(std::string_view utf8) { return platform::FromUtf8(utf8); }

void AppendUtf16(Bytes& out, std::u16string_view text) {
  for (char16_t c : text) {
    out.push_back(static_cast<uint8_t>(c & 0xFF));
    out.push_back(static_cast<uint8_t>(c >> 8));
  }
}

}  // namespace datamaker
