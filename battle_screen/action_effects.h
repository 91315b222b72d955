// The action effects: glowing particles that circle, spiral, rise or fly while a battler
// casts magic, uses an item or performs a technique, each leaving a trail, and the sparks
// where a spell bounced off a reflecting battler. They close the battlers' drawing pass.
#pragma once

#include "battle_screen/effect_frame_state.h"
#include "battle_screen/effect_params.h"
#include "world/records.h"

// Every battle frame: chooses the current action's set, advances both particle systems
// (whatever the actor is doing, so they are ready when a turn restarts them) and draws them
// where the action's block puts them.
void RunActionEffects(const Records& records, EffectFrameState& frame);

// The parts of a frame, in their order (tests drive them one by one).
void AdvanceActionEffects(const Records& records, const EffectParams& params, EffectFrameState& frame);
void DrawActionEffects(const Records& records, const EffectParams& params, const EffectFrameState& frame);
