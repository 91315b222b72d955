// A new game's characters and the rebuild of the derived values after a continued game.
#include "world/data/character_stats_load.h"

#include <string>
#include <vector>

#include "engine/data_path.h"
#include "engine/messages.h"
#include "engine/system.h"
#include "platform/file.h"
#include "world/data/character_stats.h"
#include "world/data/record_decoders.h"
#include "world/load_file.h"
#include "world/map_scene_entity.h"

namespace {


// Party positions can hold ids that name no character; callers test with this before indexing the
// records.
bool IsCharacterId(int id) { return id >= 0 && id < kCharacterCount; }

// The party's experience to the next level and their learning, position by position.
void UpdateParty(MapSceneEntity& world, bool setExpToNext) {
  const SceneState& scene = world.scene;
  for (int i = 0; i < scene.partyCount && i < kPartySize; ++i) {
    const int c = scene.partyMembers[i];
    if (!IsCharacterId(c)) continue;
    // Only the new game asks for this; a continued game keeps the expToNext it already has.
    if (setExpToNext) world.characters[c].expToNext = ExpToNextLevel(world, world.characters[c]);
    RunLearningPass(world, c);
  }
}

}  // namespace

// Works in two stages: all rows are decoded and checked in a local array first, and the world is
// written only once nothing can fail any more. That order is what leaves the characters untouched
// on a false return.
bool LoadCharacterStats(System& system, MapSceneEntity& world) {
  const std::u16string path = DataFilePath(system, u"sys\\stat0002.dat");
  // Zeroed because LoadRaw does not report how much it read; rows past the end of a short file
  // then decode from zeros.
  std::vector<uint8_t> bytes(kCharacterStatsBytes, 0);
  CLoadFile files(&system, &world);
  if (!files.LoadRaw(path, bytes)) return false;

  CharacterStatsRow rows[kCharacterCount];
  for (int c = 0; c < kCharacterCount; ++c) {
    rows[c] = DecodeCharacterStatsRow(bytes, c);
    if (!CharacterStatsRowInRange(rows[c])) {
      CLoadFile::ShowFileMessage(path, kMsgBadData);
      return false;
    }
  }
  // Every party member needs a level of at least 1.
  for (int i = 0; i < world.scene.partyCount && i < kPartySize; ++i) {
    const int c = world.scene.partyMembers[i];
    // Ids outside the character range are passed over here, as UpdateParty skips them too.
    if (IsCharacterId(c) && rows[c].level < 1) {
      CLoadFile::ShowFileMessage(path, kMsgBadData);
      return false;
    }
  }

  for (int c = 0; c < kCharacterCount; ++c) {
    const CharacterStatsRow& row = rows[c];
    CharacterRecord& character = world.characters[c];
    character.level = row.level;
    character.exp = row.exp;
    for (int k = 0; k < 4; ++k) character.growth[k] = row.growth[k];
    character.weapon = row.weapon;
    for (int k = 0; k < 4; ++k) character.armour[k] = row.armour[k];
    character.evasion = row.evasion;
    character.hitRate = row.hitRate;
    character.magicEvasion = row.magicEvasion;
    character.magicAccuracy = row.magicAccuracy;
    character.criticalRate = row.criticalRate;
    // Needs this row's level, growth and equipment in place, and the item records loaded before
    // this function is called. The current hp, en and mp below start at the maxima it computes.
    DeriveCharacterValues(character, world.items);
    character.hp = character.maxHp;
    character.en = character.maxEn;
    character.mp = character.maxMp;
    character.poison = 0;
    character.paralysis = 0;
    character.sleep = 0;
    character.confusion = 0;
    character.stone = 0;
    character.silence = 0;
    character.down = 0;
  }
  // Comes after all records are written, since it reads level and exp. It also needs expTotal and
  // the learn lists to be filled already.
  UpdateParty(world, true);
  return true;
}

// Current hp, en and mp and the status fields are not touched, so a continued game keeps them.
bool UpdateCharacterStatsAndLearning(MapSceneEntity& world) {
  for (CharacterRecord& character : world.characters) DeriveCharacterValues(character, world.items);
  UpdateParty(world, false);
  return true;
}
