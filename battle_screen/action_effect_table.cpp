// The effect of every spell and technique, by magic id: the angle rules and the table of
// sets, written as the effect designers keep them (one line per set) and read at compile
// time. "-" marks a column the motion does not use; s is the size counter.
#include <array>
#include <string_view>

#include "battle_screen/action_effect_table.h"
#include "battle_screen/effect_table_parser.h"

namespace {

// Each rule names what happens to the angles of the emitters every frame; roll never changes.
constexpr std::string_view kAngleRuleText = R"(
| rule | per frame, for emitters 0..N − 1 |
|---|---|
| R0 | no change |
| R1 | `yaw` + 11; `pitch` = 20; `spinY` + 4; `spinX` = 212 |
| R2 | `yaw` + 11; `pitch` = 0; `spinZ` + 4; `spinX` = 20 |
| R3 | `yaw` + 13; `pitch` = 0; `spinY` + 4; `spinX` = 20 |
| R4 | `yaw` + 11; `pitch` = 0; `spinY` + 4; `spinX` = 20 |
| R5 | `yaw` + 13; `pitch` = 0; `spinX` = 20 |
| R6 | `yaw` + 13; `pitch` = 0; `spinY` + 8; `spinX` = 20 |
| R7 | `yaw` + 13; `pitch` = 0; `spinZ` + 9; `spinX` = 20 |
| R8 | `yaw` + 13; `pitch` = 0; `spinZ` + 8; `spinX` = 20 |
| R9 | `yaw` + 13; `pitch` = 0; `spinZ` + 16; `spinX` = 20 |
| R10 | `pitch` = 0; `spinY` + 16; `spinX` = 20 |
| R11 | `yaw` + 13; `pitch` = 0; `spinY` + 13; `spinX` = 20 |
| R12 | `yaw` + 15; `pitch` = 20; `spinY` + 16; `spinX` = 20 |
| R13 | `yaw` + 16; `pitch` = 20; `spinY` + 16; `spinX` = 20 |
| R14 | `yaw` + 16; `pitch` + 16; `spinZ` + 4; `spinY` + 16; `spinX` = 20 |
| R15 | `yaw` + 16; `pitch` = 20; `spinZ` + 16; `spinY` + 16; `spinX` = 20 |
| R16 | `yaw` + 16; `pitch` = 20; `spinZ` + 8; `spinY` + 16; `spinX` = 20 |
| R17 | `yaw` + 16; `pitch` = 212; `spinZ` + 8; `spinY` + 16; `spinX` = 212 |
| R18 | `yaw` + 16; `pitch` = 20; `spinZ` + 8; `spinX` = 20 |
| R19 | `yaw` + 16; `pitch` = 20; `spinZ` + 16; `spinX` = 20 |
| R20 | `yaw` + 16; `pitch` = 212; `spinZ` + 4; `spinX` = 20 |
| R21 | `yaw` + 8; `pitch` = 212; `spinZ` + 4; `spinX` = 20 |
| R22 | `yaw` + 11; `pitch` = 20; `spinY` + 11; `spinX` = 20 |
| R23 | `yaw` + 11; `pitch` = 20; `spinZ` + 16; `spinY` + 11; `spinX` = 20 |
| R24 | `yaw` + 11; `pitch` = 64; `spinY` + 4; `spinX` = 20 |
| R25 | `yaw` + 11; `pitch` = 20; `spinY` + 4; `spinX` = 20 |
| R26 | `yaw` + 11; `pitch` = 20; `spinZ` + 16; `spinY` + 4; `spinX` = 20 |
| R27 | `yaw` + 15; `pitch` = 20; `spinY` + 15; `spinX` = 20 |
| R28 | `pitch` = 11; `spinZ` = 0; `spinX` + 11 |
| R29 | `pitch` = 20; `spinZ` + 11; `spinX` = 20 |
| R30 | `pitch` = 32; `spinX` = 32 |
| R31 | `spinZ` + 11 |
| R32 | `pitch` = 20; `spinZ` + 5; `spinX` = 20 |
| R33 | `yaw` + 16; `pitch` = 212; `spinZ` + 5; `spinX` = 20 |
| R34 | `pitch` = 20; `spinY` + 11; `spinX` = 20 |
)";

// Ids 1..118 that have a set.
constexpr std::string_view kEffectTableText = R"(
| id | N | L | motion | radius | headY | drift x, y | cell x, y | scale x4, y4 | rule | other |
|---|---|---|---|---|---|---|---|---|---|---|
| 1 | 4 | 5 | O | 36 | - | - | 0, 1 | 3, 3 | R1 |  |
| 2 | 4 | 5 | O | 36 | - | - | 0, 1 | 5, 5 | R1 |  |
| 3 | 4 | 5 | O | 72 | - | - | 0, 1 | 8, 8 | R1 |  |
| 4 | 4 | 96 | O | 36 | - | - | 0, 2 | 3, 3 | R2 |  |
| 5 | 4 | 96 | O | 36 | - | - | 0, 2 | 5, 5 | R2 |  |
| 6 | 4 | 96 | O | 36 | - | - | 0, 2 | 8, 8 | R2 |  |
| 7 | 4 | 96 | O | 18 | - | - | 5, 2 | 4, 4 | R3 |  |
| 11 | 4 | 1 | S | 72 | 24 | 0, 1 | 7, 2 | 6, 6 | R4 |  |
| 12 | 4 | 1 | S | 72 | 24 | 0, 1 | 0, 3 | 6, 6 | R4 |  |
| 13 | 4 | 1 | S | 72 | 24 | 0, 1 | 1, 3 | 6, 6 | R4 |  |
| 14 | 4 | 1 | S | 72 | 24 | 0, 1 | 2, 3 | 6, 6 | R4 |  |
| 15 | 4 | 1 | S | 72 | 24 | 0, 1 | 3, 3 | 6, 6 | R4 |  |
| 16 | 4 | 1 | S | 72 | 24 | 0, 1 | 4, 3 | 6, 6 | R4 |  |
| 17 | 4 | 1 | S | 72 | 24 | 0, 1 | 6, 2 | 6, 6 | R4 |  |
| 18 | 4 | 10 | S | 18 | 6 | 0, 1 | 5, 2 | 6, 6 | R3 |  |
| 19 | 4 | 10 | S | 18 | 6 | 0, 2 | 5, 3 | 4, 4 | R3 |  |
| 20 | 4 | 10 | S | 36 | 12 | -1, 0 | 6, 3 | 6, 6 | R3 |  |
| 21 | 4 | 10 | S | 18 | 6 | 0, 1 | 7, 3 | 4, 4 | R5 |  |
| 22 | 4 | 10 | S | 18 | 6 | 0, 1 | 0, 4 | 4, 4 | R6 |  |
| 23 | 4 | 10 | S | 18 | 6 | 0, 0 | 1, 4 | 6, 6 | R7 |  |
| 24 | 4 | 10 | S | 18 | 6 | 0, 0 | 2, 4 | 6, 4 | R5 |  |
| 25 | 4 | 10 | S | 18 | 18 | 0, 0 | 3, 4 | 6, 6 | R8 |  |
| 27 | 4 | 10 | O | 72 | - | - | 3, 9 | 2, 2 | R1 |  |
| 28 | 4 | 10 | O | 72 | - | - | 4, 2 | 2, 2 | R1 |  |
| 29 | 4 | 10 | O | 72 | - | - | 4, 2 | 2, 2 | R1 |  |
| 30 | 4 | 3 | S | 72 | 24 | 0, 1 | 4, 5 | 4, 6 | R3 |  |
| 31 | 1 | 1 | S | 0 | 0 | 0, 0 | 1, 5 | 4, 4 | R9 |  |
| 32 | 4 | 1 | S | 0 | 0 | 0, 0 | 2, 5 | 4, 10 | R10 |  |
| 33 | 4 | 10 | S | 0 | 0 | 0, 1 | 4, 4 | 4, 4 | R11 |  |
| 34 | 4 | 10 | S | 0 | 0 | 0, 1 | 5, 4 | 4, 4 | R11 |  |
| 35 | 4 | 10 | S | 0 | 0 | 0, 1 | 6, 4 | 4, 4 | R11 |  |
| 36 | 4 | 10 | S | 0 | 0 | 0, -1 | 4, 4 | 4, 4 | R11 | flip 2 |
| 37 | 4 | 10 | S | 0 | 0 | 0, -1 | 5, 4 | 4, 4 | R11 | flip 2 |
| 38 | 4 | 10 | S | 0 | 0 | 0, -1 | 6, 4 | 4, 4 | R11 | flip 2 |
| 39 | 4 | 10 | S | 0 | 0 | 0, 1 | 7, 4 | 4, 4 | R11 |  |
| 40 | 4 | 10 | S | 0 | 0 | 0, 1 | 0, 5 | 4, 4 | R11 |  |
| 41 | 4 | 10 | S | 0 | 0 | 0, -1 | 7, 4 | 4, 4 | R11 | flip 2 |
| 42 | 4 | 10 | S | 0 | 0 | 0, -1 | 0, 5 | 4, 4 | R11 | flip 2 |
| 43 | 4 | 96 | O | 54 | - | - | 0, 0 | 2, 2 | R12 |  |
| 44 | 4 | 96 | S | 48 | 48 | 0, 3 | 0, 0 | 1, 3 | R12 |  |
| 45 | 4 | 96 | O | 144 | - | - | 0, 0 | 4, 4 | R13 |  |
| 46 | 4 | 96 | S | 144 | 48 | 0, 4 | 0, 0 | 4, 4 | R13 |  |
| 47 | 4 | 96 | O | 72 | - | - | 5, 0 | 3, 2 | R13 |  |
| 48 | 4 | 96 | O | 144 | - | - | 3, 0 | 3, 3 | R14 |  |
| 49 | 4 | 96 | S | 144 | 48 | 0, 8 | 1, 1 | 4, 8 | R13 |  |
| 50 | 4 | 96 | S | 288 | 24 | 0, 8 | 5, 0 | 8, 8 | R15 |  |
| 51 | 4 | 96 | S | 12 | 6 | 0, 96 | 3, 1 | 2, 16 | R13 | blend 1 |
| 52 | 4 | 96 | S | 36 | 12 | 0, 96 | 3, 1 | 3, 16 | R13 | blend 1 |
| 53 | 4 | 96 | S | 72 | 24 | 0, 48 | 4, 1 | 4, 8 | R13 | blend 1 |
| 54 | 4 | 96 | S | 144 | 48 | 0, 32 | 4, 1 | 8, 8 | R13 | blend 1 |
| 55 | 4 | 96 | S | 0 | 0 | 1, 2 | 5, 1 | 2, 4 | R13 |  |
| 56 | 4 | 96 | O | 108 | - | - | 6, 1 | 2, 2 | R16 |  |
| 57 | 4 | 96 | S | 72 | 24 | 2, 4 | 5, 1 | 4, 4 | R13 |  |
| 58 | 4 | 96 | S | 144 | 48 | 1, 4 | 6, 1 | 4, 8 | R17 |  |
| 59 | 4 | 96 | O | 18 | - | - | 1, 2 | 8, 4 | R18 | blend 1 |
| 60 | 4 | 96 | O | 108 | - | - | 1, 2 | 4, 6 | R18 | blend 1 |
| 61 | 4 | 96 | O | 18 | - | - | 1, 2 | 16, 10 | R18 | blend 1 |
| 62 | 4 | 96 | O | 144 | - | - | 1, 2 | 8, 12 | R19 | blend 1 |
| 63 | 4 | 96 | S | 18 | 6 | 1, 1 | 3, 2 | 2, 2 | R20 |  |
| 64 | 4 | 96 | S | 72 | 24 | 0, 4 | 3, 2 | 2, 2 | R20 | no tilt |
| 65 | 4 | 96 | O | 216 | - | - | 3, 2 | 6, 6 | R21 |  |
| 66 | 4 | 96 | S | 288 | 48 | 2, 4 | 3, 2 | 8, 8 | R20 |  |
| 67 | 4 | 96 | S | 384 | 48 | 0, 8 | 1, 1 | 16, 8 | R13 |  |
| 68 | 4 | 96 | S | 384 | 48 | 0, 8 | 3, 2 | 16, 8 | R22 |  |
| 69 | 4 | 96 | S | 384 | 48 | 0, 8 | 4, 1 | 4, 8 | R13 |  |
| 70 | 4 | 96 | S | 48 | 48 | 8, 16 | 0, 0 | 8, 8 | R22 |  |
| 71 | 4 | 96 | S | 384 | 48 | 8, 8 | 5, 5 | 12, 8 | R23 |  |
| 72 | 4 | 10 | S | 72 | 24 | 0, 2 | 4, 5 | 16, 6 | R4 |  |
| 73 | 4 | 96 | S | 216 | 72 | 4, 2 | 2, 2 | 16, 6 | R24 |  |
| 75, phases 0..4 | 4 | 10 | O | 144 | - | - | 7, 5 | 4, 4 | R25 | two stages |
| 75, phase 5 on | 4 | 96 | S | 72 | 24 | 0, 16 | 1, 3 | 8, 4 | R34 | two stages |
| 76 | 1 | 1 | S | 0 | 0 | 0, 0 | 1, 5 | 4, 4 | R9 |  |
| 77 | 4 | 5 | O | 72 | - | - | 3, 6 | 8, 8 | R1 |  |
| 78 | 4 | 5 | O | 72 | - | - | 4, 6 | 8, 8 | R1 |  |
| 79 | 4 | 5 | O | 144 | - | - | 7, 5 | 8, 8 | R25 |  |
| 80 | 4 | 96 | S | 480 | 96 | -2, 2 | 1, 4 | 12, 8 | R26 |  |
| 81 | 4 | 1 | S | 0 | 0 | 0, 0 | 2, 5 | 4, 10 | R10 |  |
| 82 | 4 | 10 | S | 0 | 0 | 0, 1 | 4, 4 | 4, 4 | R11 |  |
| 83 | 4 | 10 | S | 0 | 0 | 0, 1 | 6, 4 | 4, 4 | R11 |  |
| 84 | 4 | 96 | S | 384 | 48 | -16, 8 | 0, 6 | 8, 8 | R22 |  |
| 85 | 4 | 96 | S | 432 | 48 | -16, 8 | 1, 6 | 8, 8 | R22 |  |
| 86 | 4 | 96 | S | 432 | 48 | 1, 8 | 2, 6 | 8, 8 | R27 |  |
| 88 | 4 | 96 | S | 432 | 48 | 0, 8 | 6, 5 | 12, 8 | R22 |  |
| 89 | 2 | 10 | P | - | - | - | 5, 6 | 4, 4 | R28 | flip 1 when an enemy acts |
| 90 | 4 | 96 | O | 144 | - | - | 6, 6 | 4, 4 | R22 |  |
| 91 | 2 | 5 | S | 144 | 48 | -2, 0 | 1, 4 | 8, 8 | R26 |  |
| 92 | 2 | 5 | P | - | - | - | 7, 1 | 4, 8 | R28 | flip 1 when an enemy acts |
| 93 | 2 | 96 | P | - | - | - | 1, 7 | 4, 4 | R29 | wobble, flip 1 when an enemy acts |
| 94 | 2 | 96 | P | - | - | - | 2, 1 | 1, 32 | R22 | side aim, flip 1 when an enemy acts |
| 95 | 2 | 96 | P | - | - | - | 2, 7 | 12 − s, 12 − s | R29 | side aim, size counter |
| 96 | 4 | 96 | O | 144 | - | - | 3, 5 | 4, 4 | R22 |  |
| 97 | 4 | 96 | O | 144 | - | - | 2, 0 | 4, 4 | R22 |  |
| 98 | 4 | 10 | S | 0 | 0 | 0, 1 | 4, 4 | 4, 4 | R11 |  |
| 99 | 4 | 10 | S | 18 | 6 | 0, 2 | 5, 3 | 4, 4 | R3 |  |
| 100 | 2 | 10 | P | - | - | - | 0, 7 | 4, 12 | R30 | flip 1 when an enemy acts |
| 101 | 2 | 10 | P | - | - | - | 1, 4 | 8, 8 | R31 | flip 1 when an enemy acts |
| 102 | 2 | 96 | P | - | - | - | 1, 7 | 12 − s, 12 − s | R29 | side aim, size counter |
| 104 | 2 | 96 | P | - | - | - | 6, 6 | 6 + s, 6 + s | R29 | side aim, size counter |
| 105 | 2 | 96 | P | - | - | - | 5, 3 | 6 + s, 6 + s | R29 | side aim, size counter |
| 106 | 2 | 96 | P | - | - | - | 0, 0 | 6 + s, 6 + s | R29 | side aim, size counter |
| 107 | 2 | 96 | P | - | - | - | 4, 0 | 6 + s, 6 + s | R29 | side aim, size counter |
| 108 | 4 | 1 | S | 144 | 0 | 0, 0 | 1, 7 | 4, 4 | R25 |  |
| 109 | 4 | 5 | O | 72 | - | - | 4, 6 | 8, 8 | R1 |  |
| 110 | 2 | 96 | P | - | - | - | 1, 2 | 6 + s, 6 + s | R29 | side aim, size counter |
| 111 | 4 | 96 | O | 108 | - | - | 6, 1 | 2, 2 | R16 |  |
| 112 | 2 | 96 | P | - | - | - | 2, 7 | 6 + s, 6 + s | R32 | side aim, size counter |
| 113 | 4 | 96 | S | 48 | 48 | 0, 1 | 0, 0 | 3, 3 | R12 |  |
| 114 | 4 | 96 | O | 72 | - | - | 3, 0 | 2, 2 | R14 |  |
| 115 | 1 | 96 | S | 0 | 0 | 1, 96 | 3, 1 | 2, 16 | R22 |  |
| 116 | 4 | 2 | S | 144 | 48 | -2, 2 | 1, 4 | 6 + s, 6 + s | R32 | size counter |
| 117 | 4 | 96 | S | 18 | 48 | 1, 2 | 5, 1 | 2, 1 | R13 |  |
| 118 | 4 | 96 | S | 72 | 24 | 0, 0 | 3, 2 | 4, 4 | R33 |  |
)";

// The rules are parsed while compiling, because a constexpr variable needs a constant initialiser;
// text the parser cannot evaluate there breaks the build instead of the battle. In the text "+"
// adds to the angle and "=" overwrites it, so an angle under "=" holds no memory of earlier
// frames. Angles count 256 to a full turn: under R13 yaw grows by 16 and comes round after 16
// frames, under R1 by 11 and needs about 23. A value such as 212 is the same direction as 212 −
// 256 = −44. The text holds 35 rules, R0 to R34.
constexpr std::array<AngleRule, kAngleRuleCount> kAngleRules = effect_table_text::Rules(kAngleRuleText);
// The text holds 112 rows for 111 ids, since id 75 takes two, and a row added or removed has to go
// with kEffectTableRowCount. Row order matters, because the index below stores positions in this
// array. How a row reads: id 70 spins 4 emitters from radius 48 with drift 8, 16, so its circle
// widens by 8 and rises by 16 each frame. Scales are quarters: 6 draws at 1.5 times the sprite
// size, and "12 − s" with s = 4 gives 8, which is twice the size.
constexpr std::array<EffectTableRow, kEffectTableRowCount> kEffectRows = effect_table_text::Rows(kEffectTableText);

// Row index by id (-1: no row); id 75 points at its first stage, the second follows it.
constexpr std::array<int, kEffectTableLastId + 1> kRowOfId = [] {
  std::array<int, kEffectTableLastId + 1> index{};
  // Zero is a real row number, the one of id 1, so the zeroed array cannot serve as "no row".
  // Without this fill the gaps in the table, ids 0, 8 to 10, 26, 74, 87 and 103, would show the
  // effect of id 1.
  index.fill(-1);
  // Walking backwards lets the lowest row of an id be written last and win. Id 75 fills rows 69
  // and 70: the loop stores 70 first and then replaces it with 69, its first stage. A forward loop
  // would leave 70, and FindEffectRow would then return the second stage at every phase. at()
  // checks its bound, and since this runs as a constant expression, an id outside 0 to
  // kEffectTableLastId stops the build rather than writing past the array.
  for (int i = kEffectTableRowCount - 1; i >= 0; --i) index.at(kEffectRows[i].id) = i;
  return index;
}();

}  // namespace

// The span looks straight into the constant array, so it stays valid for the whole run and callers
// own nothing. Rows come in text order, which differs from id order arithmetic: element 0 is id 1,
// element 7 is id 11 and element 111 is id 118. Look up an id through FindEffectRow rather than by
// subscript.
std::span<const EffectTableRow> EffectTableRows() { return kEffectRows; }
// A row's rule number is meant as a subscript here, so the rules in the text must stay in R order
// without gaps.
std::span<const AngleRule> AngleRules() { return kAngleRules; }

// Finds the row through the id index, without a search, and lets the phase matter only for a row
// marked kUpToPhase4. Id 75 at phase 4 gives row 69, an orbit with cell 7, 5; at phase 5 it gives
// row 70, a spin with cell 1, 3. The result points into the constant array, so it may be kept and
// must not be freed. Null is an ordinary answer, and callers have to be ready for it.
const EffectTableRow* FindEffectRow(int magicId, int phase) {
  // The two range tests must come before the subscript, since an id of -1 or 119 would read
  // outside the index. Id 8 passes both and is turned away by its -1 entry.
  if (magicId < 0 || magicId > kEffectTableLastId || kRowOfId[magicId] < 0) return nullptr;
  const EffectTableRow* row = &kEffectRows[kRowOfId[magicId]];
  // Stepping to the neighbour relies on the kFromPhase5 row standing directly after its
  // kUpToPhase4 row in the text. Put another row between them, or make the first stage the last
  // row of the table, and this yields a wrong row or runs past the end.
  if (row->stage == EffectStage::kUpToPhase4 && phase >= 5) ++row;
  return row;
}
