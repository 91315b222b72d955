/*
 * Loads a key script, turns its text into lines and finds the keys held in a given frame. The
 * runner calls ReadFrameScriptFile, hands the text to ParseFrameScript, then asks KeysAt once a
 * frame. The parser accepts only strictly rising frame numbers, and the search in KeysAt relies on
 * that order.
 */
#include "tools/runner/frame_script.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>
#include <utility>

#include "platform/platform.h"

namespace {

constexpr std::pair<const char*, int> kKeys[] = {
    {"up", platform::kVkUp},       {"down", platform::kVkDown}, {"left", platform::kVkLeft},
    {"right", platform::kVkRight}, {"z", platform::kVkZ},       {"x", platform::kVkX},
    {"a", platform::kVkA},         {"s", platform::kVkS},       {"esc", platform::kVkEscape},
};

// KeysAt returns a reference, so "no keys" needs a vector that outlives the call.
const std::vector<int> kNoKeys;

// The run plays frames 0 .. last frame, so the last frame + 1 must still be a number.
constexpr int64_t kLastPlayableFrame = std::numeric_limits<int64_t>::max() - 1;

}  // namespace

const std::vector<int>& FrameScript::KeysAt(int64_t frame) const {
  // The lines are in frame order: the one in force is the last that starts at or before
  // the frame (a search, so a long script costs no more a frame than a short one).
  const auto after = std::upper_bound(lines.begin(), lines.end(), frame,
                                      [](int64_t at, const ScriptLine& line) { return at < line.frame; });
  // With lines at 0, 10 and 20, frame 15 finds the line at 20 and steps back to the one at 10. If
  // the first line starts later than the frame, there is nothing to step back to.
  return after == lines.begin() ? kNoKeys : std::prev(after)->virtualKeys;
}

bool ReadFrameScriptFile(const std::string& path, std::string& text, std::string& error) {
  std::error_code fsError;
  // The kind of file is settled before the open, because opening a FIFO can already block.
  // Symbolic links are followed.
  const std::filesystem::file_status status = std::filesystem::status(path, fsError);
  if (fsError || !std::filesystem::exists(status)) {
    error = "cannot read the script " + path;
    return false;
  }
  if (!std::filesystem::is_regular_file(status)) {
    error = "the script " + path + " is not a regular file";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read the script " + path;
    return false;
  }
  // Read in pieces and stop one piece past the limit: a file that grows while it is read
  // is caught too.
  text.clear();
  std::string piece(1 << 16, '\0');
  while (in && static_cast<int64_t>(text.size()) <= kMaxScriptBytes) {
    in.read(piece.data(), static_cast<std::streamsize>(piece.size()));
    // The last read usually comes up short and sets the fail bit, yet its bytes count, so gcount
    // decides how much is kept.
    text.append(piece.data(), static_cast<size_t>(in.gcount()));
  }
  // Only bad() means a read error here; eof and fail are the normal end of the loop.
  if (in.bad()) {
    error = "cannot read the script " + path;
    return false;
  }
  if (static_cast<int64_t>(text.size()) > kMaxScriptBytes) {
    error = "the script " + path + " is larger than " + std::to_string(kMaxScriptBytes >> 20) + " MiB";
    return false;
  }
  return true;
}

// Lines are appended to script, and those before a malformed one stay in it when this returns
// false.
bool ParseFrameScript(const std::string& text, FrameScript& script, std::string& error) {
  std::istringstream in(text);
  std::string raw;
  int number = 0;
  while (std::getline(in, raw)) {
    ++number;
    // Without a '#', find gives npos and substr keeps the whole line.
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
    // The whole word must be a number: "12x" stops before end and is refused, as is a value too
    // large for int64_t.
    if (ec != std::errc() || at != end || line.frame < 0) return fail("'" + frameWord + "' is not a frame number");
    if (line.frame > kLastPlayableFrame) {
      return fail("frame " + frameWord + " is past the last frame a run can play (" +
                  std::to_string(kLastPlayableFrame) + ")");
    }
    // An equal frame is refused too, so each frame has at most one line.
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
    // A bare frame number is an error, so releasing all keys has to be written out as "-".
    if (!any) return fail("no keys (write - to hold none)");
    if (none && !line.virtualKeys.empty()) return fail("'-' cannot be mixed with keys");
    script.lines.push_back(std::move(line));
  }
  return true;
}
