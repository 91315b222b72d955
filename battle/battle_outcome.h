// What the story learns of a battle's end.
#pragma once

class BattleSceneEntity;
struct SceneState;

// Getting away from one of the two boss troops is no victory: once the whole party is out
// of the fight with someone escaped, the battle counts as a lost boss battle, which the
// return to the field keeps for the boss's event.
void KeepBossEscapeUnwon(const BattleSceneEntity& battle, SceneState& scene);
