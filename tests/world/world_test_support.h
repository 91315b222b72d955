// Small fixtures for the world tests: a temp folder, file writers and a headless host.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/headless/headless_host.h"
#include "platform/path.h"
#include "platform/platform.h"
#include "tests/world/owned_game.h"
#include "world/settings/settings_files.h"
#include "tests/support/temp_dir.h"

namespace world_test {

using TempDir = tesvi_test::TempDir;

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

// A test with a headless host and a fresh Game whose data directory is an empty temp
// folder of its own (the test writes the files it needs into dir_).
class GameInTempDirTest : public HeadlessHostFixture {
 protected:
  void SetUp() override {
    HeadlessHostFixture::SetUp();
    game_ = MakeGame();
    SetBufferText(game_->system->dataDir, dir_.GamePath());
  }
  void TearDown() override {
    game_.reset();
    HeadlessHostFixture::TearDown();
  }
  MapSceneEntity& world() { return *game_->mapScene; }

  TempDir dir_;
  OwnedGame game_;
};

}  // namespace world_test
