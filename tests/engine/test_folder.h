// A fresh temporary folder per test, removed afterwards, with helpers for small files and
// the game's "dir.txt".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

class TestFolder : public tesvi_test::TempDir {
 public:
  // "dir.txt" as the game writes it: byte-order mark, then UTF-16 little-endian text.
  void WriteDirTxt(const std::u16string& text) const {
    std::vector<uint8_t> bytes = {0xFF, 0xFE};
    for (char16_t c : text) {
      bytes.push_back(static_cast<uint8_t>(c & 0xFF));
      bytes.push_back(static_cast<uint8_t>(c >> 8));
    }
    Write("dir.txt", bytes);
  }
};
