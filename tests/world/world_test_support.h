// Small fixtures for the world tests: a temp folder, file writers and a headless host.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/headless/headless_host.h"
#include "platform/path.h"
#include "platform/platform.h"

namespace world_test {

// A fresh folder under the system's temp folder, removed at the end of the test.
class TempDir {
 public:
  TempDir() {
    std::random_device seed;
    path_ = std::filesystem::temp_directory_path() /
            ("tesvi_world_" + std::to_string(seed()) + "_" + std::to_string(seed()));
    std::filesystem::create_directories(path_);
  }
  ~TempDir() {
    std::error_code ignored;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // The folder as a game path with a trailing separator.
  std::u16string GamePath() const { return platform::FromUtf8(path_.string() + "/"); }
  std::u16string GamePath(const std::string& relative) const {
    return platform::FromUtf8((path_ / relative).string());
  }
  void Write(const std::string& relative, const std::vector<uint8_t>& bytes) const {
    const std::filesystem::path file = path_ / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
  }
  std::vector<uint8_t> Read(const std::string& relative) const {
    std::ifstream in(path_ / relative, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
  }

 private:
  std::filesystem::path path_;
};

// UTF-16 little-endian bytes of the text, after a byte-order mark when asked.
inline std::vector<uint8_t> Utf16(std::u16string_view text, bool withBom = true) {
  std::vector<uint8_t> bytes;
  if (withBom) {
    bytes.push_back(0xFF);
    bytes.push_back(0xFE);
  }
  for (char16_t ch : text) {
    bytes.push_back(static_cast<uint8_t>(ch & 0xFF));
    bytes.push_back(static_cast<uint8_t>(ch >> 8));
  }
  return bytes;
}

// Installs a headless host for the test and gives access to its message boxes.
class HeadlessHostFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    auto host = std::make_unique<platform::HeadlessHost>();
    host_ = host.get();
    previous_ = platform::Install(std::move(host));
  }
  void TearDown() override { platform::Install(std::move(previous_)); }

  platform::HeadlessHost& host() { return *host_; }
  const std::vector<platform::HeadlessHost::RecordedMessageBox>& boxes() {
    return host_->messageBoxes();
  }

 private:
  platform::HeadlessHost* host_ = nullptr;
  std::unique_ptr<platform::Host> previous_;
};

}  // namespace world_test
