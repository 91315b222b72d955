#include "engine/sound/loop_info.h"

#include <string>
#include <string_view>

namespace {

// Line buffer of the reader: at most 79 characters a read.
constexpr size_t kLineChars = 79;

// The file's text as the text-mode reader delivers it: the byte-order mark decides the
// encoding (UTF-16LE, UTF-8; no mark is read as UTF-16LE), and CR LF becomes LF.
std::u16string DecodeText(std::span<const uint8_t> bytes) {
  std::u16string units;
  if (bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) {
    // UTF-8; the values are ASCII, so a byte per unit keeps them (others become U+FFFD).
    for (size_t i = 3; i < bytes.size(); ++i) {
      units.push_back(bytes[i] < 0x80 ? char16_t{bytes[i]} : u'\uFFFD');
    }
  } else {
    size_t i = (bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE) ? 2 : 0;
    for (; i + 1 < bytes.size(); i += 2) {
      units.push_back(static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8)));
    }
  }
  std::u16string text;
  text.reserve(units.size());
  for (size_t i = 0; i < units.size(); ++i) {
    if (units[i] == u'\r' && i + 1 < units.size() && units[i + 1] == u'\n') continue;
    text.push_back(units[i]);
  }
  return text;
}

class LineReader {
 public:
  explicit LineReader(std::u16string_view text) : text_(text) {}

  // Reads up to 79 characters, through the next LF; false at the end of the text, with
  // the buffer left as it was.
  bool ReadLine() {
    if (at_ >= text_.size()) return false;
    const size_t begin = at_;
    while (at_ < text_.size() && at_ - begin < kLineChars) {
      if (text_[at_++] == u'\n') break;
    }
    line_ = text_.substr(begin, at_ - begin);
    return true;
  }

  // Reads while the buffer holds a comment; stops at the end of the text.
  void SkipComments() {
    while (!line_.empty() && line_.front() == u';') {
      if (!ReadLine()) return;
    }
  }

  std::u16string_view line() const { return line_; }

 private:
  std::u16string_view text_;
  size_t at_ = 0;
  std::u16string_view line_;
};

bool IsSpace(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }

// "<key>%u": the key literally, then blanks, an optional sign and decimal digits, taken
// modulo 2^32 as the C library's %u does.
void ScanUnsigned(std::u16string_view line, std::u16string_view key, uint32_t& value) {
  if (line.substr(0, key.size()) != key) return;
  size_t i = key.size();
  while (i < line.size() && IsSpace(line[i])) ++i;
  bool negative = false;
  if (i < line.size() && (line[i] == u'+' || line[i] == u'-')) negative = line[i++] == u'-';
  if (i >= line.size() || line[i] < u'0' || line[i] > u'9') return;
  uint32_t parsed = 0;
  for (; i < line.size() && line[i] >= u'0' && line[i] <= u'9'; ++i) {
    parsed = parsed * 10u + static_cast<uint32_t>(line[i] - u'0');
  }
  value = negative ? 0u - parsed : parsed;
}

}  // namespace

LoopInfo ParseLoopInfo(std::span<const uint8_t> fileBytes) {
  const std::u16string text = DecodeText(fileBytes);
  LineReader reader(text);
  LoopInfo info;
  reader.ReadLine();
  reader.SkipComments();
  ScanUnsigned(reader.line(), u"LoopStart=", info.loopStart);
  reader.ReadLine();  // the line after LoopStart is skipped
  reader.ReadLine();
  reader.SkipComments();
  ScanUnsigned(reader.line(), u"LoopLength=", info.loopLength);
  reader.ReadLine();  // read and ignored
  return info;
}
