// Reads the effect table and the angle rules from their written form at compile time, so the
// table file holds them exactly as they are written. A cell it cannot read stops the build.
#pragma once

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string_view>

#include "battle_screen/action_effect_table.h"

namespace effect_table_text {

// Besides spaces this strips the backticks around names and numbers, and a carriage return at the
// end, so text with either kind of line ending reads the same. The result is a view into the
// caller's text and copies nothing.
constexpr std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '`')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '`' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

constexpr bool StartsWith(std::string_view s, std::string_view prefix) {
  // substr shortens the length to what is there, so a text shorter than the prefix compares
  // unequal instead of failing.
  return s.substr(0, prefix.size()) == prefix;
}

// A whole decimal number, with an optional minus sign.
constexpr int Number(std::string_view s) {
  s = Trim(s);
  bool negative = false;
  if (!s.empty() && s.front() == '-') {
    negative = true;
    s.remove_prefix(1);
  }
  // Catches an empty cell and a lone minus sign. During constant evaluation a throw is a compile
  // error, which is how a bad cell stops the build.
  if (s.empty()) throw std::invalid_argument("number expected");
  int value = 0;
  for (char c : s) {
    if (c < '0' || c > '9') throw std::invalid_argument("not a number");
    // A value too large for int also fails to compile, because signed overflow is not allowed in a
    // constant expression.
    value = value * 10 + (c - '0');
  }
  return negative ? -value : value;
}

// "-" marks a column the motion does not use: it reads as 0.
constexpr int NumberOrUnused(std::string_view s) { return Trim(s) == "-" ? 0 : Number(s); }

struct Pair {
  std::string_view first, second;
};

constexpr Pair SplitPair(std::string_view s) {
  // The split is at the first comma. In "1,2,3" the second part is "2,3", which Number then
  // rejects.
  const size_t comma = s.find(',');
  if (comma == std::string_view::npos) throw std::invalid_argument("pair expected");
  return {Trim(s.substr(0, comma)), Trim(s.substr(comma + 1))};
}

// "3", "12 − s" (the minus sign U+2212) or "6 + s".
constexpr EffectScale Scale(std::string_view s) {
  // The second field of the result is the sign given to s: "12 − s" gives {12, -1}, "6 + s" gives
  // {6, 1} and "3" gives {3, 0}. An ordinary hyphen in "12 - s" matches neither suffix and is
  // refused by Number.
  s = Trim(s);
  // The minus sign takes several bytes in UTF-8, so lengths come from size() and not from a count
  // of characters.
  constexpr std::string_view kMinusS = " \u2212 s";
  constexpr std::string_view kPlusS = " + s";
  if (s.size() > kMinusS.size() && s.substr(s.size() - kMinusS.size()) == kMinusS)
    return {Number(s.substr(0, s.size() - kMinusS.size())), -1};
  if (s.size() > kPlusS.size() && s.substr(s.size() - kPlusS.size()) == kPlusS)
    return {Number(s.substr(0, s.size() - kPlusS.size())), 1};
  return {Number(s), 0};
}

// The cells of one "| a | b | ... |" line.
template <size_t kCells>
constexpr std::array<std::string_view, kCells> Cells(std::string_view line) {
  std::array<std::string_view, kCells> cells{};
  line = Trim(line);
  if (line.empty() || line.front() != '|' || line.back() != '|') throw std::invalid_argument("table line expected");
  // Dropping the outer bars leaves one bar between neighbouring cells: "| a | b |" becomes " a | b
  // " and yields "a" and "b". A blank cell is kept as an empty view and counted.
  line = line.substr(1, line.size() - 2);
  size_t count = 0;
  while (true) {
    const size_t bar = line.find('|');
    // Tested before the write, so a surplus cell cannot run past the array.
    if (count == kCells) throw std::invalid_argument("too many cells");
    cells[count++] = Trim(line.substr(0, bar));
    if (bar == std::string_view::npos) break;
    line.remove_prefix(bar + 1);
  }
  if (count != kCells) throw std::invalid_argument("too few cells");
  return cells;
}

// Calls f with every line that is a row of the table (not its head or the rule under it).
template <typename F>
constexpr void ForEachRow(std::string_view text, F f) {
  while (!text.empty()) {
    const size_t end = text.find('\n');
    const std::string_view line = Trim(text.substr(0, end));
    // The line is removed before it is examined, so a skipped line still moves the loop on. A last
    // line without a line break uses up the rest of the text.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    // A line that is neither blank nor matched by these prefixes goes to f, where a stray line of
    // prose fails in Cells.
    if (line.empty() || StartsWith(line, "| id ") || StartsWith(line, "| rule ") || StartsWith(line, "|---")) continue;
    f(line);
  }
}

template <typename F>
constexpr void ForEachItem(std::string_view list, char separator, F f) {
  // A blank list gives no calls and a trailing separator is harmless, but an empty item between
  // two separators is passed to f.
  while (!Trim(list).empty()) {
    const size_t end = list.find(separator);
    f(Trim(list.substr(0, end)));
    list.remove_prefix(end == std::string_view::npos ? list.size() : end + 1);
  }
}

// "`yaw` + 11; `pitch` = 20" or "no change".
constexpr AngleRule Rule(std::string_view text) {
  AngleRule rule{};
  if (Trim(text) == "no change") return rule;
  ForEachItem(text, ';', [&rule](std::string_view step) {
    // ForEachItem has already taken off the leading backtick, so "`yaw` + 11" arrives as "yaw` +
    // 11". The part before the space trims to "yaw", and the rest, "+ 11", gives kAdd with 11.
    const size_t space = step.find(' ');
    if (space == std::string_view::npos) throw std::invalid_argument("angle step expected");
    const std::string_view name = Trim(step.substr(0, space));
    std::string_view rest = Trim(step.substr(space));
    AngleStep parsed{};
    if (StartsWith(rest, "+ ")) {
      parsed.op = AngleOp::kAdd;
    } else if (StartsWith(rest, "= ")) {
      parsed.op = AngleOp::kSet;
    } else {
      throw std::invalid_argument("+ or = expected");
    }
    // Skips the operator and its space; the number may be negative, as in "+ -5". An angle that is
    // not named keeps kKeep, and one named twice takes the later step.
    parsed.value = Number(rest.substr(2));
    if (name == "yaw") {
      rule.yaw = parsed;
    } else if (name == "pitch") {
      rule.pitch = parsed;
    } else if (name == "spinZ") {
      rule.spinZ = parsed;
    } else if (name == "spinY") {
      rule.spinY = parsed;
    } else if (name == "spinX") {
      rule.spinX = parsed;
    } else {
      throw std::invalid_argument("unknown angle");
    }
  });
  return rule;
}

constexpr std::array<AngleRule, kAngleRuleCount> Rules(std::string_view text) {
  std::array<AngleRule, kAngleRuleCount> rules{};
  int next = 0;
  ForEachRow(text, [&](std::string_view line) {
    const auto cells = Cells<2>(line);
    if (next >= kAngleRuleCount) throw std::invalid_argument("too many rules");
    // The written number must equal the row's position, because effect rows refer to a rule by
    // that number and it serves as the index here.
    if (cells[0].empty() || cells[0].front() != 'R' || Number(cells[0].substr(1)) != next) throw std::invalid_argument("rules out of order");
    rules[next++] = Rule(cells[1]);
  });
  if (next != kAngleRuleCount) throw std::invalid_argument("rule missing");
  return rules;
}

constexpr void ReadOther(std::string_view other, EffectTableRow& row) {
  // Notes must match in full and may come in any order; an empty cell leaves the row's defaults as
  // they are.
  ForEachItem(other, ',', [&row](std::string_view note) {
    if (note == "flip 2") {
      row.flip = 2;
    } else if (note == "flip 1 when an enemy acts") {
      row.flipWhenEnemyActs = true;
    } else if (note == "blend 1") {
      row.blendMode = 1;
    } else if (note == "no tilt") {
      row.noTilt = true;
    } else if (note == "side aim") {
      row.sideAim = true;
    } else if (note == "wobble") {
      row.wobble = true;
    } else if (note == "size counter") {
      row.sizeCounter = true;
    } else if (note == "two stages") {
      row.twoStages = true;
    } else {
      throw std::invalid_argument("unknown note");
    }
  });
}

constexpr EffectTableRow Row(std::string_view line) {
  const auto c = Cells<11>(line);
  EffectTableRow row{};
  // "75, phases 0..4" and "75, phase 5 on" are the two stages of id 75.
  const size_t comma = c[0].find(',');
  // Without a comma the position is npos and substr takes the whole cell, so a plain id and a
  // staged one share this line.
  row.id = Number(c[0].substr(0, comma));
  if (comma != std::string_view::npos) {
    const std::string_view stage = Trim(c[0].substr(comma + 1));
    if (stage == "phases 0..4") {
      row.stage = EffectStage::kUpToPhase4;
    } else if (stage == "phase 5 on") {
      row.stage = EffectStage::kFromPhase5;
    } else {
      throw std::invalid_argument("unknown stage");
    }
  }
  row.emitters = Number(c[1]);
  row.trailLength = Number(c[2]);
  if (c[3] == "O") {
    row.motion = EffectMotion::kOrbit;
  } else if (c[3] == "S") {
    row.motion = EffectMotion::kSpin;
  } else if (c[3] == "P") {
    row.motion = EffectMotion::kProjectile;
  } else {
    throw std::invalid_argument("unknown motion");
  }
  row.radius = NumberOrUnused(c[4]);
  row.headY = NumberOrUnused(c[5]);
  // An unused drift is a single "-" without a comma, so it has to be caught before SplitPair,
  // which would throw.
  if (c[6] != "-") {
    const Pair drift = SplitPair(c[6]);
    row.driftX = Number(drift.first);
    row.driftY = Number(drift.second);
  }
  const Pair cell = SplitPair(c[7]);
  row.cellX = Number(cell.first);
  row.cellY = Number(cell.second);
  const Pair scale = SplitPair(c[8]);
  row.scaleX = Scale(scale.first);
  row.scaleY = Scale(scale.second);
  if (c[9].empty() || c[9].front() != 'R') throw std::invalid_argument("rule expected");
  row.rule = Number(c[9].substr(1));
  // Refuses a number past the last rule, so the stored value is a valid index into the result of
  // Rules.
  if (row.rule < 0 || row.rule >= kAngleRuleCount) throw std::invalid_argument("no such rule");
  ReadOther(c[10], row);
  return row;
}

constexpr std::array<EffectTableRow, kEffectTableRowCount> Rows(std::string_view text) {
  std::array<EffectTableRow, kEffectTableRowCount> rows{};
  int count = 0;
  ForEachRow(text, [&](std::string_view line) {
    if (count == kEffectTableRowCount) throw std::invalid_argument("too many rows");
    rows[count++] = Row(line);
  });
  // With the check inside the loop this demands exactly kEffectTableRowCount rows; otherwise
  // missing ones would stay default rows unnoticed.
  if (count != kEffectTableRowCount) throw std::invalid_argument("row missing");
  return rows;
}

}  // namespace effect_table_text
