// The start-up data load: every table of the data directory, the derived tables, the sound
// and the opening step of the texture pass.
#include <string>

#include "world/textures/texture_set.h"
#include "world/data/sound_data_load.h"
#include "engine/data_path.h"
#include "engine/messages.h"
#include "engine/system.h"
#include "platform/platform.h"
#include "world/data/derived_tables.h"
#include "game/game.h"
#include "world/load_file.h"
#include "world/map_scene_entity.h"
#include "world/monster_stats.h"

namespace {

void ShowError(std::u16string_view text) { platform::Current().ShowMessageBox(text, kTitleError); }

}  // namespace

// Loads in a fixed order and stops at the first failure, leaving what was loaded before it in
// place. The caller must not go on after false. Only the texture lists and the texture pass show a
// message from here; the other failures just return.
bool Game::LoadGameData() {
  System& sys = *system;
  MapSceneEntity& world = *mapScene;
  CLoadFile files(&sys, &world);

  // Takes no file, so it cannot fail on missing data.
  WriteAngleTables(world);

  if (!files.LoadItemRecords(DataFilePath(sys, u"sys\\item0003.dat"))) return false;
  if (!files.LoadMagicRecords(DataFilePath(sys, u"sys\\magi0001.dat"))) return false;

  WriteExperienceTables(world);

  if (!files.LoadTextBlocksItem(DataFilePath(sys, u"sys\\item0001.txt"))) return false;
  if (!files.LoadTextBlocksMagi(DataFilePath(sys, u"sys\\magi0001.txt"))) return false;

  DeriveMonsterStats(world);

  // With sound off, neither the list nor the sounds are touched, so missing sound files cannot
  // stop the start. With it on, the list is read before the sounds are loaded.
  if (sys.SoundOn()) {
    if (!files.LoadSoundList(DataFilePath(sys, u"ogg\\ogg_0000.txt"))) return false;
    if (!LoadSoundData(sys, world, *audio)) return false;
  }

  // Starts with no map cells and no music number. Both map numbers are set together, so current
  // and previous are equal.
  world.mapCells.Release();
  sys.bgmNumber = 0;
  world.scene.currentMap = 0;
  world.scene.previousMap = 0;

  if (!files.LoadTextBlocksTalk(DataFilePath(sys, u"scn\\talk0000.txt"))) return false;

  if (!files.LoadTextureList(DataFilePath(sys, u"grp\\grp_0003.txt"))) {
    ShowError(kMsgTextureListFailed);
    return false;
  }
  if (!files.LoadSceneTextureList1(DataFilePath(sys, u"scn\\scn000_1.txt"))) {
    ShowError(kMsgSceneList1Failed);
    return false;
  }
  if (!files.LoadSceneTextureList2(DataFilePath(sys, u"scn\\scn000_2.txt"))) {
    ShowError(kMsgSceneList2Failed);
    return false;
  }

  // The name tables differ in row width, and the number in each loader's name is that width: 12
  // characters for items, magic and monsters, 18 for the system words and 10 for the character
  // names.
  if (!files.LoadNameTable12Item(DataFilePath(sys, u"sys\\item0000.txt"))) return false;
  if (!files.LoadNameTable12Magi(DataFilePath(sys, u"sys\\magi0000.txt"))) return false;
  if (!files.LoadNameTable12Mons(DataFilePath(sys, u"sys\\mons0000.txt"))) return false;
  if (!files.LoadNameTable18(DataFilePath(sys, u"sys\\sys_0000.txt"))) return false;
  if (!files.LoadNameTable10(DataFilePath(sys, u"sys\\name0003.txt"))) return false;

  WriteGlyphCodes(world);

  // Runs last, once the three texture lists are in. This is only the first step of the pass: the
  // title's frame calls Reload(0) again each time, so true here does not mean that every texture
  // is loaded.
  CReSur textures(graphics.get(), &sys, &world);
  if (!textures.Reload(0)) {
    ShowError(kMsgTexturePassFailed);
    return false;
  }
  return true;
}
