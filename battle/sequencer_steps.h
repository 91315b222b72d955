// The steps of one sequencer frame, in the order UpdateBattle runs them.
#pragma once

#include "battle/battle_draws.h"
#include "battle/battle_frame_state.h"
#include "world/battle_record/battle_scene_entity.h"

class MapSceneEntity;
struct SceneState;

struct SequencerFrame {
  MapSceneEntity& world;
  SceneState& scene;
  BattleSceneEntity& battle;
  BattleDraws& draws;
  BattleFrameState& frameState;
};

// Targetable party positions and able enemy slots, in increasing order.
struct TargetLists {
  int party[kPartyBattlers] = {};
  int partyCount = 0;
  int enemies[kEnemyBattlers] = {};
  int enemyCount = 0;
};
TargetLists BuildTargetLists(const BattleSceneEntity& battle);

// The acting battler, 0..10, from the turn order.
int TurnActor(const BattleSceneEntity& battle);

void SetUpRound(SequencerFrame& frame);
void PrepareTurn(SequencerFrame& frame);
void UpdatePartyCells(SequencerFrame& frame);
void UpdateTurnCells(SequencerFrame& frame);
void RunPhaseTimer(SequencerFrame& frame);
void AdvanceTurn(SequencerFrame& frame);
void RebuildMasks(SequencerFrame& frame);
