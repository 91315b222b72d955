// The runner's command line:
//   tesvi_run GAME_DIR [--seed N] [--script FILE] [--frames N] [--state FILE]
//             [--trace FILE] [--shot FILE] [--start-field]
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct RunOptions {
  std::string gameDir;
  uint32_t seed = 1;
  std::string scriptPath;
  std::optional<int64_t> frames;
  std::string statePath;
  std::string tracePath;
  std::string shotPath;
  bool startField = false;
};

// False with a one-line reason for a bad argument.
bool ParseRunOptions(const std::vector<std::string>& args, RunOptions& options, std::string& error);
