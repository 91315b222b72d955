/*
 * Runs the real game without a window and lets a test drive it frame by frame. Set-up goes in a
 * fixed order: a private copy of the sample data, the current folder, the headless host, then the
 * shell, which runs until its textures are loaded before a new game fills the world. Entering a
 * map writes player, map and screen state straight into that world. The talk helpers are built on
 * single frames and read the window states to decide when to press.
 */
#include "tests/field/story_fixture.h"

#include <filesystem>
#include <vector>

#include "engine/random/random.h"
#include "engine/system.h"
#include "world/scenario/scenario_load.h"

namespace story_test {

void StoryTest::SetUp() {
  const std::filesystem::path gameDir = dir_.path() / "game";
  std::filesystem::copy(TESVI_GAME_DIR, gameDir, std::filesystem::copy_options::recursive);
  previousDir_ = std::filesystem::current_path();
  // The renderer opens its shader files from the current folder, as the game does.
  std::filesystem::current_path(gameDir);
  platform::HeadlessHost::ClearOtherInstances();
  auto host = std::make_unique<platform::HeadlessHost>();
  // The plain pointer is taken before Install receives ownership, because the tests still need the
  // host to hold keys and count message boxes.
  host_ = host.get();
  host_->SetExecutableDir(platform::FromUtf8(gameDir.string() + "/"));
  previousHost_ = platform::Install(std::move(host));
  shell_ = std::make_unique<Shell>();
  ASSERT_TRUE(shell_->Start());
  // A fixed seed makes each run draw the same random numbers.
  SeedRandomSource(1);
  // The start-up texture pass runs on the title.
  for (int i = 0; i < 1000 && world().scene.reloadPending != 0; ++i) ASSERT_TRUE(shell_->RunFrame());
  ASSERT_EQ(world().scene.reloadPending, 0);
  world().NewGame();
  ASSERT_TRUE(game().LoadCharacterStats());
}

void StoryTest::TearDown() {
  if (shell_ != nullptr) shell_->Shutdown();
  shell_.reset();
  platform::Install(std::move(previousHost_));
  platform::HeadlessHost::ClearOtherInstances();
  std::filesystem::current_path(previousDir_);
}

void StoryTest::Enter(int map, int x, int y, int facing) {
  SceneState& s = scene();
  ObjectEntry& player = object(0);
  player.worldX = x;
  player.worldY = y;
  player.facing = facing;
  player.dirX = player.dirY = 0;
  // A full cell of 48 is already walked, so the player starts at rest and not in the middle of a
  // step.
  player.stepProgress = 48;
  player.stepIndex = 65;
  player.accelerated = 0;
  s.currentMap = s.previousMap = map;
  s.objectReset = 1;
  s.areaSetupPending = 1;
  ASSERT_TRUE(LoadScenarioByNumber(game().records(), map));
  world().ClearMenuState();
  s.gameState = GS_FIELD;
  s.fadeAlpha = 0;
  s.fadeOut = s.fadeIn = 0;
  s.playerControl = 1;
  s.eventTimer = 0;
  s.encountersOn = 0;
  game().frame.events = {};
}

void StoryTest::EnterBelow(int map, int n) {
  // Object positions are known only once the map is loaded, so it is entered twice: first to read
  // them, then to place the player.
  Enter(map, 0, 0);
  const int x = object(n).worldX, y = object(n).worldY;
  Enter(map, x, y + 48, FACE_UP);
}

void StoryTest::Frame(std::initializer_list<int> keys) {
  std::vector<int> held(keys);
  host_->HoldKeys(held);
  ASSERT_TRUE(shell_->RunFrame());
}

void StoryTest::Frames(int n, std::initializer_list<int> keys) {
  for (int i = 0; i < n; ++i) Frame(keys);
}

bool StoryTest::TalkThrough(int limit) {
  // The area set-up and the first collision test find the person.
  Frames(2);
  for (int i = 0; i < limit; ++i) {
    if (menu().messageWindow != WIN_CLOSED) break;
    Frame({kZ});
  }
  if (menu().messageWindow == WIN_CLOSED) return false;
  // A fresh press for every page once it is typed.
  for (int i = 0; i < limit; ++i) {
    if (menu().messageWindow == WIN_CLOSED) {
      // The sequence sees the closed window in the next frame's events.
      Frame();
      return true;
    }
    // The last page of a question is left alone, since a press there would answer it. Such a talk
    // runs into the limit and returns false.
    if (message().textComplete == 1 && menu().messageWindow == WIN_ACTIVE &&
        (scene().choiceRequested == 0 || message().pagesLeft != 1)) {
      Frame({kZ});
      Frame();
    } else {
      Frame();
    }
  }
  return false;
}

bool StoryTest::AnswerQuestion(int answer, int limit) {
  Frames(2);
  for (int i = 0; i < limit && menu().messageWindow == WIN_CLOSED; ++i) Frame({kZ});
  for (int i = 0; i < limit; ++i) {
    if (menu().memberWindow == WIN_ACTIVE && message().pagesLeft == 1) break;
    if (message().textComplete == 1 && menu().messageWindow == WIN_ACTIVE && message().pagesLeft > 1) {
      Frame({kZ});
    }
    Frame();
  }
  if (menu().memberWindow != WIN_ACTIVE) return false;
  if (answer == 1) {
    Frame({kDown});
    Frame();
  }
  // Confirming on the wrong row would give the opposite answer, so the cursor is checked first.
  if (menu().memberCursor != answer) return false;
  Frame({kZ});
  return true;
}

}  // namespace story_test
