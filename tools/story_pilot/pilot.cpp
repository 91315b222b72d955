/*
 * Drives the game one frame at a time and records what was held, so that the run can be written
 * out as a script. Idle, Tap and Until all go through Step, which keeps the recording complete;
 * its length is the current frame number. Mark ties a milestone to that number, and Script merges
 * keys and milestones in frame order.
 */
#include "tools/story_pilot/pilot.h"

#include <cstdio>

#include "platform/platform.h"

namespace pilot {

namespace {

// The runner script's key names.
const char* KeyName(int key) {
  switch (key) {
    case platform::kVkUp: return "up";
    case platform::kVkDown: return "down";
    case platform::kVkLeft: return "left";
    case platform::kVkRight: return "right";
    case platform::kVkZ: return "z";
    case platform::kVkX: return "x";
    case platform::kVkA: return "a";
    case platform::kVkS: return "s";
    default: return nullptr;
  }
}

}  // namespace

void Pilot::Step(const Keys& keys) {
  for (int key : keys) {
    // Checked before anything is held or recorded, so Script can append each key's name without
    // testing for null.
    if (KeyName(key) == nullptr) throw Stuck("a key the runner's scripts cannot hold");
  }
  holdKeys_(keys);
  // Recorded before the frame runs, so a frame that ends the game is in the script too.
  frames_.push_back(keys);
  if (!shell_.RunFrame()) throw Stuck("the game ended by itself");
}

void Pilot::Idle(int frames) {
  for (int i = 0; i < frames; ++i) Step();
}

void Pilot::Tap(int key, int gap) {
  Step({key});
  // The released frames separate taps: with a gap of 0, two taps of one key would be a single hold
  // of four frames.
  Step({key});
  Idle(gap);
}

void Pilot::Until(const std::function<bool()>& done, int limit, const std::string& what, const Keys& keys) {
  for (int i = 0; i < limit; ++i) {
    if (done()) return;
    Step(keys);
  }
  // One more look after the last frame, so a condition met by that frame still counts. One that
  // already holds on entry costs no frame.
  if (!done()) throw Stuck(what + " did not happen within " + std::to_string(limit) + " frames");
}

void Pilot::Mark(const std::string& milestone) {
  marks_.push_back({frame(), milestone});
  std::fprintf(stderr, "%8lld  %s\n", static_cast<long long>(frame()), milestone.c_str());
}

std::string Pilot::Script() const {
  std::string script =
      "# The keys of a whole game of the sample world, from the title's new game to the game over,\n"
      "# as tesvi_story_pilot played it (seed 1). Play it again with\n"
      "#   tesvi_run GAME_DIR --script whole_story.txt\n"
      "# and write it anew with tesvi_story_pilot GAME_DIR whole_story.txt after a change to the\n"
      "# game's rules or the sample data. The lines \"# frame: ...\" are where things happened.\n";
  size_t mark = 0;
  const Keys* previous = nullptr;
  for (size_t f = 0; f < frames_.size(); ++f) {
    for (; mark < marks_.size() && marks_[mark].first <= static_cast<int64_t>(f); ++mark) {
      script += "# " + std::to_string(marks_[mark].first) + ": " + marks_[mark].second + "\n";
    }
    // A line is written only when the keys change: z, z, none, none becomes "0 z" and "2 -", and
    // the closing line is for frame 3.
    if (previous != nullptr && *previous == frames_[f]) continue;
    previous = &frames_[f];
    script += std::to_string(f);
    if (frames_[f].empty()) script += " -";
    for (int key : frames_[f]) script += std::string(" ") + KeyName(key);
    script += "\n";
  }
  // Milestones set after the last recorded frame have no key line to precede, so they follow here.
  for (; mark < marks_.size(); ++mark) script += "# " + marks_[mark].second + "\n";
  // The last frame's line tells the runner how long the run is.
  if (!frames_.empty()) script += std::to_string(frames_.size() - 1) + " -  # the end\n";
  return script;
}

}  // namespace pilot
