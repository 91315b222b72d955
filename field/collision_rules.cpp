/*
 * Turns the text rows of the collision table into cell offsets and direction bits, then answers
 * lookups from that result. ReadTable makes three passes over each row, for unconditional
 * contacts, conditional contacts and moving rules, and each pass walks its text with a Reader, a
 * cursor that only moves forward. A text that departs from the expected wording aborts the
 * program. Parsed rules and text rows share one index, which lets a lookup match the direction in
 * the text table and return the parsed entry.
 */
#include "field/collision_rules.h"

#include <array>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <utility>

#include "field/collision_table.h"

namespace {

// Reads the table's texts; a text it cannot read is a fault of the table file, found by the
// first test that runs.
class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  bool AtEnd() const { return at_ >= text_.size(); }
  // Moves the cursor only on a match, so callers can try one word after another. At the end of the
  // text the rest is empty and no word matches.
  bool Take(std::string_view word) {
    if (text_.substr(at_, word.size()) != word) return false;
    at_ += word.size();
    return true;
  }
  void Expect(std::string_view word) {
    if (!Take(word)) Fail();
  }
  bool Next(std::string_view word) const { return text_.substr(at_, word.size()) == word; }

  int Number() {
    bool negative = Take("-");
    int value = 0;
    // At least one digit is required, so a lone "-" aborts too.
    if (AtEnd() || text_[at_] < '0' || text_[at_] > '9') Fail();
    while (!AtEnd() && text_[at_] >= '0' && text_[at_] <= '9') value = value * 10 + (text_[at_++] - '0');
    return negative ? -value : value;
  }

  std::pair<int, int> Cell() {
    Expect("(");
    const int dc = Number();
    Expect(",");
    const int dr = Number();
    Expect(")");
    return {dc, dr};
  }

  // "(a,b)", "(a,b) to (c,b)", joined by ", ".
  std::vector<std::pair<int, int>> Cells() {
    std::vector<std::pair<int, int>> cells;
    for (;;) {
      const auto first = Cell();
      if (Take(" to ")) {
        const auto last = Cell();
        // Only the column runs; the row comes from the first cell. "(-1,-1) to (3,-1)" yields five
        // cells, columns -1 to 3 in row -1.
        for (int dc = first.first; dc <= last.first; ++dc) cells.push_back({dc, first.second});
      } else {
        cells.push_back(first);
      }
      if (!Next(", (")) return cells;
      // Takes the separator alone, because Cell expects to find the parenthesis itself.
      Take(", ");
    }
  }

  uint8_t Direction() {
    // Two-letter names stand first: Take matches prefixes, so testing "U" before "UL" would read
    // up and leave a stray "L".
    static constexpr std::pair<std::string_view, uint8_t> kNames[] = {
        {"UL", kMoveUpLeft}, {"UR", kMoveUpRight}, {"DL", kMoveDownLeft}, {"DR", kMoveDownRight},
        {"U", kMoveUp},      {"D", kMoveDown},     {"L", kMoveLeft},      {"R", kMoveRight}};
    for (const auto& [name, bit] : kNames) {
      if (Take(name)) return bit;
    }
    Fail();
    return 0;
  }

  Between Condition() {
    // Longer wordings come first, since "columns" is also the start of the other two.
    if (Take("columns and rows")) return Between::kColumnsAndRows;
    if (Take("columns only")) return Between::kColumnsOnly;
    if (Take("columns")) return Between::kColumns;
    if (Take("rows")) return Between::kRows;
    Fail();
    return Between::kAnywhere;
  }

  [[noreturn]] static void Fail() { std::abort(); }

 private:
  std::string_view text_;
  size_t at_ = 0;
};

void ReadContacts(std::string_view text, bool conditional, StepRules& rules) {
  Reader r(text);
  while (!r.AtEnd()) {
    const auto cells = r.Cells();
    Between when = Between::kAnywhere;
    if (conditional) {
      r.Expect(" between ");
      when = r.Condition();
    }
    for (const auto& [dc, dr] : cells) rules.contacts.push_back({dc, dr, when});
    if (!r.AtEnd()) r.Expect("; ");
  }
}

void ReadMoving(std::string_view text, StepRules& rules) {
  Reader r(text);
  while (!r.AtEnd()) {
    const auto cells = r.Cells();
    r.Expect(" ");
    uint8_t directions = r.Direction();
    uint8_t directionsIf = 0;
    Between when = Between::kAnywhere;
    // A comma continues the current group of directions; a semicolon or the end of the text closes
    // it. "(-2,-2) DR, and D when between columns only" becomes directions 128, directionsIf 2 and
    // kColumnsOnly.
    while (r.Take(", ")) {
      if (r.Take("and ")) {
        if (r.Next("(")) {
          // "and (c,r) also D": one more cell with a direction of its own.
          const auto extra = r.Cell();
          r.Expect(" also ");
          // The extra cell gets a rule of its own beside the one from its group. In the "right"
          // row, (2,-1) thus blocks on DL and DR through one rule and on D through the other.
          rules.moving.push_back({extra.first, extra.second, r.Direction(), 0, Between::kAnywhere});
        } else {
          directionsIf = r.Direction();
          r.Expect(" when between ");
          when = r.Condition();
        }
      } else {
        directions |= r.Direction();
      }
    }
    for (const auto& [dc, dr] : cells) rules.moving.push_back({dc, dr, directions, directionsIf, when});
    if (!r.AtEnd()) r.Expect("; ");
  }
}

std::array<StepRules, kCollisionSteps> ReadTable() {
  std::array<StepRules, kCollisionSteps> table;
  for (int i = 0; i < kCollisionSteps; ++i) {
    ReadContacts(kCollisionTable[i].contactAlways, false, table[i]);
    ReadContacts(kCollisionTable[i].contactWhen, true, table[i]);
    ReadMoving(kCollisionTable[i].moving, table[i]);
  }
  return table;
}

}  // namespace

uint8_t MoveBit(int dirX, int dirY) {
  if (dirX == 0 && dirY == -1) return kMoveUp;
  if (dirX == 0 && dirY == 1) return kMoveDown;
  if (dirX == -1 && dirY == 0) return kMoveLeft;
  if (dirX == 1 && dirY == 0) return kMoveRight;
  if (dirX == -1 && dirY == -1) return kMoveUpLeft;
  if (dirX == 1 && dirY == -1) return kMoveUpRight;
  if (dirX == -1 && dirY == 1) return kMoveDownLeft;
  if (dirX == 1 && dirY == 1) return kMoveDownRight;
  // Zero shares no bit with a rule's directions, so a standing object can block only through
  // contact rules.
  return 0;
}

bool BetweenHolds(Between when, bool betweenColumns, bool betweenRows) {
  switch (when) {
    case Between::kAnywhere: return true;
    case Between::kColumns: return betweenColumns;
    case Between::kRows: return betweenRows;
    case Between::kColumnsAndRows: return betweenColumns && betweenRows;
    // Unlike kColumns, this fails once the object is between rows as well: (72, 96) holds, (72,
    // 100) does not.
    case Between::kColumnsOnly: return betweenColumns && !betweenRows;
  }
  return false;
}

const StepRules* CollisionRulesFor(int dirX, int dirY) {
  // Parsed on the first call and kept until the program ends, so returned pointers stay valid.
  static const std::array<StepRules, kCollisionSteps> table = ReadTable();
  for (int i = 0; i < kCollisionSteps; ++i) {
    if (kCollisionTable[i].dirX == dirX && kCollisionTable[i].dirY == dirY) return &table[i];
  }
  return nullptr;
}
