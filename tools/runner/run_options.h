// The runner's command line:
//   tesvi_run GAME_DIR [--seed N] [--script FILE] [--frames N] [--state FILE]
//             [--trace FILE] [--trace-every N] [--shot FILE] [--start-field] [--start-battle TROOP|random]
//             [--start-map MAP:X:Y]
//             [--start-shop ROW] [--gold N] [--give ITEM:COUNT]...
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct RunOptions {
  std::string gameDir;
  uint32_t seed = 1;
  std::string scriptPath;
  std::optional<int64_t> frames;
  std::string statePath;
  std::string tracePath;
  // With --trace-every N the trace holds every Nth frame (0, N, 2N, ...) only: a long run's
  // trace stays small.
  int64_t traceEvery = 1;
  std::string shotPath;
  bool startField = false;
  // With --start-battle: the troop of an event battle asked for on the new game's field.
  int startBattleTroop = -1;
  // With --start-battle random: a random encounter asked for once the field's area is set up.
  bool startRandomBattle = false;
  // With --start-field, a test may begin on another map and pixel position than the new
  // game's (901 at 2208, 2736).
  int startMap = 901;
  int startX = 2208;
  int startY = 2736;
  // With --start-shop: a new game put on the map of shop ROW (0..4 of the story's shops), on
  // the cell below its keeper; with --gold and --give, the purse and the inventory it has.
  int startShopRow = -1;
  int gold = -1;
  std::vector<std::pair<int, int>> gifts;
};

// False with a one-line reason for a bad argument.
bool ParseRunOptions(const std::vector<std::string>& args, RunOptions& options, std::string& error);
