// The real game on the sample data, frame by frame on the headless back end, with the player
// put anywhere on any map: for the story events, the talks and the people.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

#include "game/game.h"
#include "game/shell/shell.h"
#include "platform/headless/headless_host.h"
#include "tests/support/temp_dir.h"
#include "world/map_scene_entity.h"

namespace story_test {

// Keys a frame holds.
enum Key : int { kUp = 0x26, kDown = 0x28, kLeft = 0x25, kRight = 0x27, kZ = 0x5A, kX = 0x58 };

class StoryTest : public ::testing::Test {
 public:
  // One field frame with the keys held (none for an empty list).
  void Frame(std::initializer_list<int> keys = {});

 protected:
  void SetUp() override;
  void TearDown() override;

  // A new game's world on `map`, the player standing at (x, y) facing `facing`, the screen
  // faded in, the area set-up about to run.
  void Enter(int map, int x, int y, int facing = FACE_DOWN);
  // On `map`, the player on the cell below object `object`, facing it.
  void EnterBelow(int map, int object);
  void Frames(int n, std::initializer_list<int> keys = {});
  // Frames with the keys held until `done` holds, at most `limit`; false when it never did.
  template <class Done>
  bool FramesUntil(Done done, int limit, std::initializer_list<int> keys = {}) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      Frame(keys);
    }
    return done();
  }
  // Presses confirm at the person in front, then runs the talk's pages with fresh presses
  // until the talk window has gone, at most `limit` frames.
  bool TalkThrough(int limit = 600);
  // The yes/no question's answer: 1 moves the cursor to the lower row (yes) before confirm.
  bool AnswerQuestion(int answer, int limit = 600);

  Game& game() { return *shell_->game(); }
  MapSceneEntity& world() { return *game().mapScene; }
  SceneState& scene() { return world().scene; }
  MenuState& menu() { return world().menu; }
  MessageState& message() { return world().message; }
  ObjectEntry& object(int n) { return world().objects[n]; }
  CharacterRecord& character(int id) { return world().characters[id]; }

  tesvi_test::TempDir dir_;
  platform::HeadlessHost* host_ = nullptr;
  std::unique_ptr<platform::Host> previousHost_;
  std::unique_ptr<Shell> shell_;
  std::filesystem::path previousDir_;
};

}  // namespace story_test
