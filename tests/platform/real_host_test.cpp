// The real back end on SDL's dummy video driver: no display needed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/path.h"
#include "platform/platform.h"
#include "tests/support/temp_dir.h"

namespace {

// Each test starts from the dummy driver and a private lock folder; a test that needs other
// conditions changes the environment itself before it creates its host.
class RealHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);  // a window with no drawing device
    setenv("TESVI_NO_DIALOGS", "1", 1);
    // The instance locks live in a folder of the test's own.
    setenv("XDG_RUNTIME_DIR", dir_.path().c_str(), 1);
  }

  static platform::WindowDesc Desc() {
    platform::WindowDesc desc;
    desc.className = u"Ruvo";
    desc.title = u"Tesvi";
    return desc;
  }

  // Built together with the fixture object, so its path exists by the time SetUp reads it.
  tesvi_test::TempDir dir_;
};

// Two hosts in one process stand for two running copies of the program. The lock belongs to the
// host, not to its window, so neither creating nor destroying the window may free it.
TEST_F(RealHostTest, SecondInstanceIsRefusedWhileTheFirstHoldsTheLock) {
  std::unique_ptr<platform::Host> first = platform::CreateRealHost();
  std::unique_ptr<platform::Host> second = platform::CreateRealHost();
  ASSERT_TRUE(first->AcquireInstanceLock(u"Tesvi"));
  EXPECT_FALSE(second->AcquireInstanceLock(u"Tesvi"));  // the first is still starting
  // The window checks run only where the dummy driver gives a window; the lock checks around them
  // hold either way.
  if (first->CreateMainWindow(Desc())) {
    EXPECT_FALSE(second->AcquireInstanceLock(u"Tesvi"));
    first->DestroyMainWindow();
  }
  EXPECT_FALSE(second->AcquireInstanceLock(u"Tesvi"));  // its window gone, it still runs
  // Destroying the host is what gives up the lock.
  first.reset();
  EXPECT_TRUE(second->AcquireInstanceLock(u"Tesvi"));
}

// Without a display SDL would draw into nothing: no window, and a line saying why.
TEST_F(RealHostTest, NoDisplayMeansNoWindow) {
  if (std::filesystem::exists("/dev/dri")) GTEST_SKIP() << "a console display may serve here";
  // SetUp has just chosen the dummy driver, so that choice must go too, or SDL would still have a
  // driver to open a window with.
  for (const char* name : {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY"}) unsetenv(name);
  std::unique_ptr<platform::Host> host = platform::CreateRealHost();
  testing::internal::CaptureStderr();
  EXPECT_FALSE(host->CreateMainWindow(Desc()));
  const std::string errors = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(host->HasWindow());
  EXPECT_FALSE(errors.empty());
}

TEST_F(RealHostTest, WindowMessagesComeInOrderAndDestroyIsAnnounced) {
  std::unique_ptr<platform::Host> host = platform::CreateRealHost();
  if (!host->CreateMainWindow(Desc())) GTEST_SKIP() << "SDL's dummy video driver is not available";
  // The queue is emptied first, so that the command posted below is the first message read.
  host->PeekMessage();  // the window's own start-up events
  platform::Message ignored;
  while (host->TakeMessage(ignored)) {
  }
  host->PostMessage({platform::MessageKind::kCommand, 40});
  host->DestroyMainWindow();
  // A second kDestroy from this call would show up in the last TakeMessage, which must find the
  // queue empty.
  host->DestroyMainWindow();  // once gone, nothing more happens
  ASSERT_TRUE(host->PeekMessage());
  platform::Message message;
  ASSERT_TRUE(host->TakeMessage(message));
  EXPECT_EQ(message.kind, platform::MessageKind::kCommand);
  EXPECT_EQ(message.param, 40);
  ASSERT_TRUE(host->TakeMessage(message));
  EXPECT_EQ(message.kind, platform::MessageKind::kDestroy);
  EXPECT_FALSE(host->TakeMessage(message));
}

TEST_F(RealHostTest, NoKeysNoPadAndClocksThatMove) {
  std::unique_ptr<platform::Host> host = platform::CreateRealHost();
  for (int vk = 0; vk < 256; ++vk) EXPECT_FALSE(host->KeyDownOrPressed(vk));
  EXPECT_FALSE(host->KeyDownOrPressed(-1));
  EXPECT_FALSE(host->KeyDownOrPressed(1000));
  platform::PadState pad;
  // The range runs one past 0 to 3 on both sides, so bad indexes must answer like an empty slot.
  for (int i = -1; i <= 4; ++i) EXPECT_EQ(host->GetPadState(i, pad), platform::kPadNotConnected);
  EXPECT_GT(host->PerfFrequency(), 0u);
  const uint32_t start = host->TimeMs();
  host->SleepMs(20);
  // Unsigned subtraction gives the right time passed even if the counter wraps to 0 in between.
  EXPECT_GE(host->TimeMs() - start, 20u);
}

TEST_F(RealHostTest, SleepUntilEndsInTheMillisecondBeforeItsDeadline) {
  std::unique_ptr<platform::Host> host = platform::CreateRealHost();
  const uint32_t start = host->TimeMs();
  host->SleepUntilMs(start + 20);
  // The wait may end within the last millisecond: with start 1000 and deadline 1020, waking at
  // 1019 is accepted.
  EXPECT_GE(host->TimeMs() - start, 19u);
  // A deadline that has passed, or one seen as in the past modulo 2^32, returns at once.
  const uint32_t now = host->TimeMs();
  host->SleepUntilMs(now - 5);
  // As a signed 32-bit difference this is -2147483647, so it counts as past; taken as a future
  // time it would sleep for over 24 days.
  host->SleepUntilMs(now + 0x80000001u);
  EXPECT_LT(host->TimeMs() - now, 1000u);
}

TEST_F(RealHostTest, ExecutableDirIsTheFolderOfThisProgram) {
  std::unique_ptr<platform::Host> host = platform::CreateRealHost();
  const std::u16string dir = host->ExecutableDir();
  ASSERT_FALSE(dir.empty());
  EXPECT_EQ(dir.back(), u'/');
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
  EXPECT_EQ(platform::NativePath(dir), self.parent_path().string() + "/");

  const std::filesystem::path before = std::filesystem::current_path();
  EXPECT_TRUE(host->ChangeDirectory(platform::FromUtf8(dir_.path().string() + "/")));
  EXPECT_EQ(std::filesystem::current_path(), dir_.path());
  // The working directory is shared by the whole process, so it is put back before other tests
  // run.
  std::filesystem::current_path(before);
  EXPECT_FALSE(host->ChangeDirectory(u"/no/such/folder/"));
}

}  // namespace
