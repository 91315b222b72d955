// Set-up and reset of the world record.
#include "world/map_scene_entity.h"

#include "world/battle_pose_tables.h"
#include "world/data/zero_fill.h"
#include "world/game_state.h"

namespace {

// Two equal cycles of 24 entries, each value held for three: 4, 6, 8, 6, 4, 2, 0, 2.
constexpr int kWalkFrames[48] = {
    4, 4, 4, 6, 6, 6, 8, 8, 8, 6, 6, 6, 4, 4, 4, 2, 2, 2, 0, 0, 0, 2, 2, 2,
    4, 4, 4, 6, 6, 6, 8, 8, 8, 6, 6, 6, 4, 4, 4, 2, 2, 2, 0, 0, 0, 2, 2, 2,
};

// A diagonal step: 48 pixels on each axis spread over 66 entries.
constexpr int kStepPattern[kStepPatternLength] = {
    1, 1, 1, 0, 1, 1, 1, 0, 1, 1, 0, 1, 1, 1, 0, 1, 1, 1, 0, 1, 1, 0, 1, 1,
    1, 0, 1, 1, 1, 0, 1, 1, 0, 1, 1, 1, 0, 1, 1, 1, 0, 1, 1, 0, 1, 1, 1, 0,
    1, 1, 1, 0, 1, 1, 0, 1, 1, 1, 0, 1, 1, 1, 0, 1, 1, 0,
};

// The magic the five party characters learn, by level.
struct BuiltInLearnList {
  int character;
  // How many places of both arrays are in use; levels[k] goes with magic[k], and the places after
  // them are 0.
  int count;
  int levels[24];
  int magic[24];
};
// A level may repeat: character 44 has magic 17 and 30, both at level 1. Each count must match its
// two lists, as Init copies just that many pairs.
constexpr BuiltInLearnList kLearnLists[] = {
    {40, 6, {1, 2, 4, 7, 9, 10}, {1, 11, 2, 7, 3, 17}},
    {41, 24,
     {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24},
     {47, 43, 59, 11, 35, 12, 48, 44, 60, 13, 34, 14, 33, 15, 16, 24, 17, 31, 49, 61, 45, 39, 32, 40}},
    {42, 15,
     {3, 4, 5, 8, 9, 10, 11, 12, 13, 16, 17, 18, 19, 20, 21},
     {19, 27, 20, 21, 28, 22, 36, 37, 38, 29, 23, 41, 42, 25, 18}},
    {43, 11, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, {1, 51, 89, 2, 35, 52, 34, 33, 3, 80, 53}},
    {44, 2, {1, 1}, {17, 30}},
};

}  // namespace

// Slot 200 is past the first 160 rows, which leaves 40, and past the next 24, which gives
// commonTextureNames[16]. The last return has no test of its own, so kNamedTextureSlots must stay
// the sum of the three row counts, 160 + 24 + 360.
FileNameRow* MapSceneEntity::TextureNameRow(int slot) {
  if (slot < 0 || slot >= kNamedTextureSlots) return nullptr;
  if (slot < kTextureNameRows) return &textureNames[slot];
  slot -= kTextureNameRows;
  if (slot < kMapTextureNameRows) return &mapTextureNames[slot];
  return &commonTextureNames[slot - kMapTextureNameRows];
}

void MapSceneEntity::SetInitialObjects() {
  for (int o = 0; o < kObjectCount; ++o) objects[o].SetInitialValues(o);
}

void MapSceneEntity::WriteStepPattern() {
  for (int i = 0; i < kStepPatternLength; ++i) scene.stepPattern[i] = kStepPattern[i];
}

// The constructor runs this. Within each part the clearing comes first and the built-in values
// after it; the other way round they would be wiped. mapCells is not touched.
void MapSceneEntity::Init() {
  ZeroFill(saveImages);
  SetInitialObjects();

  ZeroFill(characters);
  ZeroFill(monsterStats);
  for (const BuiltInLearnList& list : kLearnLists) {
    CharacterRecord& c = characters[list.character];
    for (int k = 0; k < list.count; ++k) {
      c.learnLevel[k] = list.levels[k];
      c.learnMagic[k] = list.magic[k];
    }
  }

  ZeroFill(menu);
  ZeroFill(messageText);
  ZeroFill(glyphCodes);
  ZeroFill(systemWords);
  ZeroFill(characterNames);
  ZeroFill(itemNames);
  ZeroFill(inventory);
  inventoryCount = 0;
  ZeroFill(inventoryQuantity);
  ZeroFill(items);
  ZeroFill(magicNames);
  ZeroFill(learnedMagic);
  ZeroFill(learnedMagicCount);
  ZeroFill(magic);
  ZeroFill(monsterNames);
  ZeroFill(expPerLevel);
  ZeroFill(expTotal);
  ZeroFill(talkTexts);
  ZeroFill(itemDescriptions);
  ZeroFill(magicDescriptions);
  ZeroFill(message);
  // helpIndex is an id plus 1, so 1 stands for id 0.
  message.helpIndex = 1;
  message.glyphWidth = 25;
  message.lineHeight = 25;

  ZeroFill(cosTable);
  ZeroFill(sinTable);
  ZeroFill(soundList);
  ZeroFill(scenarioList);
  ZeroFill(loadedTextureNames);
  ZeroFill(textureNames);
  ZeroFill(mapTextureNames);
  ZeroFill(commonTextureNames);
  ZeroFill(walkFrames);
  ZeroFill(scene);

  for (int i = 0; i < 48; ++i) walkFrames[i] = kWalkFrames[i];
  WriteBattlePoses(battlePoses);

  WriteStepPattern();
  scene.gameState = GS_TITLE;
  scene.partyCount = kPartySize;
  scene.enemyCount = kEnemySlots;
  scene.reloadPending = 1;
  scene.eventTimerLimit = 30;
  scene.innTimerLimit = 51;
  scene.playerControl = 1;

  InitMonsterTables();
}

// NewGame and Reset share this. Names, items, magic and texts stay, but scene is cleared whole, so
// every built-in value inside it has to be written again below.
void MapSceneEntity::ResetPlayState(bool newGame) {
  // The images empty with the game; a slot's damaged mark is about its file and stays, so
  // the file is reported once and not again after a new game or a return to the title.
  int damaged[kSaveSlotCount];
  // Copied out first, because clearing the images wipes the marks too.
  for (int slot = 0; slot < kSaveSlotCount; ++slot) damaged[slot] = saveImages[slot].unusable;
  ZeroFill(saveImages);
  for (int slot = 0; slot < kSaveSlotCount; ++slot) saveImages[slot].unusable = damaged[slot];
  SetInitialObjects();

  // Only the learning positions restart. learnLevel and learnMagic are not written again here, so
  // clearing whole records would lose the lists Init put in.
  for (CharacterRecord& c : characters) {
    c.learnPos = 0;
    c.learnBase = 0;
  }

  ZeroFill(menu);
  ZeroFill(inventory);
  ZeroFill(inventoryQuantity);
  inventoryCount = 0;
  ZeroFill(learnedMagic);
  ZeroFill(learnedMagicCount);

  // message is not cleared as a whole, which keeps the glyphWidth and lineHeight set by Init.
  message.speakerObject = 0;
  message.helpIndex = 1;

  ZeroFill(scene);

  WriteStepPattern();
  if (newGame) {
    // This is the order of places, not of ids: 44 stands before 43. Both hold a place from the
    // start although they are marked absent below.
    constexpr int kStartingParty[kPartySize] = {40, 41, 42, 44, 43};
    for (int i = 0; i < kPartySize; ++i) scene.partyMembers[i] = kStartingParty[i];
  }
  scene.gameState = GS_TITLE;
  if (newGame) scene.gold = 1000;
  scene.partyCount = kPartySize;
  scene.enemyCount = kEnemySlots;
  if (newGame) {
    scene.absent[40] = 0;
    scene.absent[41] = 0;
    scene.absent[42] = 0;
    scene.absent[43] = 1;
    scene.absent[44] = 1;
  }
  scene.reloadPending = 1;
  scene.eventTimerLimit = 30;
  scene.innTimerLimit = 51;
  scene.playerControl = 1;

  // The monster tables are part of scene, so they are rebuilt after its clearing. monsterStats is
  // not derived again here.
  InitMonsterTables();
}

void MapSceneEntity::NewGame() { ResetPlayState(true); }

void MapSceneEntity::Reset() { ResetPlayState(false); }

void MapSceneEntity::ClearMenuState() { ZeroFill(menu); }
