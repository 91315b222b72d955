// A fresh folder under the system's temp folder for one test, removed with everything in
// it at the end, with helpers for the small files the tests make.
#pragma once

#include <stdlib.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "platform/path.h"

namespace tesvi_test {

class TempDir {
 public:
  TempDir() {
    // mkdtemp gives a name no other test process is using, however many run at once.
    std::string pattern = (std::filesystem::temp_directory_path() / "tesvi-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::filesystem::filesystem_error(
        "cannot make a test folder", pattern, std::error_code(errno, std::generic_category()));
    path_ = pattern;
  }
  ~TempDir() {
    std::error_code ignored;
    // A test may have taken away the write permission to make writes fail.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // The folder as the game names it, with a trailing separator.
  std::u16string GamePath() const { return platform::FromUtf8(path_.string() + "/"); }
  std::u16string GamePath(const std::string& relative) const {
    return platform::FromUtf8((path_ / relative).string());
  }

  // Writes the file whole, making the folders on its way.
  void Write(const std::string& relative, const std::vector<uint8_t>& bytes) const {
    const std::filesystem::path file = path_ / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
  }
  std::vector<uint8_t> Read(const std::string& relative) const {
    std::ifstream in(path_ / relative, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  bool Exists(const std::string& relative) const {
    return std::filesystem::exists(path_ / relative);
  }

 private:
  std::filesystem::path path_;
};

}  // namespace tesvi_test
