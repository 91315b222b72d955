// Step one of the action effects, every battle frame: the set of the current action.
#pragma once

#include "battle_screen/effect_frame_state.h"
#include "battle_screen/effect_params.h"

class BattleSceneEntity;

// The set of the actor's action (a spell or technique by its id, an item, or nothing when the
// action failed or could not be paid for); turns the active emitters by the set's angle rule,
// sets the particles' blend and runs the size counter and the second stage of id 75.
EffectParams ChooseActionEffect(BattleSceneEntity& battle, EffectFrameState& frame);
