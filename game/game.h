// The one Game object: owner of the six long-lived records and of every area's
// frame-to-frame state, and the frames of the game states.
#pragma once

#include <memory>
#include <string_view>

#include "game/frame_states.h"
#include "world/game_state.h"
#include "world/records.h"

class Game {
 public:
  // Builds System, MapSceneEntity, BattleSceneEntity, CDx_Gr, CXi and CXa2 in this order.
  Game();
  // Deletes whatever records are left (see DeleteRecords).
  virtual ~Game();
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  // Deletes the six records in reverse order of building and leaves them null. The shell's
  // clean-up calls it once the devices and the music slots are released.
  void DeleteRecords();
  // Links the records as the start-up does: the renderer, the input and the sound read
  // System, and the renderer the world's angle tables.
  void LinkRecords();
  // Forgets every half-run story sequence (a new game, a continue, the return to the title).
  void ClearStorySequences();
  // The records as the screen views see them; only while they exist.
  Records records();

  // The title's frame: one step of the texture pass, then the title screen.
  int TitleStateFrame();
  int BattleStateFrame();
  int FieldStateFrame();
  int GameOverStateFrame();

  // A map's scenario (the world's LoadScenarioByNumber and LoadScenario).
  bool LoadScenarioByNumber(int mapNumber);
  bool LoadScenario(std::u16string_view list0, std::u16string_view list1, std::u16string_view list2);
  // One step of the screen fade and of the music fade-in.
  int UpdateScreenFade();
  int UpdateMusicFade();

  // The start-up data load: every table, the sounds, the texture lists, the music thread.
  bool LoadGameData();
  // A new game's characters from "sys\stat0002.dat", then the party's learning. False,
  // after a message naming the file, when it cannot be read or holds values out of range;
  // the characters are then left as they were and the new game must not start.
  bool LoadCharacterStats();
  // After a continued game: the derived values of all 48 characters and the party's
  // learning. Always true.
  bool UpdateCharacterStatsAndLearning();

  // In the order of building; deleted in the reverse order.
  std::unique_ptr<System> system;
  std::unique_ptr<MapSceneEntity> mapScene;
  std::unique_ptr<BattleSceneEntity> battleScene;
  std::unique_ptr<CDx_Gr> graphics;
  std::unique_ptr<CXi> input;
  std::unique_ptr<CXa2> audio;

  FrameStates frame;
};
