/*
 * Converts text between UTF-16 and UTF-8 one code point at a time and vets names and terminal
 * text. The conversions never fail: what cannot be decoded becomes U+FFFD. Callers that must not
 * lose bytes use the checking functions, which share the same strict decoder and refuse or escape
 * such input.
 */
#include "platform/path.h"

#include <cstdio>

namespace platform {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// The lead byte tells the length and each later byte carries six bits: U+00E9 becomes C3 A9.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

void AppendUtf16(std::u16string& out, char32_t c) {
  if (c < 0x10000) {
    out += static_cast<char16_t>(c);
  } else {
    // The 20 bits left after the subtraction are split in two halves: U+1F600 gives 0xF600, so
    // D83D and DE00.
    c -= 0x10000;
    out += static_cast<char16_t>(0xD800 + (c >> 10));
    out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
  }
}

// The code point at text[i] (a surrogate pair counts as one); i moves past it.
char32_t NextUtf16(std::u16string_view text, size_t& i) {
  char32_t c = text[i++];
  // A high surrogate takes the next unit only if that is a low one; otherwise the next unit stays
  // for the following call.
  if (c >= 0xD800 && c <= 0xDBFF && i < text.size() && text[i] >= 0xDC00 && text[i] <= 0xDFFF) {
    return 0x10000 + ((c - 0xD800) << 10) + (text[i++] - 0xDC00);
  }
  return c >= 0xD800 && c <= 0xDFFF ? kReplacement : c;
}

// Length of the valid UTF-8 sequence at text[i] with its code point, or 0 when the bytes
// there are none.
size_t DecodeUtf8At(std::string_view text, size_t i, char32_t& c) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  if (lead < 0x80) {
    c = lead;
    return 1;
  }
  size_t length = 0;
  // The smallest code point that needs this length. C0 80 decodes to 0, below 0x80, and is refused
  // as overlong.
  char32_t minimum = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, minimum = 0x80, c = lead & 0x1Fu;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, minimum = 0x800, c = lead & 0x0Fu;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, minimum = 0x10000, c = lead & 0x07u;
  } else {
    return 0;
  }
  // Checked before the continuation bytes are read, so a sequence cut off by the end of the text
  // is never read past it.
  if (i + length > text.size()) return 0;
  for (size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
    c = (c << 6) | (byte(i + k) & 0x3Fu);
  }
  if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
  return length;
}

std::string Convert(std::u16string_view text, bool mapSeparators) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    char32_t c = NextUtf16(text, i);
    if (mapSeparators && c == u'\\') c = u'/';
    AppendUtf8(out, c);
  }
  return out;
}

}  // namespace

std::string NativePath(std::u16string_view gamePath) { return Convert(gamePath, true); }

std::string ToUtf8(std::u16string_view text) { return Convert(text, false); }

std::u16string FromUtf8(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    char32_t c = kReplacement;
    const size_t length = DecodeUtf8At(text, i, c);
    // Chosen by length, since a failed decode may leave a partial value in c. Moving on by one
    // byte lets a valid character right after the damage survive: E2 82 41 gives U+FFFD, U+FFFD,
    // "A".
    AppendUtf16(out, length != 0 ? c : kReplacement);
    i += length != 0 ? length : 1;
  }
  return out;
}

std::u32string ToUtf32(std::u16string_view text) {
  std::u32string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) out += NextUtf16(text, i);
  return out;
}

bool GamePathFromNative(std::string_view native, std::u16string& gamePath) {
  // All bytes are checked first because FromUtf8 would silently replace bad ones. On false,
  // gamePath is untouched.
  for (size_t i = 0; i < native.size();) {
    char32_t c = 0;
    const size_t length = DecodeUtf8At(native, i, c);
    if (length == 0 || c == U'\\') return false;
    i += length;
  }
  gamePath = FromUtf8(native);
  return true;
}

bool IsContainedRelativeName(std::u16string_view name) {
  if (name.empty()) return false;
  if (name[0] == u'\\' || name[0] == u'/') return false;
  if (name.size() >= 2 && name[1] == u':') return false;  // drive letter
  for (const char16_t c : name) {
    if (IsControlCharacter(c)) return false;
  }
  size_t start = 0;
  // Compares whole components, so "a\..\b" is refused while "a..b" passes. The <= lets the empty
  // component after a trailing separator through once; start then exceeds the size and the loop
  // ends.
  while (start <= name.size()) {
    size_t end = name.find_first_of(u"\\/", start);
    if (end == std::u16string_view::npos) end = name.size();
    if (name.substr(start, end - start) == u"..") return false;
    start = end + 1;
  }
  return true;
}

bool IsControlCharacter(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

std::string EscapeForTerminal(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  char escaped[8];
  for (size_t i = 0; i < utf8.size();) {
    char32_t c = 0;
    const size_t length = DecodeUtf8At(utf8, i, c);
    // Tested before c is used, as c means nothing when length is 0. Only this one byte is escaped,
    // and decoding resumes at the next.
    if (length == 0 || c < 0x20 || c == 0x7F) {
      std::snprintf(escaped, sizeof escaped, "\\x%02x", static_cast<unsigned char>(utf8[i]));
      out += escaped;
      ++i;
      continue;
    }
    if (IsControlCharacter(c)) {
      std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
      out += escaped;
    } else {
      out.append(utf8.substr(i, length));
    }
    i += length;
  }
  return out;
}

}  // namespace platform
