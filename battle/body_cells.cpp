// The body cell every battler is drawn with, and the row and escape walks of a turn.
#include "battle/battler_state.h"
#include "battle/record_lookup.h"
#include "battle/sequencer_steps.h"
#include "world/map_scene_entity.h"

namespace {

// A source rectangle without a height: SetCell writes the width and the corner only.
struct Cell {
  int width;
  int x;
  int y;
};

// Battle sheet cells.
constexpr Cell kStanding{64, 0, 0};
constexpr Cell kHit{64, 128, 80};
constexpr Cell kReady{64, 192, 80};
constexpr Cell kCasting{64, 0, 160};
constexpr Cell kWeak{64, 64, 80};  // low hit points, poison; also paralysis
constexpr Cell kAsleep{64, 0, 80};
constexpr Cell kStone{64, 128, 160};
constexpr Cell kKnockedOut{64, 128, 0};
constexpr Cell kCheer{64, 448, 416};

// The victory pose by frames since the battle was decided (up to 24; it then loops).
struct VictoryStep {
  // Inclusive: the step still shows on this frame.
  int lastFrame;
  Cell cell;
};
// Must stay in ascending order, because the search takes the first step whose lastFrame is not yet
// passed: timer 5 skips {3} and lands on {6}, x 416.
constexpr VictoryStep kVictorySteps[] = {
    {3, {32, 320, 256}},  {6, {32, 416, 256}},  {9, {32, 448, 256}},  {12, {32, 480, 256}},
    {15, {32, 256, 336}}, {18, {32, 288, 336}}, {21, {32, 320, 336}}, {24, {32, 352, 336}},
};
// One past the last step of the table, so a timer of 1 or more is covered either by the table or
// by the loop.
constexpr int kVictoryLoopFrame = 25;
constexpr int kAnimCounterWrap = 16000000;

// The attack cells by phase 0..7 (phases 0..3 share one), by the weapon's pose class.
struct AttackCells {
  // windUp serves phases 0..3, strike4 and strike5 the phases in their names, follow phases 6 and
  // 7.
  Cell windUp, strike4, strike5, follow;
};
constexpr AttackCells kGunAttack{{64, 448, 80}, {64, 384, 80}, {64, 320, 80}, {64, 256, 80}};
constexpr AttackCells kAnimatedAttack{
    {64, 448, 160}, {64, 384, 160}, {64, 320, 160}, {64, 256, 160}};
constexpr AttackCells kBareHands{
    {64, 384, 336}, {64, 448, 336}, {64, 448, 336}, {64, 448, 336}};
constexpr AttackCells kWeaponAttack{{64, 448, 0}, {64, 384, 0}, {64, 320, 0}, {64, 256, 0}};

// Ordinary magic: phases 0 and 2, 1 and 3, 4, 5..7.
constexpr Cell kSpellA{64, 0, 160};
constexpr Cell kSpellB{64, 64, 160};
constexpr Cell kSpellRelease{64, 448, 416};
constexpr Cell kSpellHold{64, 384, 416};

// Items: phases 0..3 and 4..7.
constexpr Cell kItemReach{64, 0, 0};
constexpr Cell kItemUse{64, 448, 416};

// Walks: (32, x, 256) cells. The row walk by step 0..9; the escape walk cycles every 16.
constexpr int kWalkCellY = 256;
constexpr int kRowWalkX[10] = {320, 320, 288, 288, 256, 256, 288, 288, 320, 320};
constexpr int kEscapeWalkX[16] = {320, 320, 288, 288, 256, 256, 288, 288,
                                  320, 320, 352, 352, 384, 384, 352, 352};
constexpr int kRowWalkCells = 10;
// The last step is 43, which leaves the member 172 beyond its starting offset.
constexpr int kEscapeWalkCells = 44;
constexpr int kBackRowOffset = 16;

// Class 35 lies in the gap and is drawn with the cells of the later choices in SetAttackCell.
bool GunClass(int c) { return (c >= 32 && c <= 34) || (c >= 36 && c <= 39); }
bool AnimatedClass(int c) { return c >= 48 && c <= 68; }

void SetCell(BattleSceneEntity& battle, int battler, const Cell& cell) {
  battle.cellWidth[battler] = cell.width;
  battle.cellSrcX[battler] = cell.x;
  battle.cellSrcY[battler] = cell.y;
}

// A hit flash outranks the command state. With no flash and a state not named here, nothing is
// written and the battler keeps its previous cell.
void SetCellByCommandState(BattleSceneEntity& battle, int battler, int hitFlash, int state) {
  if (hitFlash == 1) {
    SetCell(battle, battler, kHit);
  } else if (state == COMMAND_CHOSEN) {
    SetCell(battle, battler, kReady);
  } else if (state == COMMAND_SPELL_CHOSEN) {
    SetCell(battle, battler, kCasting);
  } else if (state == COMMAND_PENDING) {
    SetCell(battle, battler, kStanding);
  }
}

void SetAttackCell(SequencerFrame& frame, int battler, int weapon) {
  const int c = ItemOrEmpty(frame.world, weapon).poseClass;
  // The pose class is tested before the bare-hands case, so weapon 0 gets the bare-hands cells
  // only when its record's class is in neither special range.
  const AttackCells& cells = GunClass(c)        ? kGunAttack
                             : AnimatedClass(c) ? kAnimatedAttack
                             : weapon == 0      ? kBareHands
                                                : kWeaponAttack;
  const int phase = frame.battle.phase;
  if (phase >= 0 && phase <= 3) SetCell(frame.battle, battler, cells.windUp);
  if (phase == 4) SetCell(frame.battle, battler, cells.strike4);
  if (phase == 5) SetCell(frame.battle, battler, cells.strike5);
  // Later phases match no test, so the last cell stays.
  if (phase == 6 || phase == 7) SetCell(frame.battle, battler, cells.follow);
}

void SetSpellCell(BattleSceneEntity& battle, int battler) {
  const int phase = battle.phase;
  if (phase == 0 || phase == 2) SetCell(battle, battler, kSpellA);
  if (phase == 1 || phase == 3) SetCell(battle, battler, kSpellB);
  if (phase == 4) SetCell(battle, battler, kSpellRelease);
  if (phase >= 5 && phase <= 7) SetCell(battle, battler, kSpellHold);
}

void SetItemCell(BattleSceneEntity& battle, int battler) {
  const int phase = battle.phase;
  if (phase >= 0 && phase <= 3) SetCell(battle, battler, kItemReach);
  if (phase >= 4 && phase <= 7) SetCell(battle, battler, kItemUse);
}

void SetMagicOrTechniqueCell(SequencerFrame& frame, int battler, int magicId, int weapon) {
  // Ids from this bound up are drawn as weapon attacks, the lower ones as spells.
  if (magicId >= kTechniqueMagicIdMin) {
    SetAttackCell(frame, battler, weapon);
  } else {
    SetSpellCell(frame.battle, battler);
  }
}

void WalkToOtherRow(BattleSceneEntity& battle, PartyBattler& row, int battler) {
  const int step = battle.rowChangeFrame;
  if (step < 0 || step >= kRowWalkCells) return;
  SetCell(battle, battler, {32, kRowWalkX[step], kWalkCellY});
  // Two units a step would give 18 at step 9, so the last step is pinned to the full 16. At step 4
  // the distance is 8: a front-row member stands at 8, a back-row one at 16 - 8 = 8. At step 9
  // they end at 16 and 0.
  const int travelled = step < 9 ? 2 * step : kBackRowOffset;
  row.rowOffset = row.backRow ? kBackRowOffset - travelled : travelled;
}

void WalkOff(BattleSceneEntity& battle, PartyBattler& row, int battler) {
  const int step = battle.escapeFrame;
  if (step < 0 || step >= kEscapeWalkCells) return;
  SetCell(battle, battler, {32, kEscapeWalkX[step % 16], kWalkCellY});
  // The walk starts from the row the member stands in: at step 10 the offset is 40 from the front
  // and 56 from the back.
  row.rowOffset = (row.backRow ? kBackRowOffset : 0) + 4 * step;
  if (step == 0) row.flip = 1;
}

void UpdateActingMemberCell(SequencerFrame& frame, int actor) {
  BattleSceneEntity& battle = frame.battle;
  PartyBattler& row = battle.party[actor];
  // A knocked-out member keeps the cell UpdatePartyCells gives it.
  if (row.knockedOut) return;
  const int s = battle.partySlot;
  const bool acts = ActorActs(battle, frame.scene);
  switch (frame.scene.commands[actor]) {
    case CMD_ATTACK:
      if (acts) SetAttackCell(frame, actor, row.weapon);
      break;
    case CMD_MAGIC:
      if (row.escaped || row.absent) break;
      // Cleared even when the member cannot act now, so that the slot never holds both ids.
      // DamageCase treats a spell as attack magic with element and ailment stages only while the
      // item id is 0.
      row.itemId[s] = 0;
      if (acts) SetMagicOrTechniqueCell(frame, actor, row.magicId[s], row.weapon);
      break;
    case CMD_ITEM:
      if (row.escaped || row.absent) break;
      // The mirror case: a leftover spell id would make DamageCase look up that spell's record
      // during an item's turn.
      row.magicId[s] = 0;
      if (acts) SetItemCell(battle, actor);
      break;
    case CMD_ROW:
      if (acts) WalkToOtherRow(battle, row, actor);
      break;
    case CMD_ESCAPE:
      // One roll a turn, and only for a member who can act at all.
      if (battle.escapeRolled == 0 && acts) {
        // The draw covers 100 values, so a strict comparison gives exactly kEscapeChancePercent in
        // a hundred.
        row.escaped = frame.draws.Uniform(0, 99) < kEscapeChancePercent ? 1 : 0;
        battle.escapeRolled = 1;
      }
      // ActorActs is asked again because the roll has just changed escaped, which the earlier
      // answer in acts did not see. On later frames escapeRolled is already 1, so the walk goes on
      // without a new roll.
      if (row.escaped == 1 && battle.escapeRolled == 1 && ActorActs(battle, frame.scene)) {
        WalkOff(battle, row, actor);
      }
      break;
    default:
      break;
  }
}

void UpdateActingEnemyCell(SequencerFrame& frame, int actor) {
  BattleSceneEntity& battle = frame.battle;
  const SceneState& scene = frame.scene;
  const int slot = EnemySlotOfBattler(actor);
  const EnemyBattler& row = battle.enemies[slot];
  const int t = battle.enemySlot;
  // A slot that holds no attack, magic or item, such as a guard or an escape, leaves the cell
  // alone.
  if (row.defeated || !(row.isAttack[t] || row.isMagic[t] || row.isItem[t])) return;
  if (!ActorActs(battle, scene)) return;
  const int troop = scene.troopId;
  // A troop id outside the table counts as size 0, which selects x 64 below.
  const int size = troop >= 0 && troop < kTroopCount ? scene.enemySize[troop][slot] : 0;
  const int x = size == 1 || size == 3 ? 128 : 64;
  // The cell alternates over phases 0 to 3 and then stays on its last value. Only the source
  // corner is written; the width is left as it was.
  if (battle.phase == 0 || battle.phase == 2) {
    battle.cellSrcX[actor] = x;
    battle.cellSrcY[actor] = 0;
  } else if (battle.phase == 1 || battle.phase == 3) {
    battle.cellSrcX[actor] = 0;
    battle.cellSrcY[actor] = 0;
  }
}

void UpdateHumanoidCells(SequencerFrame& frame) {
  BattleSceneEntity& battle = frame.battle;
  const SceneState& scene = frame.scene;
  for (int e = 0; e < kEnemyBattlers; ++e) {
    const EnemyBattler& row = battle.enemies[e];
    if (row.defeated) continue;
    const int battler = BattlerOfEnemySlot(e);
    // Written for the acting enemy too; its action cell below then replaces this one.
    SetCellByCommandState(battle, battler, row.hitFlash, scene.commandState[battler]);
  }
  const int actor = battle.actor;
  if (!IsEnemyBattler(actor)) return;
  EnemyBattler& row = battle.enemies[EnemySlotOfBattler(actor)];
  if (row.defeated || row.fled || row.absent) return;
  const int t = battle.enemySlot;
  const bool acts = ActorActs(battle, scene);
  if (row.isAttack[t]) {
    if (acts) SetAttackCell(frame, actor, row.weapon);
  } else if (row.isMagic[t]) {
    // Keeps one id per slot, as UpdateActingMemberCell does for members.
    row.itemId[t] = 0;
    if (acts) SetMagicOrTechniqueCell(frame, actor, row.magicId[t], row.weapon);
  } else if (row.isItem[t]) {
    row.magicId[t] = 0;
    if (acts) SetItemCell(battle, actor);
  }
}

}  // namespace

void UpdatePartyCells(SequencerFrame& frame) {
  BattleSceneEntity& battle = frame.battle;
  const SceneState& scene = frame.scene;
  for (int p = 0; p < kPartyBattlers; ++p) {
    PartyBattler& row = battle.party[p];
    if (!row.knockedOut) {
      // Later writes win, so the order here is the priority: command state, weakness, victory,
      // sleep, paralysis, stone. A poisoned member who is also asleep is drawn asleep.
      SetCellByCommandState(battle, p, row.hitFlash, scene.commandState[p]);
      if (row.lowHp || row.poison) SetCell(battle, p, kWeak);
      const int timer = battle.battleOverTimer;
      if (timer >= kVictoryLoopFrame) {
        row.animCounter = (row.animCounter + 1) % kAnimCounterWrap;
        // Twenty-four frames of cheering alternate with twenty-four at the sheet's origin. The
        // counter is not reset here, so the loop may begin anywhere in that cycle.
        if ((row.animCounter / 24) % 2 == 0) {
          SetCell(battle, p, kCheer);
        } else {
          battle.cellSrcX[p] = 0;
          battle.cellSrcY[p] = 0;
        }
      } else if (timer >= 1) {
        for (const VictoryStep& step : kVictorySteps) {
          if (timer <= step.lastFrame) {
            SetCell(battle, p, step.cell);
            break;
          }
        }
      }
      if (row.sleep) SetCell(battle, p, kAsleep);
      if (row.paralysis) SetCell(battle, p, kWeak);
      if (row.stone) SetCell(battle, p, kStone);
    } else {
      SetCell(battle, p, kKnockedOut);
    }
  }
}

void UpdateTurnCells(SequencerFrame& frame) {
  BattleSceneEntity& battle = frame.battle;
  const SceneState& scene = frame.scene;
  // Outside a turn nothing is written. Since this writes the same cells as UpdatePartyCells, an
  // action pose survives only if this runs after it.
  if (!TurnInProgress(battle, scene)) return;
  const int actor = battle.actor;
  if (!IsEnemyBattler(actor)) {
    UpdateActingMemberCell(frame, actor);
  } else if (scene.troopId != 2) {
    UpdateActingEnemyCell(frame, actor);
  }
  const int troop = scene.troopId;
  // Runs after the plain enemy cell above, so for a humanoid troop its cells are the ones that
  // remain. The range test must come first, because troopId indexes the table.
  if (troop >= 0 && troop < kTroopCount && scene.troopKind[troop] == TROOP_HUMANOID) {
    UpdateHumanoidCells(frame);
  }
}
