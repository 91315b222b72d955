// A fixed-width name list: row r occupies characters r x Width .. r x Width + Width - 1.
#pragma once

#include <string_view>

#include "world/world_limits.h"

inline constexpr int kNameTableChars = 5000;

template <int Width, int LengthCount = 5000>
struct NameTable {
  static constexpr int kWidth = Width;
  static constexpr int kRows = kNameTableChars / Width;
  static constexpr int kLengthCount = LengthCount;

  char16_t text[kNameTableChars] = {};
  int lengths[LengthCount] = {};

  // The name of row r (its stored length; empty for rows out of range).
  std::u16string_view Row(int r) const {
    if (r < 0 || r >= kRows || r >= LengthCount) return {};
    int length = lengths[r];
    if (length < 0) length = 0;
    if (length > Width) length = Width;
    return std::u16string_view(text + r * Width, static_cast<size_t>(length));
  }
};

using NameTable18 = NameTable<18>;       // system words
using NameTable10 = NameTable<10, 500>;  // character names
using NameTable12 = NameTable<12>;       // item, magic and monster names
