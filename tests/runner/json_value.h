// A small JSON reader for the runner's state files: objects, arrays, integers, strings,
// true, false and null.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace runner_test {

// Turns JSON text into a tree of values that tests read by chained lookups such as
// state["player"]["x"]. Parse starts a recursive descent: ParseValue picks a branch by the first
// character, and the helpers share one position that they advance past what they consume. A node
// has storage for the different kinds, and kind_ tells which part counts. Lookups that miss throw
// instead of giving a default.
class Json {
 public:
  enum class Kind { kNull, kBool, kNumber, kString, kArray, kObject };

  static Json Parse(const std::string& text) {
    size_t at = 0;
    Json value = ParseValue(text, at);
    SkipSpace(text, at);
    // Only white space may follow the top value, so "1 2" throws here instead of yielding 1.
    if (at != text.size()) throw std::runtime_error("trailing text in JSON");
    return value;
  }

  Kind kind() const { return kind_; }
  // The getters do not check kind_: on a null or a string this gives 0, so a test that cares about
  // the type must compare kind() too.
  int64_t Int() const { return number_; }
  bool Bool() const { return number_ != 0; }
  const std::string& Str() const { return string_; }
  // Scalars, strings included, report 0, because only the two containers are counted.
  size_t size() const { return kind_ == Kind::kObject ? object_.size() : array_.size(); }
  bool Has(const std::string& key) const { return object_.count(key) != 0; }
  const Json& operator[](const std::string& key) const {
    // The map's own operator[] would insert a missing key and cannot be called on a const object.
    const auto found = object_.find(key);
    if (found == object_.end()) throw std::runtime_error("no key " + key);
    return found->second;
  }
  const Json& operator[](size_t index) const { return array_.at(index); }
  const std::vector<Json>& Items() const { return array_; }

 private:
  static void SkipSpace(const std::string& t, size_t& at) {
    while (at < t.size() && (t[at] == ' ' || t[at] == '\n' || t[at] == '\r' || t[at] == '\t')) ++at;
  }
  static void Expect(const std::string& t, size_t& at, char ch) {
    SkipSpace(t, at);
    if (at >= t.size() || t[at] != ch) throw std::runtime_error(std::string("expected ") + ch);
    ++at;
  }
  static std::string ParseString(const std::string& t, size_t& at) {
    Expect(t, at, '"');
    std::string out;
    while (at < t.size() && t[at] != '"') {
      if (t[at] == '\\' && at + 1 < t.size()) {
        const char e = t[at + 1];
        at += 2;
        if (e == 'n') out += '\n';
        else if (e == 't') out += '\t';
        else if (e == 'r') out += '\r';
        else if (e == 'u') {
          out += static_cast<char>(std::stoi(t.substr(at, 4), nullptr, 16));
          at += 4;
        } else out += e;
      } else {
        out += t[at++];
      }
    }
    ++at;
    return out;
  }
  static Json ParseValue(const std::string& t, size_t& at) {
    SkipSpace(t, at);
    if (at >= t.size()) throw std::runtime_error("JSON ends early");
    Json v;
    const char ch = t[at];
    if (ch == '{') {
      v.kind_ = Kind::kObject;
      ++at;
      SkipSpace(t, at);
      if (t[at] == '}') return ++at, v;
      for (;;) {
        const std::string key = ParseString(t, at);
        Expect(t, at, ':');
        // emplace keeps the first value when a key repeats; the later one is parsed and dropped.
        v.object_.emplace(key, ParseValue(t, at));
        SkipSpace(t, at);
        if (t[at] == ',') { ++at; continue; }
        Expect(t, at, '}');
        return v;
      }
    }
    if (ch == '[') {
      v.kind_ = Kind::kArray;
      ++at;
      SkipSpace(t, at);
      if (t[at] == ']') return ++at, v;
      for (;;) {
        v.array_.push_back(ParseValue(t, at));
        SkipSpace(t, at);
        if (t[at] == ',') { ++at; continue; }
        Expect(t, at, ']');
        return v;
      }
    }
    if (ch == '"') {
      v.kind_ = Kind::kString;
      v.string_ = ParseString(t, at);
      return v;
    }
    if (t.compare(at, 4, "true") == 0) { v.kind_ = Kind::kBool; v.number_ = 1; at += 4; return v; }
    if (t.compare(at, 5, "false") == 0) { v.kind_ = Kind::kBool; at += 5; return v; }
    if (t.compare(at, 4, "null") == 0) { at += 4; return v; }
    size_t used = 0;
    v.kind_ = Kind::kNumber;
    // stoll throws when no integer starts here. It stops at a decimal point, so 1.5 gives 1 and
    // leaves ".5", which the caller then rejects.
    v.number_ = std::stoll(t.substr(at), &used);
    at += used;
    return v;
  }

  Kind kind_ = Kind::kNull;
  int64_t number_ = 0;
  std::string string_;
  std::vector<Json> array_;
  std::map<std::string, Json> object_;
};

}  // namespace runner_test
