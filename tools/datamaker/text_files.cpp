/*
 * Builds complete files in memory: each writer starts from the byte-order mark, appends its rows
 * in order and returns the bytes. Input that would break the layout raises std::runtime_error, so
 * a caller gets either a whole file or nothing.
 */
#include "tools/datamaker/text_files.h"

#include <stdexcept>

#include "platform/path.h"

namespace datamaker {

namespace {

constexpr std::u16string_view kLineEnd = u"\r\n";

Bytes WithByteOrderMark() { return Bytes{0xFF, 0xFE}; }

// Either character alone counts, since one stray break inside a name or line would shift every row
// after it.
bool HasLineBreak(std::u16string_view text) {
  return text.find(u'\r') != std::u16string_view::npos ||
         text.find(u'\n') != std::u16string_view::npos;
}

}  // namespace

std::u16string TypewriterText(std::string_view utf8) {
  std::u16string text = U16(utf8);
  for (char16_t& c : text) {
    // The space needs its own case: adding 0xFEE0 maps 0x21..0x7E onto U+FF01..U+FF5E, so 'H'
    // (0x48) becomes U+FF28, while the full-width space lies outside that run at U+3000.
    if (c == u' ') c = u'\u3000';
    else if (c > 0x20 && c < 0x7F) c = static_cast<char16_t>(c + 0xFEE0);
  }
  return text;
}

Bytes MakeNameList(const std::vector<std::u16string>& names, size_t rows, size_t width) {
  if (names.size() > rows) throw std::runtime_error("name list has more names than rows");
  Bytes out = WithByteOrderMark();
  for (size_t r = 0; r < rows; ++r) {
    const std::u16string name = r < names.size() ? names[r] : std::u16string();
    // Width is only an upper limit, as rows are not padded: with width 10 a name may have 8
    // characters.
    if (name.size() + 2 > width || HasLineBreak(name))
      throw std::runtime_error("name does not fit its row: " + platform::ToUtf8(name));
    AppendUtf16(out, name);
    AppendUtf16(out, kLineEnd);
  }
  return out;
}

Bytes MakeTextTable(const std::vector<TextBlock>& entries) {
  Bytes out = WithByteOrderMark();
  AppendUtf16(out, kLineEnd);  // the two characters every reader skips
  for (const TextBlock& entry : entries) {
    if (entry.header.size() != 4 || HasLineBreak(entry.header))
      throw std::runtime_error("text entry header must be four characters");
    // The count includes every CR LF, so an entry with five empty lines already measures 6 + 5 * 2
    // = 16.
    size_t length = entry.header.size() + 2;
    AppendUtf16(out, entry.header);
    AppendUtf16(out, kLineEnd);
    for (const std::u16string& line : entry.lines) {
      if (HasLineBreak(line)) throw std::runtime_error("text line holds a line break");
      length += line.size() + 2;
      AppendUtf16(out, line);
      AppendUtf16(out, kLineEnd);
    }
    if (length > 800) throw std::runtime_error("text entry longer than 800 characters");
  }
  return out;
}

Bytes MakeFileNameList(const std::vector<std::u16string>& names, size_t rows) {
  if (names.size() > rows) throw std::runtime_error("file list has more names than rows");
  Bytes out = WithByteOrderMark();
  for (size_t r = 0; r < rows; ++r) {
    std::u16string name = r < names.size() ? names[r] : std::u16string();
    if (name.size() > 16) throw std::runtime_error("file name longer than 16: " + platform::ToUtf8(name));
    // Padding gives every row 18 characters with its CR LF, so row r starts 18 * r characters
    // after the mark.
    name.resize(16, u'\0');
    AppendUtf16(out, name);
    AppendUtf16(out, kLineEnd);
  }
  return out;
}

}  // namespace datamaker
