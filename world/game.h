// The one Game object: owner of the six long-lived records, and the frames of the game states.
#pragma once

class System;
class MapSceneEntity;
class BattleSceneEntity;
class CDx_Gr;
class CXi;
class CXa2;

enum GameState : int {
  GS_TITLE = 1,
  GS_BATTLE = 3,
  GS_FIELD = 4,
  GS_GAME_OVER = 5,
};

class Game {
 public:
  // Builds System, MapSceneEntity, BattleSceneEntity, CDx_Gr, CXi and CXa2 in this order.
  Game();
  // No work: the members are deleted by the shell's clean-up, in reverse order of building.
  virtual ~Game();
  // Deletes the six records in reverse order of building and leaves the pointers null.
  // The shell's clean-up calls it once the devices and the music slots are released.
  void DeleteRecords();
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  // The title's frame: one step of the texture pass, then the title screen.
  int TitleStateFrame();
  int BattleStateFrame();
  int FieldStateFrame();
  int GameOverStateFrame();

  // The start-up data load: every table, the sounds, the texture lists, the music thread.
  bool LoadGameData();
  // A new game's characters from "sys\stat0002.dat", then the party's learning. False,
  // after a message naming the file, when it cannot be read or holds values out of range;
  // the characters are then left as they were and the new game must not start.
  bool LoadCharacterStats();
  // After a continued game: the derived values of all 48 characters and the party's
  // learning. Always true.
  bool UpdateCharacterStatsAndLearning();

  System* system = nullptr;
  MapSceneEntity* mapScene = nullptr;
  BattleSceneEntity* battleScene = nullptr;
  CDx_Gr* graphics = nullptr;
  CXi* input = nullptr;
  CXa2* audio = nullptr;

  // The title's texture-step failure is shown once until the step succeeds again.
  bool titleTextureMessageShown = false;
};

extern Game* g_game;
