// Files by game path: only regular files are read (a named pipe as a data or settings file
// must not hang the game), writes go through a temporary file of their own, and the
// leftovers of a cut-short write are cleared.
#include "platform/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

#include "platform/font/font_files.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace std::chrono_literals;

class FileTest : public ::testing::Test {
 protected:
  tesvi_test::TempDir dir_;
};

TEST_F(FileTest, OnlyRegularFilesAreOpenedForReading) {
  dir_.Write("plain.png", {1, 2, 3});
  const std::filesystem::path fifo = dir_.path() / "Game.ini";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::filesystem::create_directory(dir_.path() / "folder.png");
  // Should a read block on the pipe, a writer opens it after 5 s so the test ends (and fails).
  std::atomic<bool> finished{false}, rescued{false};
  std::thread watchdog([&] {
    for (int i = 0; i < 50 && !finished; ++i) std::this_thread::sleep_for(100ms);
    if (finished) return;
    rescued = true;
    const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    if (fd >= 0) ::close(fd);
  });

  struct Case {
    const char* name;
    std::u16string path;
    bool opens;
  };
  const Case cases[] = {
      {"regular file", dir_.GamePath("plain.png"), true},
      {"named pipe", dir_.GamePath("Game.ini"), false},
      {"folder", dir_.GamePath("folder.png"), false},
      {"character device", u"/dev/zero", false},
      {"missing", dir_.GamePath("missing.png"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(platform::FileExists(c.path), c.opens);
    EXPECT_EQ(platform::File::OpenRead(c.path).IsOpen(), c.opens);
    std::vector<uint8_t> bytes;
    EXPECT_EQ(platform::ReadFileBytes(c.path, 1 << 20, bytes), c.opens);
    if (c.opens) {
      EXPECT_EQ(bytes, (std::vector<uint8_t>{1, 2, 3}));
    }
    std::FILE* stream = platform::OpenStdioRead(c.path);
    EXPECT_EQ(stream != nullptr, c.opens);
    if (stream != nullptr) {
      EXPECT_EQ(std::fgetc(stream), 1);
      std::fclose(stream);
    }
    if (!c.opens) {
      EXPECT_FALSE(platform::AddFontFile(c.path));
    }
  }
  finished = true;
  watchdog.join();
  EXPECT_FALSE(rescued) << "a read blocked on the named pipe";
}

TEST_F(FileTest, TwoWritersAtOnceEachWriteWholeFilesThroughTheirOwnTemporaryFiles) {
  const std::u16string target = dir_.GamePath("Game.ini");
  const std::vector<uint8_t> first(40, 0x11), second(40, 0x22);
  std::atomic<int> failures{0};
  auto writer = [&](const std::vector<uint8_t>& bytes) {
    for (int i = 0; i < 200; ++i) {
      if (!platform::WriteFileAtomic(target, bytes)) ++failures;
    }
  };
  std::thread a(writer, std::cref(first)), b(writer, std::cref(second));
  a.join();
  b.join();
  EXPECT_EQ(failures, 0);
  const std::vector<uint8_t> result = dir_.Read("Game.ini");
  EXPECT_TRUE(result == first || result == second);
  // Nothing but the file itself is left, and others may read it as before.
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) {
    names.push_back(entry.path().filename().string());
  }
  EXPECT_EQ(names, std::vector<std::string>{"Game.ini"});
  struct stat st {};
  ASSERT_EQ(::stat((dir_.path() / "Game.ini").c_str(), &st), 0);
  const mode_t mask = ::umask(0);
  ::umask(mask);
  EXPECT_EQ(st.st_mode & 0777, 0644u & ~mask);  // as any file the game makes
}

TEST_F(FileTest, LeftoverTemporaryFilesOfTheGamesOwnNamesAreRemoved) {
  struct Case {
    const char* name;
    bool removed;
  };
  const Case cases[] = {
      {"Game.ini.tmp", true},          {"Game.ini.tmpA1b2C3", true},
      {"Game.ini", false},             {"Game.ini.tmpA1b2C", false},
      {"Game.ini.tmp.keep", false},    {"Other.ini.tmpA1b2C3", false},
      {"dir.txt.tmpZZZZZZ", false},    {"xGame.ini.tmp", false},
  };
  for (const Case& c : cases) dir_.Write(c.name, {7});
  std::filesystem::create_directory(dir_.path() / "Game.ini.tmpFOLDER");
  platform::RemoveLeftoverTemporaryFiles(dir_.GamePath("Game.ini"));
  for (const Case& c : cases) EXPECT_EQ(dir_.Exists(c.name), !c.removed) << c.name;
  EXPECT_TRUE(dir_.Exists("Game.ini.tmpFOLDER"));  // only files go
}

}  // namespace
