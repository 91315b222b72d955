// CObjectZoDXBtl40: the end of rounds and battles. Every battle frame it shows what the
// turn's action did, writes the party back into the characters, runs the end-of-round
// ailments, decides the battle, grants the rewards once and leaves for the field or the
// title after the last result page; it also formats the party's status lines and draws the
// status icons. Built on the stack each battle frame; keeps nothing.
#pragma once

#include <cstdint>

#include "battle/battle_draws.h"
#include "battle/battle_frame_state.h"
#include "menu/menu_frame_state.h"
#include "world/records.h"

struct SceneState;
class BattleSceneEntity;
class MapSceneEntity;

// A result number or word: nine cells.
inline constexpr int kNumberTextLength = 9;
inline constexpr int kBattleOverTimerMax = 501;
inline constexpr int kResultTextsUntil = 18;  // battleOverTimer below this still shows texts

// "%9d" of value into nine cells (a value wider than nine digits is held at the nearest
// nine-digit one).
void FormatNumber(int value, char16_t (&text)[kNumberTextLength]);

struct BattleRewards {
  int exp = 0;
  int gold = 0;
};
// The experience and gold of the enemies defeated or stoned (neither absent nor fled).
BattleRewards TotalRewards(const BattleSceneEntity& battle, const MapSceneEntity& world);

class CObjectZoDXBtl40 {
 public:
  CObjectZoDXBtl40(const Records& records, BattleFrameState& frame, MenuFrameState& menuFrame)
      : records_(records), frame_(frame), menuFrame_(menuFrame) {}
  virtual ~CObjectZoDXBtl40() = default;
  CObjectZoDXBtl40(const CObjectZoDXBtl40&) = delete;
  CObjectZoDXBtl40& operator=(const CObjectZoDXBtl40&) = delete;

  // One frame: the result texts, the write-back, the end of round, the battle end, the exit
  // and the status lines. Random draws come from one engine made on the first draw.
  int UpdateResults();
  int UpdateResults(BattleDraws& draws);
  // The party's status icons; nothing while a list is up or after the battle is decided.
  int DrawStatusIcons();

 private:
  // Part of the frame, in its order.
  void ShowActionResults();
  void WriteBackParty();
  void EndRound(BattleDraws& draws);
  void EndBattle(BattleDraws& draws);
  void GrantRewards(BattleDraws& draws);
  void LeaveBattle();
  void ReturnToField();
  void ReturnToTitle();
  void WriteStatusLines();

  // A nine-cell text over a party member or an enemy slot.
  void DrawTextOverMember(int p, const char16_t* text, uint32_t colour);
  void DrawTextOverEnemy(int slot, const char16_t* text, uint32_t colour, bool plainOffset = false);
  void DrawText(int x, int y, const char16_t* text, uint32_t colour);

  Records records_;
  BattleFrameState& frame_;
  MenuFrameState& menuFrame_;
};
