/*
 * Picks the parameter set for the acting battler's action and advances the emitters by it. The
 * actor and its slot lead to a table row for the spell and phase, or to a fixed set for items,
 * failures and spells without a row. The size counter, blend and emitter angles persist between
 * calls, so it must run once per battle frame: a repeated call would turn the angles twice.
 */
#include "battle_screen/action_effect_choice.h"

#include "world/battle_record/battle_scene_entity.h"
#include "battle_screen/acting_battler.h"
#include "battle_screen/action_effect_table.h"

namespace {

constexpr int kOffScreenX = -2048;
constexpr int kOffScreenY = -1536;

// The counter restarts with the turn and steps twice in each of phases 6..11.
void StepSizeCounter(const BattleSceneEntity& battle, EffectFrameState& frame) {
  // At most 12 steps are counted, two in each of six phases; after phase 7 the count is 4.
  if (battle.phase == 0 && battle.phaseFrame == 1) frame.sizeStep = 0;
  if (battle.phase >= 6 && battle.phase <= 11 && (battle.phaseFrame == 1 || battle.phaseFrame == 5))
    ++frame.sizeStep;
}

// Id 75 bursts from an orbit into a rising spray at phase 5: the burst starts from a clean trail; the origin keeps its place.
void StartSprayStage(BattleEffectState& effect) {
  for (int n = 0; n < kEffectEmitters; ++n) {
    effect.roll[n] = 0;
    // Spreads the emitters evenly: the first three start at 0, 64 and 128.
    effect.yaw[n] = 64 * n;
    for (int j = 0; j < kEffectTrailPoints; ++j) {
      effect.trailX[n][j] = kOffScreenX;
      effect.trailY[n][j] = kOffScreenY;
      effect.trailZ[n][j] = 0;
    }
  }
  effect.orbitStep = 192;
}

void ApplyAngleRule(const EffectParams& params, BattleEffectState& effect) {
  for (int n = 0; n < params.emitters && n < kEffectEmitters; ++n) {
    effect.yaw[n] = params.rule.yaw.Apply(effect.yaw[n]);
    effect.pitch[n] = params.rule.pitch.Apply(effect.pitch[n]);
    effect.spinZ[n] = params.rule.spinZ.Apply(effect.spinZ[n]);
    effect.spinY[n] = params.rule.spinY.Apply(effect.spinY[n]);
    effect.spinX[n] = params.rule.spinX.Apply(effect.spinX[n]);
  }
}

// row stays null for the fixed sets, which therefore have no second stage.
struct ChosenSet {
  EffectParams params;
  const EffectTableRow* row = nullptr;
};

ChosenSet SetOfAction(const BattleSceneEntity& battle, EffectFrameState& frame) {
  const ActingBattler acting = ActingBattlerOf(battle);
  if (!acting.valid || battle.costLacking == 1) return {NoEffectParams()};
  // An item counts only while the slot has no spell id; a spell id takes precedence.
  if (acting.itemId != 0 && acting.magicId == 0)
    return {battle.actionFailed == 1 ? NoEffectParams() : ItemEffectParams()};
  const EffectTableRow* row = FindEffectRow(acting.magicId, battle.phase);
  if (row == nullptr) return {DefaultEffectParams()};
  // The counter moves before the set is built, so a step shows in the scale on the same frame.
  if (row->sizeCounter) StepSizeCounter(battle, frame);
  return {EffectParamsOf(*row, frame.sizeStep, acting.enemy), row};
}

}  // namespace

EffectParams ChooseActionEffect(BattleSceneEntity& battle, EffectFrameState& frame) {
  const ChosenSet chosen = SetOfAction(battle, frame);
  if (chosen.params.blendMode != kBlendUnchanged) frame.effectBlend = chosen.params.blendMode;
  ApplyAngleRule(chosen.params, battle.effect);
  // Comes after the angle rule, so the starting yaws are not turned on this frame.
  if (chosen.row != nullptr && chosen.row->stage == EffectStage::kFromPhase5 && battle.phase == 5 &&
      battle.phaseFrame == 0)
    StartSprayStage(battle.effect);
  return chosen.params;
}
