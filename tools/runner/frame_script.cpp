/*
 * Turns a text of timed key lines into a list sorted by frame and answers which keys are down in a
 * given frame. The parser refuses lines out of order, and the lookup relies on that to stop at the
 * first later line.
 */
#include "tools/runner/frame_script.h"

#include <charconv>
#include <sstream>
#include <utility>

#include "platform/platform.h"

namespace {

constexpr std::pair<const char*, int> kKeys[] = {
    {"up", platform::kVkUp},       {"down", platform::kVkDown}, {"left", platform::kVkLeft},
    {"right", platform::kVkRight}, {"z", platform::kVkZ},       {"x", platform::kVkX},
    {"a", platform::kVkA},         {"s", platform::kVkS},       {"esc", platform::kVkEscape},
};

// Gives KeysAt something lasting to refer to when no line applies yet.
const std::vector<int> kNoKeys;

}  // namespace

const std::vector<int>& FrameScript::KeysAt(int64_t frame) const {
  const std::vector<int>* keys = &kNoKeys;
  for (const ScriptLine& line : lines) {
    if (line.frame > frame) break;
    keys = &line.virtualKeys;
  }
  return *keys;
}

// Adds to `script` without clearing it, so pass an empty one. After a failure it still holds the
// lines before the bad one.
bool ParseFrameScript(const std::string& text, FrameScript& script, std::string& error) {
  std::istringstream in(text);
  std::string raw;
  int number = 0;
  while (std::getline(in, raw)) {
    ++number;
    // Without a '#', find gives npos and substr keeps the whole line. Splitting by >> also drops
    // the CR of a CR LF ending.
    const std::string content = raw.substr(0, raw.find('#'));
    std::istringstream words(content);
    std::string frameWord;
    if (!(words >> frameWord)) continue;  // blank or comment only
    auto fail = [&](const std::string& reason) {
      error = "line " + std::to_string(number) + ": " + reason;
      return false;
    };
    ScriptLine line;
    const char* end = frameWord.data() + frameWord.size();
    const auto [at, ec] = std::from_chars(frameWord.data(), end, line.frame);
    // The at != end test refuses trailing characters, so "12a" is an error and not frame 12.
    if (ec != std::errc() || at != end || line.frame < 0) return fail("'" + frameWord + "' is not a frame number");
    // Equal frames are refused too, so each frame has at most one line.
    if (!script.lines.empty() && line.frame <= script.lines.back().frame) {
      return fail("frame " + frameWord + " is not after the previous line's frame");
    }
    std::string key;
    bool none = false;
    bool any = false;
    while (words >> key) {
      any = true;
      if (key == "-") {
        none = true;
        continue;
      }
      bool known = false;
      for (const auto& [name, vk] : kKeys) {
        if (key == name) {
          line.virtualKeys.push_back(vk);
          known = true;
        }
      }
      if (!known) return fail("unknown key '" + key + "'");
    }
    if (!any) return fail("no keys (write - to hold none)");
    // Checked after the loop so that "- z" and "z -" are both refused.
    if (none && !line.virtualKeys.empty()) return fail("'-' cannot be mixed with keys");
    script.lines.push_back(std::move(line));
  }
  return true;
}
