// The targets whose game code reads a file by its path get the input through a file of the
// temporary folder, one per name and process, removed at exit. The folder is in memory where
// the machine has one: the game's writers sync every file they write, which on a disk would
// take most of the fuzzing time.
#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "platform/path.h"

// Name -> native path of the files made so far.
inline std::map<std::string, std::string>& FuzzFiles() {
  static auto* files = [] {
    auto* made = new std::map<std::string, std::string>();
    std::atexit([] {
      for (const auto& entry : FuzzFiles()) std::remove(entry.second.c_str());
    });
    return made;
  }();
  return *files;
}

// The game path of the temporary file `name` (say "Game.ini") of this process.
inline std::u16string FuzzFilePath(const std::string& name) {
  auto& files = FuzzFiles();
  auto found = files.find(name);
  if (found == files.end()) {
    const std::filesystem::path memory = "/dev/shm";
    const auto folder = std::filesystem::is_directory(memory) && access(memory.c_str(), W_OK) == 0
                            ? memory
                            : std::filesystem::temp_directory_path();
    const auto path = folder / ("tesvi_fuzz_" + std::to_string(getpid()) + "_" + name);
    found = files.emplace(name, path.string()).first;
  }
  return platform::FromUtf8(found->second);
}

// Writes the input into the temporary file `name`; its game path.
inline std::u16string WriteFuzzFile(const std::string& name, const uint8_t* data, size_t size) {
  const std::u16string path = FuzzFilePath(name);
  std::ofstream out(FuzzFiles().at(name), std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  return path;
}
