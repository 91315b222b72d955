// The upkeep of the battler rows every battle frame, before anything is drawn: knock-outs
// and revivals at phase 11, the death and escape fades of the enemies, the clamps of hit
// points, MP and EN, the low-hit-point mark, and the weapon pose cells.
#pragma once

class BattleSceneEntity;
class MapSceneEntity;

void KeepBattlerRows(BattleSceneEntity& battle, MapSceneEntity& world);
