// A key script: lines "FRAME KEY..."; from frame FRAME on exactly the named keys are held,
// until the next line. Keys: up down left right z x a s esc; "-" holds none; "#" starts a
// comment. Lines must be in frame order, and the script's last frame must leave room for
// the run's length (the last frame + 1).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ScriptLine {
  int64_t frame = 0;
  std::vector<int> virtualKeys;
};

struct FrameScript {
  std::vector<ScriptLine> lines;

  // The keys held in the frame (none before the first line).
  const std::vector<int>& KeysAt(int64_t frame) const;
  int64_t LastFrame() const { return lines.empty() ? -1 : lines.back().frame; }
};

// Largest script file read: far above a whole game's keys (half a megabyte).
inline constexpr int64_t kMaxScriptBytes = 64 << 20;

// The text of the script file. False with a one-line reason for a file that is not a
// regular file (a device or a FIFO would be read, or waited for, for ever), that is larger
// than kMaxScriptBytes, or that cannot be read.
bool ReadFrameScriptFile(const std::string& path, std::string& text, std::string& error);

// False with "line N: reason" for a malformed line.
bool ParseFrameScript(const std::string& text, FrameScript& script, std::string& error);
