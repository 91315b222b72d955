#include "platform/sdl/instance_lock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/temp_dir.h"

namespace {

// Locks live in a folder of the test's own, never beside a game the player runs.
class InstanceLockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* old = std::getenv("XDG_RUNTIME_DIR");
    if (old != nullptr) oldRuntime_ = old;
    hadRuntime_ = old != nullptr;
    setenv("XDG_RUNTIME_DIR", dir_.path().c_str(), 1);
  }
  void TearDown() override {
    if (hadRuntime_) {
      setenv("XDG_RUNTIME_DIR", oldRuntime_.c_str(), 1);
    } else {
      unsetenv("XDG_RUNTIME_DIR");
    }
  }

  tesvi_test::TempDir dir_;
  std::string oldRuntime_;
  bool hadRuntime_ = false;
};

TEST_F(InstanceLockTest, OneHolderAtATime) {
  platform::FileLock first;
  platform::FileLock second;
  EXPECT_FALSE(platform::FileLock::IsHeldElsewhere("Tesvi"));
  ASSERT_TRUE(first.Acquire("Tesvi"));
  EXPECT_TRUE(platform::FileLock::IsHeldElsewhere("Tesvi"));
  EXPECT_FALSE(second.Acquire("Tesvi"));
  EXPECT_FALSE(second.held());
  EXPECT_TRUE(second.Acquire("Other"));  // names are separate locks
  first.Release();
  EXPECT_FALSE(platform::FileLock::IsHeldElsewhere("Tesvi"));
  EXPECT_TRUE(second.Acquire("Tesvi"));
}

TEST_F(InstanceLockTest, LockDiesWithItsProcess) {
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    platform::FileLock lock;
    const char result = lock.Acquire("Tesvi") ? 'y' : 'n';
    if (write(ready[1], &result, 1) != 1) _exit(2);
    pause();  // held until killed
    _exit(0);
  }
  char result = 0;
  ASSERT_EQ(read(ready[0], &result, 1), 1);
  ASSERT_EQ(result, 'y');
  platform::FileLock mine;
  EXPECT_TRUE(platform::FileLock::IsHeldElsewhere("Tesvi"));
  EXPECT_FALSE(mine.Acquire("Tesvi"));

  kill(child, SIGKILL);  // a crash: no clean-up runs
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_FALSE(platform::FileLock::IsHeldElsewhere("Tesvi"));
  EXPECT_TRUE(mine.Acquire("Tesvi"));
  close(ready[0]);
  close(ready[1]);
}

}  // namespace
