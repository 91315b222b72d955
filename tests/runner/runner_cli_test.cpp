// The runner's command line, its script format and the state it writes.
#include <sys/stat.h>

#include <functional>

#include "tests/runner/runner_fixture.h"
#include "tools/runner/frame_script.h"

namespace runner_test {
namespace {

// Starts the runner as a process and checks its exit code, standard error, state and trace. Two
// parameterised suites cover refusals: one passes bad options and script texts, the other paths of
// bad script files, and both expect exit code 2, one line of error and no state. The plain tests
// cover runs that start or fail inside the game. Each test works on its own copy of the game
// folder, so it may delete files there before it calls Run.
struct BadRun {
  const char* name;
  const char* script;  // empty: no script
  const char* args;
  const char* reason;  // a part of the one-line message
};

class RunnerRefusesTest : public RunnerTest, public ::testing::WithParamInterface<BadRun> {};

TEST_P(RunnerRefusesTest, EndsWithTwoAndSaysWhy) {
  const BadRun& bad = GetParam();
  // An empty script makes Run leave out --script, and empty args add only a space to the command,
  // so one body serves both kinds of case.
  const RunResult run = Run(bad.script, {bad.args});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.errors.find(bad.reason), std::string::npos) << run.errors;
  EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1) << run.errors;
  EXPECT_EQ(run.state.kind(), Json::Kind::kNull);  // nothing ran
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, RunnerRefusesTest,
    ::testing::Values(BadRun{"UnknownOption", "", "--fast", "unknown option --fast"},
                      BadRun{"FramesNotANumber", "", "--frames ten", "--frames"},
                      BadRun{"NegativeFrames", "", "--frames -1", "--frames"},
                      BadRun{"SeedNotANumber", "", "--seed x", "--seed"},
                      BadRun{"TroopOutsideTheTable", "", "--start-battle 200", "--start-battle"},
                      BadRun{"MissingValue", "", "--shot", "--shot needs a value"},
                      BadRun{"UnknownKey", "0 -\n4 up jump\n", "", "line 2: unknown key 'jump'"},
                      BadRun{"FramesOutOfOrder", "5 up\n# a comment\n3 down\n", "", "line 3:"},
                      BadRun{"NotAFrame", "x up\n", "", "line 1:"},
                      BadRun{"NoKeys", "0 -\n7\n", "", "line 2:"},
                      BadRun{"NoneMixedWithKeys", "0 - up\n", "", "line 1:"},
                      // A last frame whose run length (frame + 1) is past int64.
                      BadRun{"FrameAtTheEndOfInt64", "0 -\n9223372036854775807 up\n", "", "line 2: frame"},
                      BadRun{"StartFarLeftOfTheMap", "", "--start-field --start-map 901:-2147483648:2736",
                             "--start-map needs X and Y"},
                      BadRun{"StartFarBelowTheMap", "", "--start-field --start-map 901:2208:2147483647",
                             "--start-map needs X and Y"}),
    [](const auto& param) { return std::string(param.param.name); });

// Script files that are no text to read: each is refused at once, not read or waited for
// for ever.
struct BadScriptFile {
  const char* name;
  // Called in the test's body, so that a file it makes lands in that test's own temporary folder.
  std::function<std::string(const std::filesystem::path& dir)> make;  // gives the path
  const char* reason;
};

class RunnerRefusesTheScriptFileTest : public RunnerTest, public ::testing::WithParamInterface<BadScriptFile> {};

TEST_P(RunnerRefusesTheScriptFileTest, EndsWithTwoAndSaysWhy) {
  const BadScriptFile& bad = GetParam();
  // If the runner hangs on the file, timeout ends it after 60 seconds with a code other than 2,
  // and the test fails instead of blocking the suite.
  commandPrefix_ = "timeout 60 ";
  // The path goes in as an argument because Run would write a script text to a regular file of its
  // own.
  const RunResult run = Run("", {"--script " + bad.make(file(""))});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.errors.find(bad.reason), std::string::npos) << run.errors;
  EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1) << run.errors;
  EXPECT_EQ(run.state.kind(), Json::Kind::kNull);
}

INSTANTIATE_TEST_SUITE_P(
    Files, RunnerRefusesTheScriptFileTest,
    ::testing::Values(BadScriptFile{"EndlessDevice", [](const auto&) { return std::string("/dev/zero"); },
                                    "is not a regular file"},
                      BadScriptFile{"FifoNobodyWrites",
                                    [](const std::filesystem::path& dir) {
                                      const std::string path = (dir / "keys.fifo").string();
                                      // A plain open of a fifo for reading blocks until someone
                                      // opens it for writing, and nobody does here.
                                      EXPECT_EQ(mkfifo(path.c_str(), 0600), 0);
                                      return path;
                                    },
                                    "is not a regular file"},
                      BadScriptFile{"LargerThanAnyScript",
                                    [](const std::filesystem::path& dir) {
                                      const std::filesystem::path path = dir / "huge.txt";
                                      std::ofstream out(path, std::ios::binary);
                                      const std::string line(1 << 20, '#');
                                      // The shift binds tighter than <=, so this writes one 1 MiB
                                      // line more than the whole MiB in the limit: a limit of 4
                                      // MiB would give i from 0 to 4, five lines.
                                      for (int64_t i = 0; i <= kMaxScriptBytes >> 20; ++i) out << line;
                                      return path.string();
                                    },
                                    "is larger than"},
                      BadScriptFile{"Missing", [](const std::filesystem::path& dir) { return (dir / "none.txt").string(); },
                                    "cannot read the script"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(RunnerTest, AScriptJustUnderTheLimitIsPlayed) {
  // Comments fill it; its keys still count.
  std::string script = "0 -\n2 up\n";
  // The one byte kept back is for the newline below, which brings the size to the limit exactly.
  script.append(static_cast<size_t>(kMaxScriptBytes) - script.size() - 1, '#');
  script += '\n';
  ASSERT_EQ(static_cast<int64_t>(script.size()), kMaxScriptBytes);
  const RunResult run = Run(script);
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  // The script's last key line is for frame 2 and no --frames is given, so frames 0 to 2 run;
  // without a script there would be one trace line.
  EXPECT_EQ(run.trace.size(), 3u);
}

TEST_F(RunnerTest, StateHoldsEveryKeyOfTheInterface) {
  const RunResult run = Run("", {"--start-field", "--frames 3"});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  const Json& s = run.state;
  for (const char* key : {"frame", "gameState", "map", "player", "playerControl", "gold", "party", "inventory",
                          "flags", "bgm", "fadeAlpha", "encounter", "messages"}) {
    EXPECT_TRUE(s.Has(key)) << key;
  }
  // Frames count from 0, so a run of 3 ends on frame 2.
  EXPECT_EQ(s["frame"].Int(), 2);
  EXPECT_EQ(s["gameState"].Int(), 4);
  EXPECT_EQ(s["map"].Int(), 901);
  EXPECT_EQ(s["player"]["x"].Int(), 2208);
  EXPECT_EQ(s["player"]["y"].Int(), 2736);
  EXPECT_EQ(s["gold"].Int(), 1000);
  ASSERT_EQ(s["party"].size(), 5u);
  const int ids[] = {40, 41, 42, 44, 43};
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(s["party"][i]["id"].Int(), ids[i]);
    // All five members are listed with their hit points, but only the first three are present at
    // the start.
    EXPECT_EQ(s["party"][i]["present"].Bool(), i < 3) << i;
    EXPECT_GT(s["party"][i]["maxHp"].Int(), 0);
  }
  EXPECT_TRUE(s["encounter"].Has("armed"));
  EXPECT_TRUE(s["encounter"].Has("stepsLeft"));
  EXPECT_EQ(s["messages"].size(), 0u);
  // One trace line per frame, the same object as the state.
  ASSERT_EQ(run.trace.size(), 3u);
  EXPECT_EQ(run.trace[2]["frame"].Int(), 2);
  EXPECT_EQ(run.trace[0]["frame"].Int(), 0);
}

TEST_F(RunnerTest, FramesDefaultToTheScriptsLastFramePlusOne) {
  EXPECT_EQ(Run("0 -\n9 up\n").trace.size(), 10u);
  EXPECT_EQ(Run("").trace.size(), 1u);
}

TEST_F(RunnerTest, TheRunWritesTheGameFolderAsTheGameDoes) {
  // Removed first, so that the file measured below comes from the run and not from the copied
  // folder.
  std::filesystem::remove(game() / "Game.ini");
  ASSERT_EQ(Run("", {"--frames 2"}).exitCode, 0);
  EXPECT_EQ(std::filesystem::file_size(game() / "Game.ini"), 40u);
}

TEST_F(RunnerTest, EscEndsTheRunThroughTheGame) {
  const RunResult run = Run("0 -\n3 esc\n", {"--frames 50"});
  EXPECT_EQ(run.exitCode, 0);
  // Exit code 0 would also fit a run that ignored esc; a trace far shorter than the 50 frames
  // asked for shows that the key ended it.
  EXPECT_LT(run.trace.size(), 10u);
}

TEST_F(RunnerTest, AFailedStartEndsWithTheGamesOwnCode) {
  // The command line itself is valid here, so the failure comes from the game's start and gives 1,
  // not the 2 of a refused argument.
  std::filesystem::remove(game() / "dir.txt");
  const RunResult run = Run("", {"--frames 5"});
  EXPECT_EQ(run.exitCode, 1);  // the game's status of a failed start
  EXPECT_TRUE(run.trace.empty());
  EXPECT_NE(run.errors.find("dir.txt"), std::string::npos);
}

TEST_F(RunnerTest, MessageBoxesAreCollectedAndNeverBlock) {
  // Map 901 without its map file: the new game stays on the title, with one message.
  std::filesystem::remove(data() / "map" / "m901.dat");
  const RunResult run = Run("", {"--start-field", "--frames 30"});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  // Still the title's state; a field that had started would give 4, as in
  // StateHoldsEveryKeyOfTheInterface.
  EXPECT_EQ(run.state["gameState"].Int(), 1);
  ASSERT_EQ(run.state["messages"].size(), 1u);
  EXPECT_NE(run.state["messages"][0].Str().find("m901.dat"), std::string::npos);
}

}  // namespace
}  // namespace runner_test
