// Row formats of the data directory's text files.
#pragma once

#include <cstdint>
#include <string_view>

// One row of a file-name list: 36 UTF-16 characters; the name runs up to the first 0.
struct FileNameRow {
  char16_t text[36] = {};

  // The name as a file name: up to the first 0, trailing blanks removed.
  std::u16string_view Name() const {
    std::u16string_view name(text, 36);
    name = name.substr(0, name.find(u'\0'));
    while (!name.empty() && name.back() == u' ') name.remove_suffix(1);
    return name;
  }
};

// One entry of a text table: a header line and five text lines, at most 800 characters.
struct TextEntry {
  char16_t text[800] = {};
};
