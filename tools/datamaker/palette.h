// The one 256-colour palette every picture of the sample data uses. Index 0 is transparent;
// the rest are ramps of twelve shades (0 darkest .. 11 lightest) of the colours below.
#pragma once

#include <array>
#include <cstdint>

namespace datamaker {

struct Rgb {
  uint8_t r, g, b;
};

enum Ramp : int {
  kGrey, kSkin, kBrown, kRed, kOrange, kYellow, kGreen, kForest,
  kTeal, kBlue, kNavy, kPurple, kPink, kSand, kStone, kGold,
  kRampCount
};

constexpr uint8_t kTransparent = 0;
constexpr uint8_t kBlack = 1;
constexpr uint8_t kWhite = 2;
constexpr int kShades = 12;

// Palette index of a shade of a ramp (shade clamped to 0..11).
uint8_t C(Ramp ramp, int shade);

const std::array<Rgb, 256>& Palette();

}  // namespace datamaker
