// The play state of the world: map, fades, story flags, field, party and battle scalars.
#pragma once

#include <cstdint>

#include "world/monster_records.h"
#include "world/world_limits.h"

// Keeps the changing state of play in one flat block that other code reads and writes directly. No
// member function guards the values, so each writer has to keep them in range. Screens raise the
// fade requests here and UpdateScreenFade steps them, while LoadScenario replaces the troop tables
// as a set. The map, gold, party, absences and event flags have counterparts in SaveImage.
enum EndRequest : int {
  END_NONE = 0,
  END_GAME_OVER = 1,
  END_TITLE = 2,
};

inline constexpr int kStepPatternLength = 66;

struct SceneState {
  // The loaded map's size and cells are MapSceneEntity::mapCells (they outlive the clears
  // of this block).
  uint8_t fadeAlpha = 0;
  int blinkAlpha = 0;
  int fadeOut = 0;
  int fadeIn = 0;
  int endRequest = 0;
  // Indexed by the story::flag numbers, such as 19 for the stone guardian; renumbering a flag
  // changes what existing save files mean.
  int eventFlags[kEventFlagCount] = {};
  int gameState = 0;
  int randomBattle = 0;
  int stepPattern[kStepPatternLength] = {};
  // Same length as story::kShopStockSize, where unused entries are 0.
  int shopStock[15] = {};
  int shopCount = 0;
  int listScroll = 0;
  int battleItemScroll = 0;
  int fieldMagicScroll[kCharacterCount] = {};
  int battleMagicScroll[kCharacterCount] = {};
  int targetChoicePending = 0;
  int commandState[kPartySize + kEnemySlots] = {};
  int playerContact = 0;
  int roundRunning = 0;
  // LoadScenario does not set this; whoever calls it does.
  int currentMap = 0;
  int previousMap = 0;
  int gold = 0;
  int reloadPending = 0;
  int objectReset = 0;
  int encountersOn = 0;
  int partyAble = 0;
  int partyAlive = 0;
  int enemiesAble = 0;
  int enemiesAlive = 0;
  int commands[kPartySize] = {};
  int magicListOpen = 0;
  int itemListOpen = 0;
  int partyCount = 0;
  int enemyCount = 0;
  // Held as int here but as one byte each in SaveImage, so only values from 0 to 255 survive a
  // save.
  int partyMembers[kPartySize] = {};
  int absent[kCharacterCount] = {};
  int areaSetupPending = 0;
  int eventPage = 0;
  int shopOpen = 0;
  int shopPhase = 0;
  int choiceRequested = 0;
  // This table and the enemy tables further down share the indices [troop][slot] and come from the
  // same troop file, so they must be replaced together.
  int troops[kTroopCount][kEnemySlots] = {};
  int troopId = 0;
  int eventTimer = 0;
  int choiceAnswer = 0;
  int titleCursor = 0;
  int eventTimerLimit = 0;
  int innTimerLimit = 0;
  int playerControl = 0;
  int windowSkin = 0;
  int battleNotWon = 0;
  int leveledUp[kPartySize] = {};
  int itemDropped[kEnemySlots] = {};
  MonsterBaseRecord monsterBase[kMonsterRows];
  MonsterActionTable monsterActions[kMonsterRows];
  // TEX_ENEMY has already been added by DecodeTroopFile; adding it again would pick the wrong
  // texture.
  int enemyTexture[kTroopCount][kEnemySlots] = {};
  int enemySize[kTroopCount][kEnemySlots] = {};
  int enemyQuadrant[kTroopCount][kEnemySlots] = {};
  int enemyFrame[kTroopCount][kEnemySlots] = {};
  int troopKind[kTroopCount] = {};
  int newMagicFlag[kCharacterCount] = {};
  int newMagicCount[kCharacterCount] = {};
  int resultMember = 0;
  int newMagicStart[kCharacterCount] = {};
  int newMagicIds[kCharacterCount][kLearnListLength + 1] = {};
  int resultMode = 0;
  int loadSlotExists = 0;
  int battlePrepared = 0;
  int stepCounterArmed = 0;
  int encounterArmed = 0;
  int battleRequest = 0;
  int returnedFromBattle = 0;
  int battleBackground = 0;
  int eventBattleKind = 0;
  int levelUpCount = 0;
  int levelUpList[kPartySize] = {};
  int stepsLeft = 0;
  int specialBattleLost = 0;
  int encounterPending = 0;
  char16_t textLines[256][128] = {};
};
