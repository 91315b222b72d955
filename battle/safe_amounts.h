// Amounts from stats and powers, kept inside int: products and sums are made in 64 bits and
// held at the ends of the int range.
#pragma once

#include <cstdint>
#include <limits>

inline int ClampToInt(int64_t value) {
  constexpr int64_t kMin = std::numeric_limits<int>::min();
  constexpr int64_t kMax = std::numeric_limits<int>::max();
  return static_cast<int>(value < kMin ? kMin : value > kMax ? kMax : value);
}

inline int64_t Product(int a, int b) { return static_cast<int64_t>(a) * b; }

// value - amount, kept inside int.
inline int Minus(int value, int64_t amount) { return ClampToInt(value - amount); }
inline int Plus(int value, int64_t amount) { return ClampToInt(value + amount); }
