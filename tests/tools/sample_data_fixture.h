// The validator's fixture: the sample data folder's start-up tables read once with the game's
// own readers, and a map's files (cells, event pages, troops) read on asking.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/system.h"
#include "platform/headless/headless_host.h"
#include "platform/path.h"
#include "platform/platform.h"
#include "tests/tools/sample_data_files.h"
#include "world/load_file.h"
#include "world/map_scene_entity.h"

namespace sample_data {

// Little-endian: bytes 34 12 (hex) read as 0x1234. The caller makes sure that at + 1 lies inside
// b.
inline int U16At(const std::vector<uint8_t>& b, size_t at) { return b[at] | (b[at + 1] << 8); }
// Narrowing to 16 bits brings the sign back: FF FF gives -1, where U16At gives 65535.
inline int I16At(const std::vector<uint8_t>& b, size_t at) { return static_cast<int16_t>(static_cast<uint16_t>(U16At(b, at))); }
inline int I32At(const std::vector<uint8_t>& b, size_t at) {
  return static_cast<int32_t>(static_cast<uint32_t>(b[at]) | static_cast<uint32_t>(b[at + 1]) << 8 |
                              static_cast<uint32_t>(b[at + 2]) << 16 | static_cast<uint32_t>(b[at + 3]) << 24);
}

// One map's files in memory. The accessors check no bounds, so LoadMap must have filled the
// vectors first.
struct GameMapFiles {
  int width = 0, height = 0;
  std::vector<uint16_t> cells;             // 19 layers
  std::vector<std::vector<uint8_t>> pages;  // 8 page files
  std::vector<uint8_t> troops;
  // Layers follow one another, each stored row by row: on a map 3 wide and 2 high, layer 1 at (2,
  // 1) is index 6 + 3 + 2 = 11.
  uint16_t At(int layer, int x, int y) const {
    return cells[static_cast<size_t>(layer * width * height + y * width + x)];
  }
  // Each object owns 256 bytes of a page, so field 5 of object 2 is byte 517.
  int Page(int object, int field, int page = 0) const {
    return pages[static_cast<size_t>(page)][static_cast<size_t>(256 * object + field)];
  }
  // Layer 18 holds the object's number plus one, which leaves 0 for a cell without an object. The
  // first match in row order wins; x and y hold a position only when the result is true.
  bool Placed(int object, int& x, int& y) const {
    for (y = 0; y < height; ++y)
      for (x = 0; x < width; ++x)
        if (At(18, x, y) == object + 1) return true;
    return false;
  }
};

class SampleData : public ::testing::Test {
 protected:
  // Runs once for the suite. Without sample data it leaves the pointers null, and SetUp then skips
  // each test.
  static void SetUpTestSuite() {
    if (!fs::exists(kDataDir / "scn" / "talk0000.txt")) return;
    auto host = std::make_unique<platform::HeadlessHost>();
    host_ = host.get();
    // The replaced host is kept as a raw pointer, owned here until TearDownTestSuite hands it
    // back.
    previousHost_ = platform::Install(std::move(host)).release();
    system_ = new System();
    world_ = new MapSceneEntity();
    CLoadFile files(system_, world_);
    // The chain stops at the first reader that fails, and SetUp then fails every test.
    loaded_ = files.LoadItemRecords(GamePath(u"sys\\item0003.dat")) &&
              files.LoadMagicRecords(GamePath(u"sys\\magi0001.dat")) &&
              files.LoadTextBlocksItem(GamePath(u"sys\\item0001.txt")) &&
              files.LoadTextBlocksMagi(GamePath(u"sys\\magi0001.txt")) &&
              files.LoadSoundList(GamePath(u"ogg\\ogg_0000.txt")) &&
              files.LoadTextBlocksTalk(GamePath(u"scn\\talk0000.txt")) &&
              files.LoadTextureList(GamePath(u"grp\\grp_0003.txt")) &&
              files.LoadSceneTextureList1(GamePath(u"scn\\scn000_1.txt")) &&
              files.LoadSceneTextureList2(GamePath(u"scn\\scn000_2.txt")) &&
              files.LoadNameTable12Item(GamePath(u"sys\\item0000.txt")) &&
              files.LoadNameTable12Magi(GamePath(u"sys\\magi0000.txt")) &&
              files.LoadNameTable12Mons(GamePath(u"sys\\mons0000.txt")) &&
              files.LoadNameTable18(GamePath(u"sys\\sys_0000.txt")) &&
              files.LoadNameTable10(GamePath(u"sys\\name0003.txt"));
  }
  static void TearDownTestSuite() {
    delete world_;
    delete system_;
    world_ = nullptr;
    system_ = nullptr;
    // A null host_ means that nothing was installed, so there is no earlier host to put back.
    if (host_ != nullptr) platform::Install(std::unique_ptr<platform::Host>(previousHost_));
    host_ = nullptr;
  }
  void SetUp() override {
    if (!fs::exists(kDataDir / "scn" / "talk0000.txt")) GTEST_SKIP() << "no sample data in " << kDataDir;
    ASSERT_TRUE(loaded_) << "the game's readers failed on the start-up files";
  }

  static GameMapFiles LoadMap(int number) {
    // The map's list goes into the shared world_->scenarioList: entry 0 names the cells, 1 to 8
    // the pages, 9 the troops. The next call reads its own list there, while the returned copy
    // stays valid.
    GameMapFiles map;
    CLoadFile files(system_, world_);
    const std::u16string digits = platform::FromUtf8(std::to_string(number));
    EXPECT_TRUE(files.LoadFixedLines960(GamePath(u"scn\\scn" + digits + u"_0.txt"))) << number;
    const std::vector<uint8_t> mapFile = ReadAll(NativeFile(world_->scenarioList[0].Name()));
    EXPECT_GE(mapFile.size(), 20u) << number;
    if (mapFile.size() < 20) return map;
    map.width = I32At(mapFile, 8);
    map.height = I32At(mapFile, 12);
    // A 20 x 15 map has 19 * 300 = 5700 values, so its file is 20 + 11400 = 11420 bytes long.
    const size_t values = static_cast<size_t>(19 * map.width * map.height);
    EXPECT_EQ(mapFile.size(), 20 + 2 * values) << number;
    // EXPECT only records the failure, so this return keeps the loop from reading past the end.
    // Width and height are then set but cells and pages stay empty.
    if (mapFile.size() < 20 + 2 * values) return map;
    for (size_t i = 0; i < values; ++i) map.cells.push_back(static_cast<uint16_t>(U16At(mapFile, 20 + 2 * i)));
    for (int p = 0; p < 8; ++p) {
      std::vector<uint8_t> page = ReadAll(NativeFile(world_->scenarioList[1 + p].Name()));
      EXPECT_EQ(page.size(), 255u * 256u) << number << " page " << p;
      // A short page is filled with zeros, so Page can read objects 0 to 254 even after the size
      // check failed.
      page.resize(255 * 256, 0);
      map.pages.push_back(page);
    }
    map.troops = ReadAll(NativeFile(world_->scenarioList[9].Name()));
    EXPECT_EQ(map.troops.size(), 200u * 256u) << number;
    map.troops.resize(200 * 256, 0);
    return map;
  }

  static inline platform::HeadlessHost* host_ = nullptr;
  static inline platform::Host* previousHost_ = nullptr;
  static inline System* system_ = nullptr;
  static inline MapSceneEntity* world_ = nullptr;
  static inline bool loaded_ = false;
};

}  // namespace sample_data
