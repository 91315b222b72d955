// The battle records derived from the built-in monster values.
#pragma once

#include "world/monster_records.h"

class MapSceneEntity;

MonsterBattleRecord DeriveMonsterBattleRecord(const MonsterBaseRecord& base);
// All 352 rows of monsterStats from scene.monsterBase (zero rows give zero records).
void DeriveMonsterStats(MapSceneEntity& world);
