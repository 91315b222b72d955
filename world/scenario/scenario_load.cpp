/*
 * Loads a scenario in two phases. ReadScenarioFiles first decodes everything the three lists name
 * into a ScenarioFiles that the game does not see, and the first failure there ends the load with
 * the live world untouched. LoadScenarioTelling then moves the result into MapSceneEntity, places
 * the objects, and reloads the textures last. A texture failure therefore comes too late to go
 * back, which is why it has its own ScenarioLoad value.
 */
#include "world/scenario/scenario_load.h"

#include <algorithm>
#include <array>
#include <memory>
#include <span>
#include <vector>

#include "engine/data_path.h"
#include "engine/messages.h"
#include "engine/sound/ogg_slot.h"
#include "engine/sound/sound.h"
#include "engine/system.h"
#include "platform/file.h"
#include "world/load_file.h"
#include "world/map_scene_entity.h"
#include "world/scenario/actor_screen_pos.h"
#include "world/scenario/scenario_files.h"
#include "world/textures/texture_set.h"

namespace {

// Rows of list 0: the map file, then one file per object page from row 1, then the troop file.
// With eight pages, those take rows 1..8 and the troops row 9.
constexpr int kMapFileRow = 0;
constexpr int kFirstPageRow = 1;
constexpr int kTroopFileRow = 9;
constexpr int kLastPage = kObjectPages - 1;

// Everything a scenario names, read aside before any of it becomes current.
struct ScenarioFiles {
  FileNameRow list0[kFileListRows];
  FileNameRow list1[kMapTextureNameRows];
  FileNameRow list2[kCommonTextureNameRows];
  MapCells cells;
  // Indexed page first, because each file holds one page of all objects; the live world is indexed
  // the other way, objects[o].pages[p].
  std::array<std::array<ObjectPage, kObjectCount>, kObjectPages> pages;
  TroopTable troops;
};

// The whole file, or up to limit bytes; the not-found box when it cannot be opened.
bool ReadNamedFile(const System& system, const FileNameRow& row, size_t limit,
                   std::vector<uint8_t>& bytes, std::u16string& path) {
  // The path is handed back so that the caller can name the same file in a message of its own when
  // the bytes turn out bad.
  path = DataFilePath(system, row.Name());
  if (!platform::ReadFileBytes(path, limit, bytes)) {
    CLoadFile::ShowNotFound(path);
    return false;
  }
  return true;
}

bool ReadScenarioFiles(const System& system, std::u16string_view list0, std::u16string_view list1,
                       std::u16string_view list2, ScenarioFiles& files) {
  if (!CLoadFile::ReadFileNameList(DataFilePath(system, list0), files.list0)) return false;

  std::vector<uint8_t> bytes;
  std::u16string path;
  // Room for the largest map allowed, at two bytes a cell in every layer. The size_t factor comes
  // first so that the whole product is worked out in size_t, not int.
  const size_t mapLimit = kMapHeaderBytes + static_cast<size_t>(2) * kMapLayers * kMapSideLimit * kMapSideLimit;
  if (!ReadNamedFile(system, files.list0[kMapFileRow], mapLimit, bytes, path)) return false;
  if (DecodeMapFile(bytes, files.cells) != MapFileError::kNone) {
    CLoadFile::ShowFileMessage(path, kMsgMapSizeMismatch);
    return false;
  }

  for (int p = 0; p < kObjectPages; ++p) {
    if (!ReadNamedFile(system, files.list0[kFirstPageRow + p], kEventPageBufferBytes, bytes, path)) {
      return false;
    }
    const std::span<const uint8_t> file(bytes);
    for (int o = 0; o < kObjectCount; ++o) {
      // A record is found by its object number alone: object 3 starts at byte 768. A short page
      // file is not an error. In one of 512 bytes, objects 0 and 1 have records, and object 2,
      // starting at 512, gets a default page like all after it.
      const size_t at = static_cast<size_t>(o) * kEventPageRecordBytes;
      files.pages[p][o] = at < file.size() ? DecodeEventPage(file.subspan(at)) : ObjectPage{};
    }
  }

  if (!ReadNamedFile(system, files.list0[kTroopFileRow], kTroopFileBytes, bytes, path)) return false;
  DecodeTroopFile(bytes, files.troops);

  if (!CLoadFile::ReadFileNameList(DataFilePath(system, list1), files.list1)) return false;
  return CLoadFile::ReadFileNameList(DataFilePath(system, list2), files.list2);
}

// Objects 1..254 stand on the earliest cell of layer 18 (row by row) that holds their
// number + 1; those it does not hold are unplaced at (0, 0). The player is never placed.
void PlaceObjects(const System& system, MapSceneEntity& world) {
  const MapCells& cells = world.mapCells;
  std::array<int, kObjectCount> cellOf;
  cellOf.fill(-1);
  const int width = cells.Width();
  const int height = cells.Height();
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Cell values 0 and 1 become -1 and 0 and fail the range test, as do numbers past the last
      // object. The test on cellOf keeps the first cell found when a number occurs twice.
      const int object = static_cast<int>(cells.At(kPlacementLayer, x, y)) - 1;
      if (object >= 1 && object < kObjectCount && cellOf[object] < 0) cellOf[object] = y * width + x;
    }
  }
  for (int o = 1; o < kObjectCount; ++o) {
    ObjectEntry& object = world.objects[o];
    object.unplaced = cellOf[o] < 0 ? 1 : 0;
    // Undoes y * width + x, at 48 pixels a cell. On a map 50 wide, a 4 at cell (7, 2) is object 3
    // with index 107; 107 % 50 = 7 gives x 336 and 107 / 50 = 2 gives y 96.
    object.worldX = cellOf[o] < 0 ? 0 : 48 * (cellOf[o] % width);
    object.worldY = cellOf[o] < 0 ? 0 : 48 * (cellOf[o] / width);
    ComputeActorScreenPos(system, world, o);
  }
}

// Copies each two-dimensional table as one run of kTroopCount * kEnemySlots values, so SceneState
// must keep the same dimensions in the same order.
void CommitTroops(const TroopTable& troops, SceneState& scene) {
  std::copy(&troops.troops[0][0], &troops.troops[0][0] + kTroopCount * kEnemySlots, &scene.troops[0][0]);
  std::copy(&troops.enemyTexture[0][0], &troops.enemyTexture[0][0] + kTroopCount * kEnemySlots,
            &scene.enemyTexture[0][0]);
  std::copy(&troops.enemySize[0][0], &troops.enemySize[0][0] + kTroopCount * kEnemySlots, &scene.enemySize[0][0]);
  std::copy(&troops.enemyQuadrant[0][0], &troops.enemyQuadrant[0][0] + kTroopCount * kEnemySlots,
            &scene.enemyQuadrant[0][0]);
  std::copy(&troops.enemyFrame[0][0], &troops.enemyFrame[0][0] + kTroopCount * kEnemySlots, &scene.enemyFrame[0][0]);
  std::copy(std::begin(troops.troopKind), std::end(troops.troopKind), std::begin(scene.troopKind));
}

char16_t Digit(int value) { return value >= 0 && value <= 9 ? static_cast<char16_t>(u'0' + value) : u'0'; }

ScenarioLoad LoadScenarioTelling(const Records& records, std::u16string_view list0, std::u16string_view list1,
                                 std::u16string_view list2) {
  System& system = records.system;
  MapSceneEntity& world = records.mapScene;
  // On the heap because the cells, pages and troop tables are large for a stack frame; every
  // return frees it.
  auto files = std::make_unique<ScenarioFiles>();
  if (!ReadScenarioFiles(system, list0, list1, list2, *files)) return ScenarioLoad::kOldMapKept;

  // Everything is read: the new map becomes current.
  std::copy(std::begin(files->list0), std::end(files->list0), std::begin(world.scenarioList));
  // Must come before PlaceObjects, which searches world.mapCells for the objects. files->cells is
  // not to be used after the move.
  world.mapCells = std::move(files->cells);
  for (int p = 0; p < kObjectPages; ++p) {
    for (int o = 0; o < kObjectCount; ++o) world.objects[o].pages[p] = files->pages[p][o];
  }
  // The map's people face as the last page says; the player keeps his facing.
  for (int o = 1; o < kObjectCount; ++o) world.objects[o].facing = world.objects[o].pages[kLastPage].npcFacing;
  // Object 0 is the player, whom PlaceObjects skips; his world position was set by the caller, so
  // only his screen position is renewed here.
  ComputeActorScreenPos(system, world, 0);
  PlaceObjects(system, world);
  CommitTroops(files->troops, world.scene);

  CReSur textures(&records.graphics, &system, &world);
  std::copy(std::begin(files->list1), std::end(files->list1), std::begin(world.mapTextureNames));
  // Reload receives just a number, so the names have to be in the world before the call. A failure
  // here leaves the common names and bgmRestart as they were.
  if (!textures.Reload(2)) return ScenarioLoad::kNewMapTexturesFailed;
  std::copy(std::begin(files->list2), std::end(files->list2), std::begin(world.commonTextureNames));
  if (!textures.Reload(3)) return ScenarioLoad::kNewMapTexturesFailed;

  if (system.bgmRestart == 1 && system.soundMode == SOUND_OGG) RewindOggSlot(system.bgmNumber);
  // The request is used up by a completed load, even when the sound mode meant that nothing was
  // rewound.
  system.bgmRestart = 0;
  return ScenarioLoad::kLoaded;
}

}  // namespace

// Map 907 gives the digits 9, 0, 7. For 1234 the hundreds come to 12, which Digit writes as 0, so
// the name holds 034.
std::u16string ScenarioListName(int mapNumber, int list) {
  std::u16string name = u"scn\\scn";
  name += Digit(mapNumber / 100);
  name += Digit((mapNumber % 100) / 10);
  name += Digit(mapNumber % 10);
  name += list == 0 ? u"_0.txt" : u"_1.txt";
  return name;
}

bool LoadScenarioByNumber(const Records& records, int mapNumber) {
  return LoadScenarioByNumberTelling(records, mapNumber) == ScenarioLoad::kLoaded;
}

// The third list is the same for every map, so the common scene textures are reloaded with each
// one.
ScenarioLoad LoadScenarioByNumberTelling(const Records& records, int mapNumber) {
  return LoadScenarioTelling(records, ScenarioListName(mapNumber, 0), ScenarioListName(mapNumber, 1),
                             kCommonSceneList);
}

bool LoadScenario(const Records& records, std::u16string_view list0, std::u16string_view list1,
                  std::u16string_view list2) {
  return LoadScenarioTelling(records, list0, list1, list2) == ScenarioLoad::kLoaded;
}

