// Loading a map's scenario: file names, the byte formats, placing the objects, and a
// damaged or missing file that keeps the map in force.
#include <filesystem>
#include <fstream>

#include "platform/path.h"
#include "tests/field/field_fixture.h"
#include "tests/support/temp_dir.h"
#include "world/load_file.h"
#include "world/scenario/scenario_files.h"
#include "world/scenario/scenario_load.h"

namespace field_test {
namespace {

// The second argument picks the list: 0 for the map's files, 1 for its textures. Short numbers are
// padded with zeros, as 7 becomes 007.
TEST(ScenarioListNameTest, ThreeDigitsOfTheMapNumber) {
  EXPECT_EQ(ScenarioListName(901, 0), u"scn\\scn901_0.txt");
  EXPECT_EQ(ScenarioListName(901, 1), u"scn\\scn901_1.txt");
  EXPECT_EQ(ScenarioListName(7, 0), u"scn\\scn007_0.txt");
  // The hundreds digit 12 is written as 0.
  EXPECT_EQ(ScenarioListName(1234, 0), u"scn\\scn034_0.txt");
  EXPECT_EQ(ScenarioListName(1234, 1), u"scn\\scn034_1.txt");
}

// Builds a 20-byte header, with the width at byte 8 and the height at byte 12, low byte first,
// followed by cellBytes zeros. The cell bytes are given apart from the size so that a test can
// make the two disagree. The cast to unsigned makes the shifts well defined for a negative size.
std::vector<uint8_t> MapFile(int32_t w, int32_t h, size_t cellBytes) {
  std::vector<uint8_t> bytes(20 + cellBytes, 0);
  for (int i = 0; i < 4; ++i) {
    bytes[8 + i] = static_cast<uint8_t>(static_cast<uint32_t>(w) >> (8 * i));
    bytes[12 + i] = static_cast<uint8_t>(static_cast<uint32_t>(h) >> (8 * i));
  }
  return bytes;
}

TEST(MapFileTest, LayersAreLayerMajorRowsOfCells) {
  // Each cell takes 38 bytes: 19 layers of one 16-bit value.
  std::vector<uint8_t> bytes = MapFile(3, 2, 38 * 3 * 2);
  // Layer 17, cell (2, 1): value number 17 x 6 + 1 x 3 + 2.
  const size_t at = 20 + 2 * (17 * 6 + 3 + 2);
  bytes[at] = 0x34;
  bytes[at + 1] = 0x12;
  MapCells cells;
  ASSERT_EQ(DecodeMapFile(bytes, cells), MapFileError::kNone);
  EXPECT_EQ(cells.Width(), 3);
  EXPECT_EQ(cells.Height(), 2);
  EXPECT_EQ(cells.At(17, 2, 1), 0x1234);
  EXPECT_EQ(cells.At(17, 1, 1), 0);
  // Column 3 of a map 3 wide would be value number 108, the first cell of layer 18, if the column
  // were not checked against the width.
  EXPECT_EQ(cells.At(17, 3, 1), kCellBlocked) << "outside the map every cell blocks";
}

TEST(MapFileTest, ASizeThatDoesNotFitTheFileIsRefusedAndChangesNothing) {
  MapCells cells;
  ASSERT_TRUE(cells.Allocate(4, 4));
  // The 7 shows whether a refused file touched the cells: a decoder that resized or cleared the
  // map before its checks would lose it.
  cells.Set(0, 1, 1, 7);
  struct Bad {
    int32_t w, h;
    size_t cellBytes;
    MapFileError error;
  };
  // The 5000 x 1 file has exactly the bytes its size calls for, so it is the side length that is
  // refused. 100000 x 100000 would need 380,000,000,000 bytes, more than 32 bits can count. The 10
  // x 10 file lacks only its last value, and is the one case reported as short rather than badly
  // sized.
  for (const Bad& bad : {Bad{0, 5, 0, MapFileError::kBadSize}, Bad{-3, 5, 100, MapFileError::kBadSize},
                         Bad{5000, 1, 38 * 5000, MapFileError::kBadSize},
                         Bad{100000, 100000, 64, MapFileError::kBadSize},
                         Bad{10, 10, 38 * 100 - 2, MapFileError::kShort}}) {
    EXPECT_EQ(DecodeMapFile(MapFile(bad.w, bad.h, bad.cellBytes), cells), bad.error) << bad.w << "x" << bad.h;
    EXPECT_EQ(cells.Width(), 4);
    EXPECT_EQ(cells.At(0, 1, 1), 7);
  }
}

TEST(EventPageTest, BytesThatNameNoSpriteOrFacingReadAsNone) {
  std::vector<uint8_t> record(256, 0);
  // Byte 0 is the sprite, byte 2 the facing code (5 reads as 50), byte 3 the mode, byte 7 the
  // animation kind and byte 8 the trigger.
  record = {5, 1, 5, 3, 1, 1, 1, 4, 2};
  ObjectPage page = DecodeEventPage(record);
  EXPECT_EQ(page.sprite, 5);
  EXPECT_EQ(page.noShadow, 1);
  EXPECT_EQ(page.npcFacing, 50);
  EXPECT_EQ(page.npcMode, 3);
  EXPECT_EQ(page.animKind, 4);
  EXPECT_EQ(page.trigger, 2);
  // A sprite byte of 192 becomes kNoSprite, while a facing code of 8 falls back to facing down, so
  // the page always has a facing that can be used.
  record[0] = 192;
  record[2] = 8;
  page = DecodeEventPage(record);
  EXPECT_EQ(page.sprite, kNoSprite);
  EXPECT_EQ(page.npcFacing, FACE_DOWN);
}

TEST(TroopFileTest, SignedValuesByGroupAndTheTextureBase) {
  std::vector<uint8_t> bytes(65536, 0);
  // Each troop has a record of 256 bytes, so troop 3 begins at byte 768. Slots inside a group are
  // 16-bit values, which puts slot 1 two bytes in.
  const size_t troop = 3 * 256;
  bytes[troop + 2] = 17;                              // slot 1's monster
  bytes[troop + 16] = 0xFF, bytes[troop + 17] = 0xFF;  // slot 0's texture -1
  bytes[troop + 80] = 2;                              // kind
  auto table = std::make_unique<TroopTable>();
  DecodeTroopFile(bytes, *table);
  // Texture numbers are counted from 296: the signed -1 gives 295, and the untouched 0 of slot 1
  // gives 296. Read as unsigned, FF FF would land far above.
  EXPECT_EQ(table->troops[3][1], 17);
  EXPECT_EQ(table->enemyTexture[3][0], 295);
  EXPECT_EQ(table->enemyTexture[3][1], 296);
  EXPECT_EQ(table->troopKind[3], 2);
}

class ScenarioLoadTest : public FieldTest {
 protected:
  // A copy of the sample data to damage.
  std::filesystem::path CopyData() {
    // The damage is done to a copy, since the sample data is shared with the other tests; the game
    // is then pointed at the copy.
    const std::filesystem::path copy = dir_.path() / "data";
    std::filesystem::copy(*world_test::FindSampleData(), copy, std::filesystem::copy_options::recursive);
    world_test::UseDataFolder(*game_, copy);
    return copy;
  }

  tesvi_test::TempDir dir_;
};

TEST_F(ScenarioLoadTest, PlacesTheMapsObjectsFromTheirLayer) {
  // The player's place is set before the load because the load must leave it alone. It is cell
  // (46, 57).
  object(0).worldX = 2208;
  object(0).worldY = 2736;
  object(0).facing = FACE_LEFT;
  ASSERT_TRUE(LoadScenarioByNumber(records(), 901));
  EXPECT_EQ(world().mapCells.Width(), 80);
  EXPECT_EQ(world().mapCells.Height(), 64);
  // The exits of the town's south edge and a person, where layer 18 names them.
  EXPECT_EQ(object(40).worldX, 44 * 48);
  EXPECT_EQ(object(40).worldY, 62 * 48);
  EXPECT_EQ(object(44).worldX, 48 * 48);
  EXPECT_EQ(object(4).worldY, 52 * 48);
  EXPECT_EQ(object(4).unplaced, 0);
  // Objects the layer does not name are held at (0, 0); the player keeps place and facing.
  EXPECT_EQ(object(20).unplaced, 1);
  EXPECT_EQ(object(20).worldX, 0);
  EXPECT_EQ(object(0).worldX, 2208);
  EXPECT_EQ(object(0).facing, FACE_LEFT);
  // People face as their last page says.
  EXPECT_EQ(object(4).facing, object(4).pages[7].npcFacing);
  // Screen positions come from the camera over the player.
  EXPECT_EQ(object(40).screenX, object(40).worldX - object(0).cameraX);
  // 295 is what a stored texture of -1 decodes to, so a value this high shows that the troop file
  // was read as well.
  EXPECT_EQ(scene().enemyTexture[0][0] >= 295, true);
}

TEST_F(ScenarioLoadTest, TheEarliestCellOfAnObjectWinsAndThePlayerIsNeverPlaced) {
  const std::filesystem::path data = CopyData();
  // Map 901 with object 4 named twice and the player's value 1 on a cell.
  const std::filesystem::path map = data / "map" / "m901.dat";
  std::vector<uint8_t> bytes(std::filesystem::file_size(map));
  std::ifstream(map, std::ios::binary).read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Skips the header and 18 whole layers of 80 x 64 values: 20 + 2 x 92160 = 184340.
  const size_t layer18 = 20 + 2 * static_cast<size_t>(18 * 80 * 64);
  // Layer 18 stores the object number plus one, so 5 names object 4 and 1 names the player. Values
  // are written low byte first.
  auto put = [&](int x, int y, uint16_t v) {
    bytes[layer18 + 2 * static_cast<size_t>(y * 80 + x)] = static_cast<uint8_t>(v);
    bytes[layer18 + 2 * static_cast<size_t>(y * 80 + x) + 1] = static_cast<uint8_t>(v >> 8);
  };
  put(3, 2, 5);   // object 4, row 2: earlier than its own cell on row 52
  put(1, 1, 1);   // the player's number
  // The temporary stream is closed at the end of this statement, so the whole file is written
  // before the load reads it.
  std::ofstream(map, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Cell (10, 10) is away from the (1, 1) written above, so a load that did place the player would
  // show.
  object(0).worldX = 480;
  object(0).worldY = 480;
  ASSERT_TRUE(LoadScenarioByNumber(records(), 901));
  EXPECT_EQ(object(4).worldX, 3 * 48);
  EXPECT_EQ(object(4).worldY, 2 * 48);
  EXPECT_EQ(object(0).worldX, 480);
  EXPECT_EQ(object(0).worldY, 480);
}

// One way of spoiling a file of map 900. Map 901 stays whole, so it can be loaded first and serve
// as the map in force.
struct Damage {
  const char* name;
  const char* file;  // relative to the data folder
  bool remove;       // else cut to 30 bytes
  const char* named; // the message names this
};

// FieldTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class ScenarioDamageTest : public ScenarioLoadTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(ScenarioDamageTest, OneMessageAndTheMapInForceStays) {
  const Damage& damage = GetParam();
  const std::filesystem::path data = CopyData();
  ASSERT_TRUE(LoadScenarioByNumber(records(), 901));
  const int placedX = object(40).worldX;
  const int troop = scene().troops[1][0];
  // Copied by value, so the check at the end compares with the page as it was before the failed
  // load.
  const ObjectPage page = object(4).pages[0];
  if (damage.remove) {
    std::filesystem::remove(data / damage.file);
  } else {
    // 30 bytes keep the 20-byte header and 10 bytes of cells: the size can still be read, but the
    // file is too short for it.
    std::filesystem::resize_file(data / damage.file, 30);
  }
  // Forgets anything shown so far, so the count of one below belongs to the failed load alone.
  host().ClearMessageBoxes();
  EXPECT_FALSE(LoadScenarioByNumber(records(), 900));
  ASSERT_EQ(host().messageBoxes().size(), 1u);
  EXPECT_NE(platform::ToUtf8(host().messageBoxes()[0].text).find(damage.named), std::string::npos)
      << platform::ToUtf8(host().messageBoxes()[0].text);
  // The four kinds of state checked from here on, the cells, the file list, the objects and the
  // troops, must all still be those of map 901. A load that stored any of them before every file
  // had been read would leave the two maps mixed.
  EXPECT_EQ(world().mapCells.Width(), 80) << "map 901 is still the map";
  EXPECT_EQ(platform::ToUtf8(world().scenarioList[0].Name()), "map\\m901.dat");
  EXPECT_EQ(object(40).worldX, placedX);
  EXPECT_EQ(object(4).pages[0].sprite, page.sprite);
  EXPECT_EQ(scene().troops[1][0], troop);
}

// The last argument takes the test names from the cases; googletest needs them unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Files, ScenarioDamageTest,
    ::testing::Values(Damage{"ShortMapFile", "map/m900.dat", false, "マップの大きさがファイルと合いません"},
                      Damage{"MissingMapFile", "map/m900.dat", true, "m900.dat"},
                      Damage{"MissingList", "scn/scn900_0.txt", true, "scn900_0.txt"},
                      Damage{"MissingTextureList", "scn/scn900_1.txt", true, "scn900_1.txt"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(ScenarioLoadTest, AShortListLeavesItsOtherRowsEmpty) {
  std::vector<FileNameRow> rows(4);
  // A leftover in a row the file does not reach: the read must clear it, or a name from an earlier
  // list would survive.
  rows[2].text[0] = u'x';
  const std::filesystem::path list = dir_.path() / "list.txt";
  // A byte-order mark and one 18-character line.
  std::u16string line = u"map\\m1.dat";
  // The name has 10 characters and is padded with zeros to 16; the line end makes 18. The name
  // read back must stop at the first zero.
  line.resize(16, u'\0');
  line += u"\r\n";
  std::ofstream out(list, std::ios::binary);
  out.put(static_cast<char>(0xFF)).put(static_cast<char>(0xFE));
  for (char16_t ch : line) out.put(static_cast<char>(ch & 0xFF)).put(static_cast<char>(ch >> 8));
  // Closing writes out what is still buffered before the file is read by name.
  out.close();
  ASSERT_TRUE(CLoadFile::ReadFileNameList(platform::FromUtf8(list.string()), rows));
  EXPECT_EQ(platform::ToUtf8(rows[0].Name()), "map\\m1.dat");
  EXPECT_TRUE(rows[2].Name().empty()) << "not what was there before";
}

}  // namespace
}  // namespace field_test
