// A small writer of JSON objects and arrays, keys in the order they are added.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace json {

// The text as a JSON string (UTF-8 in, control characters escaped).
std::string Quote(std::string_view utf8);

class Array;

class Object {
 public:
  Object& Add(std::string_view key, int64_t value) { return AddRaw(key, std::to_string(value)); }
  Object& Add(std::string_view key, int value) { return Add(key, static_cast<int64_t>(value)); }
  Object& Add(std::string_view key, bool value) { return AddRaw(key, value ? "true" : "false"); }
  Object& AddString(std::string_view key, std::string_view utf8) { return AddRaw(key, Quote(utf8)); }
  Object& Add(std::string_view key, const Object& value) { return AddRaw(key, value.Text()); }
  Object& Add(std::string_view key, const Array& value);
  // A value already written as JSON.
  Object& AddRaw(std::string_view key, std::string_view json);
  std::string Text() const { return "{" + body_ + "}"; }

 private:
  std::string body_;
};

class Array {
 public:
  Array& Add(int64_t value) { return AddRaw(std::to_string(value)); }
  Array& Add(int value) { return Add(static_cast<int64_t>(value)); }
  Array& AddString(std::string_view utf8) { return AddRaw(Quote(utf8)); }
  Array& Add(const Object& value) { return AddRaw(value.Text()); }
  Array& Add(const Array& value) { return AddRaw(value.Text()); }
  Array& AddRaw(std::string_view json);
  std::string Text() const { return "[" + body_ + "]"; }

 private:
  std::string body_;
};

}  // namespace json
