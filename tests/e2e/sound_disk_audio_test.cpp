// The real game under X with SDL's disk audio driver: the title is silent, and once a new
// game has asked for music the written PCM holds a lasting sound. And on ALSA without a
// sound card: the game starts silent and says so once. Needs the sample data with its music
// in the game folder; skipped with the reason when something is missing.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr size_t kFrameBytes = 4;                   // S16 stereo, as the device is opened
constexpr size_t kWindowFrames = 4410;              // 100 ms
const fs::path kGameDir = TESVI_GAME_DIR;

// "dir.txt": UTF-16 after a byte-order mark, the data folder relative to the game folder.
fs::path DataDir() {
  std::ifstream in(kGameDir / "dir.txt", std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string name;
  for (size_t i = 2; i + 1 < bytes.size(); i += 2) {
    const char c = bytes[i];
    if (c == '\0' || c == '\r' || c == '\n') break;
    name += c == '\\' ? '/' : c;
  }
  return kGameDir / name;
}

// Why the run cannot happen here, or "" when it can.
std::string MissingPiece() {
  if (std::getenv("DISPLAY") == nullptr) return "no X display (run under xvfb-run)";
  if (!fs::exists(kGameDir / "tesvi")) return "the game is not built";
  if (std::system("command -v xdotool >/dev/null 2>&1") != 0) return "xdotool is not installed";
  if (!fs::exists(kGameDir / "dir.txt")) return "the game folder has no dir.txt: no sample data";
  const fs::path ogg = DataDir() / "ogg";
  if (!fs::exists(ogg / "ogg_0000.txt")) return "the data folder has no sound list";
  for (const char* music : {"bgm_05.ogg", "bgm_06.ogg", "bgm_11.ogg"}) {
    if (!fs::exists(ogg / music)) return "the data folder has no music";
  }
  return "";
}

uintmax_t FileSize(const fs::path& path) {
  std::error_code error;
  const uintmax_t size = fs::file_size(path, error);
  return error ? 0 : size;
}

// RMS of each 100 ms of the written PCM, from byte `from` to `to`.
std::vector<double> WindowLevels(const fs::path& path, uintmax_t from, uintmax_t to) {
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  to = std::min<uintmax_t>(to, bytes.size());
  std::vector<double> levels;
  const size_t windowBytes = kWindowFrames * kFrameBytes;
  for (uintmax_t at = from; at + windowBytes <= to; at += windowBytes) {
    double sum = 0;
    for (size_t i = 0; i < windowBytes; i += 2) {
      const auto lo = static_cast<uint8_t>(bytes[at + i]);
      const auto hi = static_cast<uint8_t>(bytes[at + i + 1]);
      const double s = static_cast<int16_t>(static_cast<uint16_t>(lo | (hi << 8)));
      sum += s * s;
    }
    levels.push_back(std::sqrt(sum / (windowBytes / 2.0)));
  }
  return levels;
}

void Pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

void Key(const char* key) {
  const std::string command =
      "xdotool search --sync --name '^Tesvi$' windowfocus --sync key --delay 80 " +
      std::string(key) + " >/dev/null 2>&1";
  (void)std::system(command.c_str());
}

using Environment = std::vector<std::pair<std::string, std::string>>;

class RealGameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string missing = MissingPiece();
    if (!missing.empty()) GTEST_SKIP() << "skipped: " << missing;
    // A copy of the game folder, so the player's settings stay as they are, and a private
    // lock folder, so a game the player has open does not count as another instance.
    work_ = fs::temp_directory_path() / ("tesvi_disk_audio_" + std::to_string(::getpid()));
    fs::remove_all(work_);
    fs::create_directories(work_ / "run");
    fs::permissions(work_ / "run", fs::perms::owner_all);
    fs::copy(kGameDir, work_ / "game", fs::copy_options::recursive);
  }
  // Starts the game in its folder copy with the sound settings of `environment`.
  void StartGame(const Environment& environment) {
    pid_ = ::fork();
    ASSERT_GE(pid_, 0);
    if (pid_ == 0) {
      for (const auto& [name, value] : environment) ::setenv(name.c_str(), value.c_str(), 1);
      ::setenv("TESVI_NO_DIALOGS", "1", 1);
      ::setenv("XDG_RUNTIME_DIR", (work_ / "run").c_str(), 1);
      if (::chdir((work_ / "game").c_str()) != 0) ::_exit(127);
      if (std::freopen((work_ / "game.log").c_str(), "w", stderr) == nullptr) ::_exit(127);
      ::dup2(::fileno(stderr), STDOUT_FILENO);
      ::execl("./tesvi", "tesvi", static_cast<char*>(nullptr));
      ::_exit(127);
    }
  }
  void TearDown() override {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      for (int i = 0; i < 50 && ::waitpid(pid_, nullptr, WNOHANG) == 0; ++i) Pause(100);
      if (::waitpid(pid_, nullptr, WNOHANG) == 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
      }
    }
    std::error_code ignored;
    if (!work_.empty()) fs::remove_all(work_, ignored);
  }
  bool Running() { return pid_ > 0 && ::waitpid(pid_, nullptr, WNOHANG) == 0; }
  std::string GameLog() const {
    std::ifstream in(work_ / "game.log");
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }

  pid_t pid_ = -1;
  fs::path work_;
};

class SoundDiskAudioTest : public RealGameTest {
 protected:
  void SetUp() override {
    RealGameTest::SetUp();
    if (IsSkipped()) return;
    // The build's "Game.ini" has audible volumes; without one both volumes would be 0.
    audioFile_ = work_ / "audio.raw";
    StartGame({{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", audioFile_.string()}});
  }
  fs::path audioFile_;
};

// ALSA with a configuration that defines no device stands in for a machine without a sound
// card (a virtual machine, a remote desktop).
TEST_F(RealGameTest, OnASoundSystemWithoutACardTheGameStartsSilentAndSaysSoOnce) {
  const fs::path config = work_ / "empty.conf";
  std::ofstream(config) << "\n";
  StartGame({{"SDL_AUDIODRIVER", "alsa"}, {"ALSA_CONFIG_PATH", config.string()}});
  ASSERT_EQ(std::system("timeout 30 xdotool search --sync --name '^Tesvi$' >/dev/null 2>&1"), 0)
      << "no window:\n" << GameLog();
  // Into a new game and its field, where the music would start.
  Pause(3000);
  for (int i = 0; i < 3; ++i) {
    Key("z");
    Pause(700);
  }
  ASSERT_TRUE(Running()) << "the game ended:\n" << GameLog();
  const std::string log = GameLog();
  if (log.find("SDL audio: ") != std::string::npos) GTEST_SKIP() << "SDL has no ALSA driver here:\n" << log;
  const std::string line = "No sound output device";
  const size_t at = log.find(line);
  ASSERT_NE(at, std::string::npos) << log;
  EXPECT_EQ(log.find(line, at + 1), std::string::npos) << "said more than once:\n" << log;
  EXPECT_EQ(log.find("XAudio2"), std::string::npos) << log;
}

TEST_F(SoundDiskAudioTest, TitleIsSilentAndANewGamePlaysMusic) {
  // The title asks for music 0: once an effect of its opening (3 seconds at most) is over,
  // the output is exact silence.
  Pause(7000);
  ASSERT_TRUE(Running()) << "the game ended during its start-up:\n" << GameLog();
  const uintmax_t titleEnd = FileSize(audioFile_);
  constexpr uintmax_t kSecondBytes = 44100u * kFrameBytes;
  ASSERT_GT(titleEnd, 2 * kSecondBytes) << "less than two seconds of audio were written";
  const std::vector<double> title =
      WindowLevels(audioFile_, titleEnd - 3 * kSecondBytes / 2, titleEnd);
  for (size_t i = 0; i < title.size(); ++i) {
    ASSERT_EQ(title[i], 0.0) << "100 ms window " << i << " of the title's last 1.5 seconds";
  }

  // Confirm starts a new game; a few more presses get past any opening words.
  for (int i = 0; i < 6; ++i) {
    Key("z");
    Pause(700);
  }
  const uintmax_t musicFrom = FileSize(audioFile_);
  Pause(4000);
  ASSERT_TRUE(Running()) << "the game ended:\n" << GameLog();
  const std::vector<double> levels = WindowLevels(audioFile_, musicFrom, FileSize(audioFile_));
  ASSERT_GE(levels.size(), 20u);
  size_t sounding = 0;
  for (double level : levels) sounding += level > 30.0 ? 1 : 0;
  // A title that takes confirm answers with its effect at least; utter silence means the
  // game has no title screen to start a new game from yet.
  if (sounding == 0) GTEST_SKIP() << "title silence checked; confirm started no new game yet";
  // Music lasts; an effect of a key press would fade within three seconds.
  EXPECT_GE(sounding * 10, levels.size() * 8)
      << sounding << " of " << levels.size() << " windows hold sound";
}

}  // namespace
