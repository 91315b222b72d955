#include "platform/sdl/instance_lock.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "tests/support/temp_dir.h"

namespace {

using Result = platform::FileLock::Result;

// Locks live in folders of the test's own, never beside a game the player runs.
class InstanceLockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* old = std::getenv("XDG_RUNTIME_DIR");
    if (old != nullptr) oldRuntime_ = old;
    hadRuntime_ = old != nullptr;
    setenv("XDG_RUNTIME_DIR", runtime_.path().c_str(), 1);
  }
  void TearDown() override {
    if (hadRuntime_) {
      setenv("XDG_RUNTIME_DIR", oldRuntime_.c_str(), 1);
    } else {
      unsetenv("XDG_RUNTIME_DIR");
    }
  }
  std::string RuntimeFile() const {
    return (runtime_.path() / ("Tesvi-" + std::to_string(getuid()) + ".lock")).string();
  }
  std::string GameFolder() const { return game_.path().string(); }
  std::string GameFolderFile() const { return (game_.path() / ".Tesvi.lock").string(); }

  tesvi_test::TempDir runtime_;
  tesvi_test::TempDir game_;
  std::string oldRuntime_;
  bool hadRuntime_ = false;
};

TEST_F(InstanceLockTest, OneHolderAtATime) {
  platform::FileLock first;
  platform::FileLock second;
  ASSERT_EQ(first.Acquire("Tesvi", GameFolder()), Result::kAcquired);
  EXPECT_EQ(first.path(), GameFolderFile());
  EXPECT_EQ(second.Acquire("Tesvi", GameFolder()), Result::kHeld);
  EXPECT_FALSE(second.held());
  EXPECT_EQ(second.Acquire("Other", GameFolder()), Result::kAcquired);  // names are separate locks
  first.Release();
  EXPECT_EQ(second.Acquire("Tesvi", GameFolder()), Result::kAcquired);
}

// Two starts of one game folder are one game, whatever runtime folder each was given; two
// folders are two games.
TEST_F(InstanceLockTest, TheLockBelongsToTheGameFolder) {
  platform::FileLock first, second, elsewhere;
  ASSERT_EQ(first.Acquire("Tesvi", GameFolder()), Result::kAcquired);
  tesvi_test::TempDir otherRuntime;
  setenv("XDG_RUNTIME_DIR", otherRuntime.path().c_str(), 1);
  EXPECT_EQ(second.Acquire("Tesvi", GameFolder()), Result::kHeld);
  unsetenv("XDG_RUNTIME_DIR");
  EXPECT_EQ(second.Acquire("Tesvi", GameFolder() + "/"), Result::kHeld);
  tesvi_test::TempDir otherGame;
  EXPECT_EQ(elsewhere.Acquire("Tesvi", otherGame.path().string()), Result::kAcquired);
  EXPECT_TRUE(std::filesystem::is_empty(runtime_.path()));
}

TEST_F(InstanceLockTest, LockDiesWithItsProcess) {
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    platform::FileLock lock;
    const char result = lock.Acquire("Tesvi", GameFolder()) == Result::kAcquired ? 'y' : 'n';
    if (write(ready[1], &result, 1) != 1) _exit(2);
    pause();  // held until killed
    _exit(0);
  }
  char result = 0;
  ASSERT_EQ(read(ready[0], &result, 1), 1);
  ASSERT_EQ(result, 'y');
  platform::FileLock mine;
  EXPECT_EQ(mine.Acquire("Tesvi", GameFolder()), Result::kHeld);

  kill(child, SIGKILL);  // a crash: no clean-up runs
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_EQ(mine.Acquire("Tesvi", GameFolder()), Result::kAcquired);
  close(ready[0]);
  close(ready[1]);
}

// A game folder that cannot hold the lock (read-only, say), or a lock file there that must
// not be trusted, sends the lock into the runtime folder; a copy that cannot have that one
// either runs without.
TEST_F(InstanceLockTest, AGameFolderThatCannotHoldTheLockFallsBackToTheRuntimeFolder) {
  namespace fs = std::filesystem;
  struct Case {
    const char* name;
    // Spoils the game folder `dir` (whose lock file is `file`) and gives the folder to lock
    // in; empty when that cannot be done on this machine.
    std::function<std::string(const fs::path& dir, const std::string& file)> arrange;
  };
  const Case cases[] = {
      {"no game folder", [](const fs::path&, const std::string&) { return std::string("-"); }},
      {"game folder missing", [](const fs::path& dir, const std::string&) { return (dir / "gone").string(); }},
      {"game folder is a file",
       [](const fs::path& dir, const std::string&) {
         std::ofstream(dir / "file") << 'x';
         return (dir / "file").string();
       }},
      {"game folder not writable",
       [](const fs::path& dir, const std::string&) {
         fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
         return geteuid() != 0 ? dir.string() : std::string();  // root writes anyway
       }},
      {"lock path is a folder",
       [](const fs::path& dir, const std::string& file) {
         return fs::create_directory(file) ? dir.string() : std::string();
       }},
      {"lock path is a link",
       [](const fs::path& dir, const std::string& file) {
         std::ofstream(dir / "elsewhere") << 'x';
         return symlink((dir / "elsewhere").c_str(), file.c_str()) == 0 ? dir.string() : std::string();
       }},
      {"lock file of another user",
       [](const fs::path& dir, const std::string& file) {
         std::ofstream(file) << "";
         chmod(file.c_str(), 0666);
         return geteuid() == 0 && chown(file.c_str(), 65534, 65534) == 0 ? dir.string() : std::string();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tesvi_test::TempDir game;
    std::string folder = c.arrange(game.path(), (game.path() / ".Tesvi.lock").string());
    if (folder == "-") folder.clear();
    if (!folder.empty() || std::string_view(c.name) == "no game folder") {
      platform::FileLock first, second;
      EXPECT_EQ(first.Acquire("Tesvi", folder), Result::kAcquired);
      EXPECT_EQ(first.path(), RuntimeFile());
      EXPECT_EQ(second.Acquire("Tesvi", folder), Result::kHeld);  // still one copy at a time
      first.Release();
      setenv("XDG_RUNTIME_DIR", (runtime_.path() / "gone").c_str(), 1);
      EXPECT_EQ(second.Acquire("Tesvi", folder), Result::kUnavailable);  // no runtime folder either
      setenv("XDG_RUNTIME_DIR", runtime_.path().c_str(), 1);
    }
    fs::permissions(game.path(), fs::perms::owner_all);
  }
}

}  // namespace
