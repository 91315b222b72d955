// A key script: lines "FRAME KEY..."; from frame FRAME on exactly the named keys are held,
// until the next line. Keys: up down left right z x a s esc; "-" holds none; "#" starts a
// comment. Lines must be in frame order.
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

// False with "line N: reason" for a malformed line.
bool ParseFrameScript(const std::string& text, FrameScript& script, std::string& error);
