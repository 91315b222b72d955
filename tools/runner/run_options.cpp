/*
 * Turns the command line into a RunOptions in one pass from left to right, stopping at the first
 * bad argument with a reason in error. Options that take a value consume the next argument by
 * advancing the loop index, and the one argument that is no option becomes the game folder. Values
 * are range-checked here, before the runner starts the game with them.
 */
#include "tools/runner/run_options.h"

#include <charconv>
#include <string>

#include "world/map_cells.h"

namespace {

// A start position must lie inside the largest map there can be (48-pixel cells): the
// camera and the screen positions are worked out from it in int.
constexpr int kLargestMapPixels = kMapSideLimit * 48;

// The text must be a number from its first character to its last: "12x", " 5" and "+5" all fail,
// and so does a value outside Number's range. A minus sign fails for an unsigned type such as the
// seed's. On false, value may still have been written ("12x" leaves 12), so callers give up
// instead of using it.
template <class Number>
bool ParseNumber(const std::string& text, Number& value) {
  const char* end = text.data() + text.size();
  const auto [at, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && at == end && !text.empty();
}

}  // namespace

bool ParseRunOptions(const std::vector<std::string>& args, RunOptions& options, std::string& error) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Each option that reads args[++i] below must be listed here: the check that follows is what
    // keeps that index inside args. The next argument is taken as the value even if it starts with
    // "--".
    const bool takesValue = arg == "--seed" || arg == "--script" || arg == "--frames" || arg == "--state" ||
                            arg == "--trace" || arg == "--shot" || arg == "--start-battle" ||
                            arg == "--start-map" || arg == "--start-shop" || arg == "--gold" || arg == "--give" ||
                            arg == "--trace-every";
    if (takesValue && i + 1 >= args.size()) {
      error = arg + " needs a value";
      return false;
    }
    if (arg == "--seed") {
      if (!ParseNumber(args[++i], options.seed)) {
        error = "--seed needs a number from 0 to 4294967295, not '" + args[i] + "'";
        return false;
      }
    } else if (arg == "--frames") {
      int64_t frames = 0;
      if (!ParseNumber(args[++i], frames) || frames < 0) {
        error = "--frames needs a number of 0 or more, not '" + args[i] + "'";
        return false;
      }
      // An explicit 0 is stored as a value, which differs from leaving the option out: then the
      // runner takes the length from the script.
      options.frames = frames;
    } else if (arg == "--script") {
      options.scriptPath = args[++i];
    } else if (arg == "--state") {
      options.statePath = args[++i];
    } else if (arg == "--trace") {
      options.tracePath = args[++i];
    } else if (arg == "--trace-every") {
      if (!ParseNumber(args[++i], options.traceEvery) || options.traceEvery < 1) {
        error = "--trace-every needs a number of 1 or more, not '" + args[i] + "'";
        return false;
      }
    } else if (arg == "--shot") {
      options.shotPath = args[++i];
    } else if (arg == "--start-map") {
      const std::string& value = args[++i];
      const size_t first = value.find(':');
      // A missing first colon carries npos over to second, so one test covers both. For
      // "901:2208:2736", first is 3 and second is 8, giving "901", "2208" and "2736". A third
      // colon would end up in the last part, which then fails as a number.
      const size_t second = first == std::string::npos ? first : value.find(':', first + 1);
      if (second == std::string::npos || !ParseNumber(value.substr(0, first), options.startMap) ||
          !ParseNumber(value.substr(first + 1, second - first - 1), options.startX) ||
          !ParseNumber(value.substr(second + 1), options.startY)) {
        error = "--start-map needs MAP:X:Y (pixels), not '" + value + "'";
        return false;
      }
      if (options.startX < 0 || options.startY < 0 || options.startX >= kLargestMapPixels ||
          options.startY >= kLargestMapPixels) {
        error = "--start-map needs X and Y from 0 to " + std::to_string(kLargestMapPixels - 1) + ", not '" + value + "'";
        return false;
      }
    } else if (arg == "--start-field") {
      options.startField = true;
    } else if (arg == "--start-battle") {
      int troop = 0;
      // The word is tested before the number is parsed, and continue skips that parse;
      // startBattleTroop is not touched.
      if (args[++i] == "random") {
        options.startField = true;
        options.startRandomBattle = true;
        continue;
      }
      if (!ParseNumber(args[i], troop) || troop < 0 || troop > 199) {
        error = "--start-battle needs a troop from 0 to 199 or 'random', not '" + args[i] + "'";
        return false;
      }
      // The runner requests the event battle only in its startField branch, so naming a troop
      // implies that start.
      options.startField = true;
      options.startBattleTroop = troop;
    } else if (arg == "--start-shop") {
      if (!ParseNumber(args[++i], options.startShopRow) || options.startShopRow < 0 || options.startShopRow > 4) {
        error = "--start-shop needs a shop from 0 to 4, not '" + args[i] + "'";
        return false;
      }
      options.startField = true;
    } else if (arg == "--gold") {
      // Negative amounts are refused because -1 is the default that leaves the purse alone; 0 is
      // valid and empties it.
      if (!ParseNumber(args[++i], options.gold) || options.gold < 0) {
        error = "--gold needs a number of 0 or more, not '" + args[i] + "'";
        return false;
      }
    } else if (arg == "--give") {
      const std::string& gift = args[++i];
      const size_t colon = gift.find(':');
      int item = 0, count = 0;
      if (colon == std::string::npos || !ParseNumber(gift.substr(0, colon), item) ||
          !ParseNumber(gift.substr(colon + 1), count) || item < 1 || item > 4999 || count < 1 || count > 99) {
        error = "--give needs ITEM:COUNT (item 1..4999, count 1..99), not '" + gift + "'";
        return false;
      }
      // Gifts add up over repeated options, while a repeated single-value option overwrites the
      // earlier one.
      options.gifts.emplace_back(item, count);
    } else if (arg.rfind("--", 0) == 0) {
      error = "unknown option " + arg;
      return false;
    } else if (options.gameDir.empty()) {
      // An empty gameDir doubles as the sign that no folder has been named yet.
      options.gameDir = arg;
    } else {
      error = "only one game folder may be named (also got '" + arg + "')";
      return false;
    }
  }
  if (options.gameDir.empty()) {
    error = "usage: tesvi_run GAME_DIR [--seed N] [--script FILE] [--frames N] [--state FILE] "
            "[--trace FILE] [--trace-every N] [--shot FILE] [--start-field] [--start-battle TROOP|random] [--start-map MAP:X:Y] "
            "[--start-shop ROW] [--gold N] [--give ITEM:COUNT]";
    return false;
  }
  return true;
}
