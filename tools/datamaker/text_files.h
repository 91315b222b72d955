// Writers of the data directory's text formats: UTF-16 little-endian after a byte-order mark,
// every line ending in CR LF.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "tools/datamaker/bytes.h"

namespace datamaker {

// One entry of a text table: a four-character header line, then five text lines (for a talk:
// the speaker and four lines of speech).
struct TextBlock {
  std::u16string header;  // exactly four characters
  std::array<std::u16string, 5> lines;
};

// Running text as the typewriter shows it, one character to a full-width cell: half-width
// letters, digits and signs become their full-width forms, so "HP60" reads "ＨＰ６０" and not
// as characters spaced a cell apart.
std::u16string TypewriterText(std::string_view utf8);

// A name list: one name per line. `rows` lines are written, empty ones after the names given.
// Throws when a name does not fit a row of `width` characters (CR LF included).
Bytes MakeNameList(const std::vector<std::u16string>& names, size_t rows, size_t width);

// A text table: the entries in order after the byte-order mark and the two characters the
// readers skip.
Bytes MakeTextTable(const std::vector<TextBlock>& entries);

// A file-name list: `rows` fixed lines of 16 characters padded with zeros, then CR LF.
// Throws when a name is longer than 16 characters.
Bytes MakeFileNameList(const std::vector<std::u16string>& names, size_t rows);

}  // namespace datamaker
