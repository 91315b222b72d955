/*
 * Turns battle rows into screen points for drawing and resolves whom a single-target action aims
 * at. Positions are computed from the live record on each call, while the member and enemy counts
 * are fixed when the anchors are built. A position outside the row arrays gives an empty result
 * instead of a read past the end.
 */
#include "battle_screen/battler_anchors.h"

#include <algorithm>

#include "world/map_scene_entity.h"

namespace {

// The point on an enemy's body by its size class: small, wide, tall, large.
AnchorPoint EnemyBodyOffset(int size) {
  switch (size) {
    case 1: return {48, 32};
    case 2: return {16, 72};
    case 3: return {48, 72};
    default: return {16, 32};
  }
}

}  // namespace

int EnemySizeOf(const Records& records, int slot) {
  const SceneState& scene = records.mapScene.scene;
  if (scene.troopId < 0 || scene.troopId >= kTroopCount || slot < 0 || slot >= kEnemySlots) return -1;
  return scene.enemySize[scene.troopId][slot];
}

// The counts are clamped to the row arrays, so loops up to members() or enemies() stay in bounds.
// The records are held by reference and must outlive this object.
BattlerAnchors::BattlerAnchors(const Records& records)
    : records_(records),
      members_(std::clamp(records.mapScene.scene.partyCount, 0, kPartyBattlers)),
      enemies_(std::clamp(records.mapScene.scene.enemyCount, 0, kEnemyBattlers)) {}

std::optional<AnchorPoint> BattlerAnchors::Member(int position) const {
  if (position < 0 || position >= kPartyBattlers) return std::nullopt;
  const PartyBattler& row = records_.battleScene.party[position];
  return AnchorPoint{row.screenX + row.rowOffset * 3 + 48, row.screenY + 96};
}

std::optional<AnchorPoint> BattlerAnchors::MemberWithoutRow(int position) const {
  if (position < 0 || position >= kPartyBattlers) return std::nullopt;
  const PartyBattler& row = records_.battleScene.party[position];
  return AnchorPoint{row.screenX + 48, row.screenY + 96};
}

std::optional<AnchorPoint> BattlerAnchors::Enemy(int slot) const {
  if (slot < 0 || slot >= kEnemyBattlers) return std::nullopt;
  const EnemyBattler& row = records_.battleScene.enemies[slot];
  const AnchorPoint offset = EnemyBodyOffset(EnemySizeOf(records_, slot));
  return AnchorPoint{row.screenX + 3 * offset.x, row.screenY + 3 * offset.y};
}

std::optional<AnchorPoint> BattlerAnchors::EnemyAsMember(int slot) const {
  if (slot < 0 || slot >= kEnemyBattlers) return std::nullopt;
  const EnemyBattler& row = records_.battleScene.enemies[slot];
  return AnchorPoint{row.screenX + 48, row.screenY + 96};
}

// The side flag is relative to the actor, so 1 means enemies for an enemy and party members for a
// party member. Validity covers only the row's range, not whether the target is absent or down.
BattlerTarget SingleTargetOf(const BattleSceneEntity& battle, const ActingBattler& acting) {
  BattlerTarget t;
  if (!acting.valid) return t;
  if (acting.enemy) {
    const EnemyBattler& e = battle.enemies[acting.row];
    t.enemy = acting.targetsOwnSide == 1;
    t.row = t.enemy ? e.enemyTarget[acting.slot] : e.partyTarget[acting.slot];
  } else {
    const PartyBattler& p = battle.party[acting.row];
    t.enemy = acting.targetsOwnSide == 0;
    t.row = t.enemy ? p.enemyTarget[acting.slot] : p.allyTarget[acting.slot];
  }
  t.valid = t.row >= 0 && t.row < (t.enemy ? kEnemyBattlers : kPartyBattlers);
  return t;
}
