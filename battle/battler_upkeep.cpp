/*
 * Settles the battler rows in one ordered pass, where later steps read flags that earlier ones
 * set. The acting enemy's escape comes first, then new knock-outs and defeats, the point clamps,
 * the revivals, and last the weapon cells. Rows that are down skip the clamp and revival comes
 * after it, so a revived battler is first clamped on the next call. The phase is read once at the
 * start and that value gates the whole pass.
 */
#include "battle/battler_upkeep.h"

#include <algorithm>

#include "battle/battler_rows.h"
#include "battle/battler_state.h"
#include "battle/record_lookup.h"
#include "battle/sequencer_steps.h"
#include "world/map_scene_entity.h"

namespace {

constexpr uint32_t kAlphaStep = 0x11000000u;  // 255 to 0 in 15 frames
constexpr int kDeathFadeFirstPhase = 10;

uint32_t Alpha(uint32_t colour) { return colour >> 24; }

// One step of a fade; false once the colour is fully transparent.
bool FadeStep(uint32_t& tint) {
  // The step that reaches zero still returns true; false comes on the call after it.
  if (Alpha(tint) == 0) return false;
  // The step's low 24 bits are zero, so only alpha changes: 0xFFFFFFFF becomes 0xEEFFFFFF. An
  // alpha below one step drops straight to 0 instead of wrapping round.
  tint = tint >= kAlphaStep ? tint - kAlphaStep : (tint & 0x00FFFFFFu);
  return true;
}

template <class Row>
void ClampPoints(Row& row) {
  row.hp = std::max(std::min(row.hp, row.maxHp), 0);
  row.mp = std::max(std::min(row.mp, row.maxMp), 0);
  row.en = std::max(std::min(row.en, row.maxEn), 0);
}

// Pose cell: column, row and sheet of the weapon's pose class; slash cell from its subtype.
struct WeaponCells {
  int poseColumn, poseRow, poseSheet;
  int slashColumn, slashRow, slashSheet;
};

WeaponCells CellsOfWeapon(const MapSceneEntity& world, int weapon) {
  const ItemRecord& item = ItemOrEmpty(world, weapon);
  WeaponCells cells{};
  const int c = item.poseClass;
  cells.poseColumn = c % 8;
  // Eight columns by three rows make a sheet of 24 classes: class 30 gives column 6, r 3, so sheet
  // 1, row 0.
  const int r = c / 8;
  if (c < 24) {
    cells.poseSheet = 0;
    cells.poseRow = r;
  } else if (c > 47) {
    cells.poseSheet = 2;
    cells.poseRow = r - 6;
  } else {
    cells.poseSheet = 1;
    cells.poseRow = r - 3;
  }
  if (weapon != 0) {
    const int v = item.subtype;
    cells.slashColumn = v % 2;
    // Two columns by three rows here: subtype 9 gives column 1, sr 4, so sheet 1, row 1. From sr 6
    // on the sheet stays 2.
    const int sr = v / 2;
    cells.slashSheet = sr < 3 ? 0 : sr < 6 ? 1 : 2;
    cells.slashRow = sr - 3 * cells.slashSheet;
  } else {
    cells.slashColumn = 0;
    cells.slashRow = 0;
    cells.slashSheet = 2;
  }
  return cells;
}

}  // namespace

void KeepBattlerRows(BattleSceneEntity& battle, MapSceneEntity& world) {
  const SceneState& scene = world.scene;
  const int phase = battle.phase;

  // An enemy that acts with an escape slot fades out and is gone at phase 11. The actor is
  // the one of the turn now in the order (after this frame's advance, if any).
  const int actor = TurnActor(battle);
  if (IsEnemyBattler(actor) && ActorActs(battle, scene)) {
    EnemyBattler& row = battle.enemies[EnemySlotOfBattler(actor)];
    const int t = std::clamp(battle.enemySlot, 0, kActionSlots - 1);
    if (row.isEscape[t] == 1 && row.absent == 0) {
      // FadeStep stands first so that the fade moves on in every phase; fled waits for full
      // transparency as well as the phase.
      if (!FadeStep(row.tint) && phase == PHASE_KNOCK_OUTS) row.fled = 1;
    }
  }

  for (PartyBattler& row : battle.party) {
    if (row.knockedOut == 0 && row.stone == 0 && row.hp < 1 && phase == PHASE_KNOCK_OUTS) {
      row.knockedOut = 1;
      ClearSixStatuses(row);
    }
  }

  for (EnemyBattler& row : battle.enemies) {
    if (row.defeated != 0 || row.hp >= 1) continue;
    // Defeat waits for the fade: from alpha 255, fifteen calls fade the row and the sixteenth
    // marks it defeated.
    if (Alpha(row.tint) != 0) {
      if (phase >= kDeathFadeFirstPhase) FadeStep(row.tint);
    } else {
      row.defeated = 1;
      ClearSixStatuses(row);
    }
  }

  for (PartyBattler& row : battle.party) {
    if (row.knockedOut == 0) {
      // Integer division: with maxHp 50 the mark is set at 12 and cleared at 13.
      row.lowHp = row.hp <= row.maxHp / 4 ? 1 : 0;  // judged before the clamp
      ClampPoints(row);
    }
  }
  for (PartyBattler& row : battle.party) {
    if (row.hp > 0 && row.escaped == 0 && row.absent == 0 && phase == PHASE_KNOCK_OUTS) {
      row.knockedOut = 0;
    }
  }

  for (EnemyBattler& row : battle.enemies) {
    if (row.defeated == 0) ClampPoints(row);
  }
  for (EnemyBattler& row : battle.enemies) {
    // An enemy marked fled earlier in this call fails this test, so it stays transparent.
    if (row.hp > 0 && row.fled == 0 && row.absent == 0 && phase == PHASE_KNOCK_OUTS) {
      row.defeated = 0;
      row.tint = kOpaqueWhite;
    }
  }

  for (PartyBattler& row : battle.party) {
    const WeaponCells cells = CellsOfWeapon(world, row.weapon);
    row.poseCell[PARTY_POSE_COLUMN] = cells.poseColumn;
    row.poseCell[PARTY_POSE_ROW] = cells.poseRow;
    row.poseCell[PARTY_SLASH_COLUMN] = cells.slashColumn;
    row.poseCell[PARTY_SLASH_ROW] = cells.slashRow;
    row.poseCell[PARTY_POSE_SHEET] = cells.poseSheet;
    row.poseCell[PARTY_SLASH_SHEET] = cells.slashSheet;
  }
  for (EnemyBattler& row : battle.enemies) {
    const WeaponCells cells = CellsOfWeapon(world, row.weapon);
    row.poseCell[ENEMY_POSE_SHEET] = cells.poseSheet;
    row.poseCell[ENEMY_POSE_COLUMN] = cells.poseColumn;
    row.poseCell[ENEMY_POSE_ROW] = cells.poseRow;
    row.poseCell[ENEMY_SLASH_SHEET] = cells.slashSheet;
    row.poseCell[ENEMY_SLASH_COLUMN] = cells.slashColumn;
    row.poseCell[ENEMY_SLASH_ROW] = cells.slashRow;
  }
}
