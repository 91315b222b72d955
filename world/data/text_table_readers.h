// Readers of the data directory's three text-row formats, over a file's bytes. Each skips
// the byte-order mark by position and never writes past its target, whatever the file holds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "world/text_rows.h"

// Name rows of width `width` into `text` (capacity `textCapacity` characters) and their
// lengths into `lengths` (capacity `lengthCapacity`): rows firstRow .. firstRow + rowCount - 1,
// one line each. A row ends after its CR LF (its length is the count before the CR) or after
// `width` characters without one (no length stored; the next row continues there).
void ReadNameRows(std::span<const uint8_t> file, int width, int firstRow, int rowCount,
                  std::span<char16_t> text, std::span<int> lengths);

// Text entries from byte 6 on: each runs to its sixth CR LF pair or to 800 characters.
// Characters past the end of the file leave the entries as they were.
void ReadTextEntries(std::span<const uint8_t> file, std::span<TextEntry> entries);

// Fixed 36-byte lines from byte 2 into the leading 18 characters of each row; a CR LF in
// characters 16 and 17 becomes two zeros.
void ReadFileNameRows(std::span<const uint8_t> file, std::span<FileNameRow> rows);

// The bytes a reader can consume, for reading no more of a file than needed.
constexpr size_t NameRowsByteLimit(int width, int rowCount) {
  return 2 + static_cast<size_t>(width) * static_cast<size_t>(rowCount) * 2;
}
constexpr size_t TextEntriesByteLimit(size_t entryCount) { return 6 + entryCount * 800 * 2; }
constexpr size_t FileNameRowsByteLimit(size_t rowCount) { return 2 + rowCount * 36; }
