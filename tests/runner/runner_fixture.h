// Runs tesvi_run on a copy of the game folder and reads back what it wrote.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/runner/json_value.h"
#include "tests/support/temp_dir.h"

namespace runner_test {

// Runs the runner through the shell and turns what it wrote into values a test can check. SetUp
// copies the game folder into a temporary one; Run writes the script, builds the command line,
// waits for the process and fills a RunResult from its exit status, error text, state file and
// trace. A test that changes game files must do so before it calls Run.
struct RunResult {
  int exitCode = -1;
  std::string errors;  // the runner's standard error
  Json state;
  std::vector<Json> trace;

  // Entry n of the trace is taken as frame n; past the end, at() throws.
  const Json& At(size_t frame) const { return trace.at(frame); }
};

// A file that is missing or cannot be opened reads as empty text; Run relies on this when the
// runner wrote no state or trace.
inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

inline void WriteFile(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

class RunnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::copy(TESVI_GAME_DIR, game(), std::filesystem::copy_options::recursive);
  }

  std::filesystem::path game() const { return dir_.path() / "game"; }
  std::filesystem::path data() const { return game() / "data"; }
  std::filesystem::path file(const std::string& name) const { return dir_.path() / name; }

  // The script's text is written beside the game folder; extra arguments follow it.
  RunResult Run(const std::string& script, const std::vector<std::string>& args = {}) {
    std::string command = commandPrefix_ + std::string(TESVI_RUNNER) + " " + game().string();
    if (!script.empty()) {
      WriteFile(file("script.txt"), script);
      command += " --script " + file("script.txt").string();
    }
    command += " --state " + file("state.json").string() + " --trace " + file("trace.jsonl").string();
    // The shell splits the line, so one argument may hold an option and its value, as "--frames 3"
    // does.
    for (const std::string& arg : args) command += " " + arg;
    // A test may call Run twice; without this, a run that writes nothing would be read with the
    // results of the one before.
    std::filesystem::remove(file("state.json"));
    std::filesystem::remove(file("trace.jsonl"));
    command += " 2>" + file("errors.txt").string();
    const int status = std::system(command.c_str());
    RunResult result;
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.errors = ReadFile(file("errors.txt"));
    const std::string state = ReadFile(file("state.json"));
    if (!state.empty()) result.state = Json::Parse(state);
    std::istringstream lines(ReadFile(file("trace.jsonl")));
    for (std::string line; std::getline(lines, line);) {
      if (!line.empty()) result.trace.push_back(Json::Parse(line));
    }
    return result;
  }

  tesvi_test::TempDir dir_;
  // Put before the runner's command (e.g. "timeout 60 " where a fault would hang it).
  std::string commandPrefix_;
};

}  // namespace runner_test
