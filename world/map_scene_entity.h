// The world state and game database in one record (about 25 MB: always on the heap).
#pragma once

#include <cstdint>

#include "world/battle_poses.h"
#include "world/character_record.h"
#include "world/item_record.h"
#include "world/list_entries.h"
#include "world/map_cells.h"
#include "world/magic_record.h"
#include "world/menu_state.h"
#include "world/message_state.h"
#include "world/monster_records.h"
#include "world/name_table.h"
#include "world/object_entry.h"
#include "world/save_image.h"
#include "world/scene_state.h"
#include "world/text_rows.h"
#include "world/world_limits.h"

inline constexpr int kTalkTextCount = 2048;
inline constexpr int kItemDescriptionCount = 305;
inline constexpr int kMagicDescriptionCount = 122;
inline constexpr int kFileListRows = 960;
inline constexpr int kTextureNameRows = 160;
inline constexpr int kMapTextureNameRows = 24;
inline constexpr int kCommonTextureNameRows = 360;
inline constexpr int kNamedTextureSlots = 544;  // the three texture lists back to back
inline constexpr int kGlyphCodeCapacity = 50000;
inline constexpr int kGlyphCodeCount = 21728;

class MapSceneEntity;
// The game database (messageText .. battlePoses) is held in the record itself, so the
// database is the record: its tables are the record's members.
using Database = MapSceneEntity;

class MapSceneEntity {
 public:
  MapSceneEntity() { Init(); }
  virtual ~MapSceneEntity() = default;
  MapSceneEntity(const MapSceneEntity&) = delete;
  MapSceneEntity& operator=(const MapSceneEntity&) = delete;

  // Clears every part and writes the built-in tables; the record holds no game data after.
  void Init();
  // A reset plus the starting party and money.
  void NewGame();
  // Clears the play state and keeps what the data load read. Does not free mapCells:
  // callers release the map first.
  void Reset();
  void ClearMenuState();
  void InitMonsterTables();

  SceneState* GetSceneState() { return &scene; }
  CharacterRecord* GetCharacters() { return characters; }

  // Texture slot n (0..543) is named by row n of textureNames, mapTextureNames and
  // commonTextureNames taken as one list. Null outside that range.
  FileNameRow* TextureNameRow(int slot);

  SaveImage saveImages[kSaveSlotCount];
  ObjectEntry objects[kObjectCount];
  CharacterRecord characters[kCharacterCount];
  MonsterBattleRecord monsterStats[kMonsterRows];
  MenuState menu;

  // The game database: from messageText to battlePoses.
  char16_t messageText[800];
  char16_t glyphCodes[kGlyphCodeCapacity];
  NameTable18 systemWords;
  NameTable10 characterNames;
  NameTable12 itemNames;
  InventoryEntry inventory[kTableCapacity];
  int inventoryCount;
  int inventoryQuantity[kTableCapacity];
  ItemRecord items[kTableCapacity];
  NameTable12 magicNames;
  LearnedMagicEntry learnedMagic[kCharacterCount][kTableCapacity];
  int learnedMagicCount[kCharacterCount];
  MagicRecord magic[kTableCapacity];
  NameTable12 monsterNames;
  int expPerLevel[kLevelTableSize];
  int expTotal[kLevelTableSize];
  TextEntry talkTexts[kTalkTextCount];
  TextEntry itemDescriptions[kItemDescriptionCount];
  TextEntry magicDescriptions[kMagicDescriptionCount];
  MessageState message;
  double cosTable[256];
  double sinTable[256];
  FileNameRow soundList[kFileListRows];           // rows 0..63 music, 64..95 sound effects
  FileNameRow scenarioList[kFileListRows];        // row 0 map, 1..8 event pages, 9 troops
  FileNameRow loadedTextureNames[kFileListRows];  // per texture slot, the name last loaded
  FileNameRow textureNames[kTextureNameRows];            // slots 0..159
  FileNameRow mapTextureNames[kMapTextureNameRows];      // slots 160..183
  FileNameRow commonTextureNames[kCommonTextureNameRows];  // slots 184..543
  int walkFrames[48];
  BattlePoses battlePoses;

  SceneState scene;
  // The loaded map's cell layers (none at start and after FreeMap).
  MapCells mapCells;

 private:
  void ResetPlayState(bool newGame);
  void SetInitialObjects();
  void WriteStepPattern();
};
