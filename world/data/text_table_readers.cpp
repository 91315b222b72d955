#include "world/data/text_table_readers.h"

#include "world/little_endian.h"

namespace {

constexpr char16_t kCr = u'\r';
constexpr char16_t kLf = u'\n';

// A UTF-16 character stream over the file from a byte position; a lone trailing byte
// counts as the end of the file.
class CharStream {
 public:
  CharStream(std::span<const uint8_t> file, size_t start) : file_(file), at_(start) {}
  bool Next(char16_t& out) {
    if (at_ + 2 > file_.size()) return false;
    out = static_cast<char16_t>(ReadU16LE(file_, at_));
    at_ += 2;
    return true;
  }

 private:
  std::span<const uint8_t> file_;
  size_t at_;
};

}  // namespace

void ReadNameRows(std::span<const uint8_t> file, int width, int firstRow, int rowCount,
                  std::span<char16_t> text, std::span<int> lengths) {
  if (width <= 0 || firstRow < 0 || rowCount <= 0) return;
  CharStream stream(file, 2);
  for (int r = firstRow; r < firstRow + rowCount; ++r) {
    const size_t rowStart = static_cast<size_t>(r) * static_cast<size_t>(width);
    if (rowStart + static_cast<size_t>(width) > text.size()) return;
    // The rows lie back to back, so a LF at the start of a row pairs with a CR that ended
    // the row before (a name one character too long): that row gets length -1.
    char16_t previous = rowStart > 0 ? text[rowStart - 1] : char16_t{0};
    for (int k = 0; k < width; ++k) {
      char16_t ch = 0;
      if (!stream.Next(ch)) return;
      text[rowStart + static_cast<size_t>(k)] = ch;
      if (ch == kLf && previous == kCr) {
        if (static_cast<size_t>(r) < lengths.size()) lengths[static_cast<size_t>(r)] = k - 1;
        break;
      }
      previous = ch;
    }
  }
}

void ReadTextEntries(std::span<const uint8_t> file, std::span<TextEntry> entries) {
  constexpr int kEntryLength = 800;
  constexpr int kLineBreaksPerEntry = 6;
  CharStream stream(file, 6);
  for (TextEntry& entry : entries) {
    int lineBreaks = 0;
    char16_t previous = 0;
    for (int k = 0; k < kEntryLength && lineBreaks < kLineBreaksPerEntry; ++k) {
      char16_t ch = 0;
      if (!stream.Next(ch)) return;
      entry.text[k] = ch;
      if (ch == kLf && previous == kCr) ++lineBreaks;
      previous = ch;
    }
  }
}

void ReadFileNameRows(std::span<const uint8_t> file, std::span<FileNameRow> rows) {
  constexpr size_t kLineBytes = 36;
  size_t at = 2;
  for (FileNameRow& row : rows) {
    for (size_t k = 0; k < kLineBytes / 2; ++k) {
      const size_t byte = at + 2 * k;
      if (byte + 2 > file.size()) return;
      row.text[k] = static_cast<char16_t>(ReadU16LE(file, byte));
    }
    if (row.text[16] == kCr && row.text[17] == kLf) {
      row.text[16] = 0;
      row.text[17] = 0;
    }
    at += kLineBytes;
  }
}
