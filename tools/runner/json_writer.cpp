/*
 * Builds JSON as plain text: values are turned into text first, then joined with commas in the
 * body that Text() wraps in brackets.
 */
#include "tools/runner/json_writer.h"

#include <cstdio>

namespace json {

std::string Quote(std::string_view utf8) {
  std::string out = "\"";
  for (const char ch : utf8) {
    // Bytes of UTF-8 above 0x7F are negative where char is signed; the unsigned copy keeps them
    // from passing the control character test.
    const auto byte = static_cast<unsigned char>(ch);
    switch (ch) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (byte < 0x20) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
          out += escaped;
        } else {
          out += ch;
        }
    }
  }
  return out + "\"";
}

// Defined here because Array is still incomplete where Object is declared.
Object& Object::Add(std::string_view key, const Array& value) { return AddRaw(key, value.Text()); }

// The value goes in unquoted and unchecked, and a repeated key is written twice.
Object& Object::AddRaw(std::string_view key, std::string_view value) {
  if (!body_.empty()) body_ += ',';
  body_ += Quote(key);
  body_ += ':';
  body_ += value;
  return *this;
}

Array& Array::AddRaw(std::string_view value) {
  if (!body_.empty()) body_ += ',';
  body_ += value;
  return *this;
}

}  // namespace json
