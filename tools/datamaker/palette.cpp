/*
 * Blends each pair of end colours into twelve shades and lays the results out as one 256-entry
 * table. C() and BuildPalette() share the same index formula, 16 + ramp * kShades + shade, so a
 * change to one must be made in the other. Ramps fill 16 to 207; entries 3 to 15 and 208 to 255
 * stay zeroed black.
 */
#include "tools/datamaker/palette.h"

#include <algorithm>

namespace datamaker {

namespace {

// Darkest and lightest colour of each ramp; the shades between are blended.
struct RampEnds {
  Rgb dark, light;
};

// Rows are looked up by Ramp value, so their order must match the enum.
constexpr RampEnds kRamps[kRampCount] = {
    {{20, 20, 24}, {236, 236, 240}},    // grey
    {{96, 52, 36}, {255, 228, 200}},    // skin
    {{40, 22, 10}, {214, 168, 112}},    // brown
    {{60, 8, 12}, {255, 150, 140}},     // red
    {{80, 30, 0}, {255, 200, 120}},     // orange
    {{90, 70, 0}, {255, 250, 170}},     // yellow
    {{14, 50, 14}, {180, 240, 120}},    // green
    {{6, 30, 16}, {90, 160, 90}},       // forest
    {{0, 48, 52}, {150, 240, 230}},     // teal
    {{8, 24, 90}, {160, 210, 255}},     // blue
    {{6, 8, 40}, {100, 110, 190}},      // navy
    {{34, 10, 60}, {220, 170, 255}},    // purple
    {{90, 20, 60}, {255, 190, 230}},    // pink
    {{110, 84, 40}, {250, 236, 190}},   // sand
    {{34, 38, 50}, {196, 200, 210}},    // stone
    {{100, 60, 0}, {255, 236, 110}},    // gold
};

std::array<Rgb, 256> BuildPalette() {
  std::array<Rgb, 256> palette{};
  palette[kTransparent] = {0, 0, 0};
  palette[kBlack] = {8, 8, 8};
  palette[kWhite] = {255, 255, 255};
  for (int ramp = 0; ramp < kRampCount; ++ramp) {
    for (int shade = 0; shade < kShades; ++shade) {
      const RampEnds& ends = kRamps[ramp];
      auto blend = [&](uint8_t a, uint8_t b) {
        // Integer steps that hit both ends exactly: green's red channel, 14 to 180, gives 14 + 166
        // * 5 / 11 = 89 at shade 5.
        return static_cast<uint8_t>(a + (b - a) * shade / (kShades - 1));
      };
      palette[static_cast<size_t>(16 + ramp * kShades + shade)] = {
          blend(ends.dark.r, ends.light.r), blend(ends.dark.g, ends.light.g),
          blend(ends.dark.b, ends.light.b)};
    }
  }
  return palette;
}

}  // namespace

// Without the clamp an oversized shade would run into the next ramp.
uint8_t C(Ramp ramp, int shade) {
  return static_cast<uint8_t>(16 + ramp * kShades + std::clamp(shade, 0, kShades - 1));
}

const std::array<Rgb, 256>& Palette() {
  static const std::array<Rgb, 256> palette = BuildPalette();
  return palette;
}

}  // namespace datamaker
