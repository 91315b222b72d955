// The story pilot plays the game as a player would: it watches the world after every frame,
// chooses the keys of the next one, and keeps every frame's keys as a runner script.
#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "game/game.h"
#include "game/shell/shell.h"
#include "world/map_scene_entity.h"

namespace pilot {

using Keys = std::vector<int>;

// A step of the route that could not be done; the keys so far are still written.
struct Stuck : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class Pilot {
 public:
  Pilot(Shell& shell, void (*holdKeys)(const Keys&)) : shell_(shell), holdKeys_(holdKeys) {}

  Game& game() { return *shell_.game(); }
  MapSceneEntity& world() { return *game().mapScene; }
  SceneState& scene() { return world().scene; }
  MenuState& menu() { return world().menu; }
  int64_t frame() const { return static_cast<int64_t>(frames_.size()); }

  // One frame with the keys held.
  void Step(const Keys& keys = {});
  void Idle(int frames);
  // The key held for two frames, then nothing for `gap` frames.
  void Tap(int key, int gap = 10);
  // Frames with `keys` held until `done` holds; Stuck naming `what` after `limit` frames.
  void Until(const std::function<bool()>& done, int limit, const std::string& what, const Keys& keys = {});

  // Called whenever the player has control back after a battle on the way.
  std::function<void(Pilot&)> afterBattle;
  int battlesFought = 0;

  // A milestone: a comment in the script at the current frame, and a line on stderr.
  void Mark(const std::string& milestone);
  // The runner script of every frame so far.
  std::string Script() const;

 private:
  Shell& shell_;
  void (*holdKeys_)(const Keys&);
  std::vector<Keys> frames_;
  std::vector<std::pair<int64_t, std::string>> marks_;
};

}  // namespace pilot
