// The battle's clock: a round's set-up once every member has a command, then the turns in
// initiative order, each timed phase by phase, and the advance from one turn to the next.
#include <algorithm>

#include "battle/battle_view.h"
#include "battle/battler_state.h"
#include "battle/enemy_action_choice.h"
#include "battle/record_lookup.h"
#include "battle/sequencer_steps.h"
#include "world/map_scene_entity.h"

namespace {

// Runs the battle one frame at a time on the shared battle and scene records. SetUpRound gives the
// able enemies their actions and sorts every battler into turnOrder, from which TurnActor reads
// the battler at the current position. PrepareTurn works once per turn: it counts who can still
// fight, redraws a confused battler's action and clears the last results. RunPhaseTimer counts
// frames until PHASE_TURN_OVER or the end of a walk, and AdvanceTurn turns that into a next
// position, a boss's second action or the round's end. UpdateBattle fixes the order of these
// steps.
constexpr int kLastTurnPosition = kBattlerCount - 1;
constexpr int kRoundEnGain = 3;
constexpr int kWindowOpenCounter = 8;

bool InTable(int index, int size) { return index >= 0 && index < size; }

// Clamped so that loops running while t <= this result cover slot 0 even without extra actions and
// stop at slot kActionSlots - 1, whatever the row holds.
int ExtraActionSlots(const EnemyBattler& row) {
  return std::clamp(row.extraActions, 0, kActionSlots - 1);
}

// A Shell sort with the gaps 4 and 1 into descending initiative; equal keys never swap.
void SortTurnOrder(TurnOrderEntry (&order)[kBattlerCount]) {
  // The gap 1 pass is a full insertion sort, so the order ends up descending. Ties need not keep
  // battler order, because the gap 4 pass can carry an entry past its equal: with battlers 0 and 1
  // at 10, battler 4 at 12 and the rest lower, battler 0 moves to position 4 and then acts after
  // battler 1.
  for (const int gap : {4, 1}) {
    for (int i = gap; i < kBattlerCount; ++i) {
      for (int j = i - gap; j >= 0 && order[j].initiative < order[j + gap].initiative;
           j -= gap) {
        std::swap(order[j], order[j + gap]);
      }
    }
  }
}

int AgilityOf(const BattleSceneEntity& battle, int battler) {
  return IsEnemyBattler(battler) ? battle.enemies[EnemySlotOfBattler(battler)].agility
                                 : battle.party[battler].agility;
}

// Clearing turnPrepared makes PrepareTurn work again on the next frame, after PickActorAndColours
// has picked the new actor. A boss's second action starts here too, so it is prepared like a turn
// of its own.
void StartFreshTurn(BattleSceneEntity& battle) {
  battle.strikeRolled = 0;
  battle.retargeted = 0;
  battle.escapeRolled = 0;
  battle.turnPrepared = 0;
  battle.popupRise = 0;
  battle.phase = PHASE_RESOLVE;
  battle.phaseFrame = 0;
}

// The next turn position, or the end of the round after the last one.
void AdvancePosition(BattleSceneEntity& battle) {
  // Both positions step together: turnPosition is tested for the end of the round, while TurnActor
  // reads the copy. At the last position neither moves and roundOver is raised instead.
  if (battle.turnPosition < kLastTurnPosition) {
    ++battle.turnPosition;
    ++battle.turnPositionCopy;
  } else {
    battle.roundOver = 1;
  }
  StartFreshTurn(battle);
}

bool ConfusedNeverCasts(int id) {
  // Spells a confused member never casts: the empty id and those without a battle use.
  return id <= 0 || id == 8 || id == 9 || id == 10 || id == 26 || id == 74 || id >= kMagicRows;
}

// Replaces the member's chosen command by a chain of separate draws: attack 20%, magic 95% of the
// rest (76%), and the last 4% split about evenly between no command, guard and escape. A second
// step then picks the side and the target.
void ConfusePartyActor(SequencerFrame& frame, int actor, const TargetLists& targets) {
  MapSceneEntity& world = frame.world;
  SceneState& scene = frame.scene;
  PartyBattler& row = frame.battle.party[actor];
  BattleDraws& draws = frame.draws;
  const int s = frame.battle.partySlot;
  int& command = scene.commands[actor];

  if (draws.Uniform(0, 9999) < 2000) {
    command = CMD_ATTACK;
    row.targetsAll[s] = 0;
    row.targetsOwnSide[s] = 0;
  } else if (draws.Uniform(0, 9999) < 9500) {
    command = CMD_MAGIC;
    const int c = scene.partyMembers[actor];
    const bool known = InTable(c, kCharacterCount);
    // The count is held to the table's capacity so that the random index below stays inside the
    // character's row; a party entry that names no character counts as knowing no spell.
    const int spells = known ? std::clamp(world.learnedMagicCount[c], 0, kTableCapacity) : 0;
    if (spells >= 1) {
      row.magicId[s] = world.learnedMagic[c][draws.Uniform(0, spells - 1)].magicId;
    } else {
      command = CMD_NONE;
      row.magicId[s] = known ? world.learnedMagic[c][0].magicId : 0;
    }
    if (ConfusedNeverCasts(row.magicId[s])) command = CMD_NONE;
    // Kinds in the first group hit the whole side, those in the second do so for draws 50 to 99,
    // half the time, and the remaining kinds aim at one battler.
    const int kind = MagicOrEmpty(world, row.magicId[s]).targetKind;
    switch (kind) {
      case 3: case 8: case 9: case 14:
        row.targetsAll[s] = 1;
        break;
      case 4: case 5: case 10: case 11: case 12: case 13:
        row.targetsAll[s] = draws.Uniform(0, 99) >= 50 ? 1 : 0;
        break;
      default:
        row.targetsAll[s] = 0;
        break;
    }
    row.targetsOwnSide[s] = 0;
  } else if (draws.Uniform(0, 9999) < 3333) {
    command = CMD_NONE;
  } else if (draws.Uniform(0, 9999) < 5000) {
    command = CMD_GUARD;
  } else {
    command = row.escaped ? CMD_NONE : CMD_ESCAPE;
  }

  // Draws 33 to 99, 67 in 100, flip the side. Attack and magic have just set it to 0, so for them
  // the flip means their own side; the other commands flip whatever value was left there. A
  // negative pick keeps the earlier target.
  if (draws.Uniform(0, 99) >= 33) {
    row.targetsOwnSide[s] = row.targetsOwnSide[s] ? 0 : 1;
    const int ally = PickFrom(draws, targets.party, targets.partyCount);
    if (ally >= 0) row.allyTarget[s] = ally;
  } else {
    const int enemy = PickFrom(draws, targets.enemies, targets.enemyCount);
    if (enemy >= 0) row.enemyTarget[s] = enemy;
  }
}

// Redraws just the slot about to be used, so a boss's other slot keeps the action drawn at round
// set-up until its own turn is prepared.
void ConfuseEnemyActor(SequencerFrame& frame, int slot, const TargetLists& targets) {
  BattleSceneEntity& battle = frame.battle;
  EnemyBattler& row = battle.enemies[slot];
  const int t = battle.enemySlot;
  // The slot that acts now is drawn again from the enemy's own table.
  const EnemyActionEntry& chosen =
      battle.enemyActions[slot][ChooseEnemyAction(battle.enemyActions[slot], frame.draws)];
  WriteEnemyAction(row, t, chosen.type, chosen.id, chosen.side);
  // The flip must follow WriteEnemyAction, since it works on the side of the action now in the
  // slot. 67 draws in 100 flip it; a negative pick keeps the target drawn at round set-up.
  if (frame.draws.Uniform(0, 99) >= 33) {
    row.targetsOwnSide[t] = row.targetsOwnSide[t] ? 0 : 1;
    const int enemy = PickFrom(frame.draws, targets.enemies, targets.enemyCount);
    if (enemy >= 0) row.enemyTarget[t] = enemy;
  } else {
    const int member = PickFrom(frame.draws, targets.party, targets.partyCount);
    if (member >= 0) row.partyTarget[t] = member;
  }
}

// A whole-side action against a side with one able battler left aims at that one.
void NarrowToLastTarget(SequencerFrame& frame, int actor) {
  const SceneState& scene = frame.scene;
  BattleSceneEntity& battle = frame.battle;
  int* targetsAll = nullptr;
  bool ownSide = false;
  bool actorIsEnemy = IsEnemyBattler(actor);
  if (actorIsEnemy) {
    EnemyBattler& row = battle.enemies[EnemySlotOfBattler(actor)];
    targetsAll = &row.targetsAll[battle.enemySlot];
    ownSide = row.targetsOwnSide[battle.enemySlot] == 1;
  } else {
    PartyBattler& row = battle.party[actor];
    targetsAll = &row.targetsAll[battle.partySlot];
    ownSide = row.targetsOwnSide[battle.partySlot] == 1;
  }
  if (*targetsAll != 1) return;
  // Own side is relative to the actor: an enemy aiming at its own side and a member aiming at the
  // other side both come out as aiming at enemies (1 == 1 and 0 == 0), the two mixed cases as
  // aiming at the party.
  const bool aimsAtEnemies = ownSide == actorIsEnemy;
  // These counts are the ones PrepareTurn has just taken, so this must run after them. With none
  // able, the flag stays as it is.
  const int able = aimsAtEnemies ? scene.enemiesAble : scene.partyAble;
  if (able == 1) *targetsAll = 0;
}

// A template because party and enemy rows are separate types that share these field names.
template <class Row>
void ClearRowResult(Row& row) {
  row.resultValue = 0;
  row.hitAsTarget = 0;
  row.actionSucceeded = 0;
  row.critical = 0;
}

// Covers every battler and not just the last targets, so that no number, critical mark or
// reflection of one action is taken for a result of the next.
void ClearActionResults(BattleSceneEntity& battle) {
  for (PartyBattler& row : battle.party) ClearRowResult(row);
  for (EnemyBattler& row : battle.enemies) ClearRowResult(row);
  battle.hpDrained = 0;
  battle.mpDrained = 0;
  battle.enDrained = 0;
  battle.effectAnchor = 0;
  battle.actionFailed = 0;
  battle.costLacking = 0;
  battle.silenceInflicted = 0;
  battle.sparkTarget = 0;
  std::fill(std::begin(battle.reflectKind), std::end(battle.reflectKind), 0);
  std::fill(std::begin(battle.flashClearPending), std::end(battle.flashClearPending), 0);
  std::fill(std::begin(battle.reflectedToCaster), std::end(battle.reflectedToCaster), 0);
  battle.enemyStrikeFrame = 0;
  battle.partyStrikeFrame = 0;
  battle.enemyStrikeCycle = 0;
  battle.partyStrikeCycle = 0;
}

void PickActorAndColours(SequencerFrame& frame) {
  BattleSceneEntity& battle = frame.battle;
  const SceneState& scene = frame.scene;
  battle.actor = TurnActor(battle);
  // actorEnemy keeps the last enemy that acted while a member has the turn, so a reader has to
  // check actor first, as RebuildMasks does.
  if (IsEnemyBattler(battle.actor)) battle.actorEnemy = EnemySlotOfBattler(battle.actor);
  const uint32_t blink = static_cast<uint32_t>(scene.blinkAlpha);
  // The blink value goes into the alpha byte over white: 100 gives 164, or 0xA4FFFFFF. It has to
  // stay at 191 or below, since 192 + 64 no longer fits the byte and the alpha would drop to 0.
  battle.cursorColour = ((blink + 64u) << 24) | 0x00FFFFFFu;
  // All tints go back to white every frame, so the highlight below disappears by itself once the
  // member is no longer choosing a command.
  for (PartyBattler& row : battle.party) row.tint = kOpaqueWhite;
  const int member = battle.commandMember;
  if (frame.world.menu.windowCounter[COUNTER_COMMAND] >= kWindowOpenCounter &&
      InTable(member, kPartyBattlers) && battle.party[member].commandActive) {
    // The blink moves the green byte alone: 100 gives 196, or 0xFFFFC4FF.
    battle.party[member].tint = 0xFFFF00FFu | ((blink + 96u) << 8);
  }
}

}  // namespace

// Out-of-range values are pulled to the nearest valid entry. Once AdvanceTurn has stepped the
// position, this already names the next battler, while battle.actor holds the one who just acted
// until the next frame.
int TurnActor(const BattleSceneEntity& battle) {
  const int position = std::clamp(battle.turnPositionCopy, 0, kLastTurnPosition);
  return std::clamp(battle.turnOrder[position].battler, 0, kBattlerCount - 1);
}

// Rebuilt whenever it is needed, as battlers drop out during a round. A side with nobody to aim at
// has a count of 0.
TargetLists BuildTargetLists(const BattleSceneEntity& battle) {
  TargetLists lists;
  for (int p = 0; p < kPartyBattlers; ++p) {
    if (PartyTargetable(battle.party[p])) lists.party[lists.partyCount++] = p;
  }
  for (int e = 0; e < kEnemyBattlers; ++e) {
    if (EnemyAble(battle.enemies[e])) lists.enemies[lists.enemyCount++] = e;
  }
  return lists;
}

// Works on one frame per round: roundPrepared, set below, turns later calls away. The order of the
// draws (actions, initiative, targets) is part of the result for a given sequence of draws.
void SetUpRound(SequencerFrame& frame) {
  SceneState& scene = frame.scene;
  BattleSceneEntity& battle = frame.battle;
  BattleDraws& draws = frame.draws;
  if (scene.roundRunning != 1 || battle.roundPrepared != 0) return;

  for (PartyBattler& row : battle.party) {
    if (row.knockedOut == 0 && row.stone == 0 && row.escaped == 0 && row.absent == 0) {
      // Able members regain 3 EN, capped at their maximum: 9 of 10 becomes 10.
      row.en = std::min(row.en + kRoundEnGain, row.maxEn);
    }
  }
  frame.world.menu.memberCursor = 0;
  battle.endOfRoundStep = 0;
  battle.endOfRoundTick = 0;
  battle.partySlot = 0;
  battle.enemySlot = 0;
  std::fill(std::begin(battle.cellSrcX), std::end(battle.cellSrcX), 0);
  std::fill(std::begin(battle.cellSrcY), std::end(battle.cellSrcY), 0);
  for (PartyBattler& row : battle.party) row.poisonApplied = 0;
  for (EnemyBattler& row : battle.enemies) row.poisonApplied = 0;

  for (EnemyBattler& row : battle.enemies) {
    // Every enemy is emptied first, because the loop below skips those unable to act and they
    // would otherwise keep last round's action.
    for (int t = 0; t <= ExtraActionSlots(row); ++t) WriteEnemyAction(row, t, EACT_NONE, 0, 0);
  }
  for (int e = 0; e < kEnemyBattlers; ++e) {
    EnemyBattler& row = battle.enemies[e];
    if (!EnemyAble(row)) continue;
    for (int t = 0; t <= ExtraActionSlots(row); ++t) {
      const EnemyActionEntry& chosen =
          battle.enemyActions[e][ChooseEnemyAction(battle.enemyActions[e], draws)];
      WriteEnemyAction(row, t, chosen.type, chosen.id, chosen.side);
    }
  }

  battle.silenceInflicted = 0;
  battle.roundPrepared = 1;
  ++frame.frameState.round;

  for (int b = 0; b < kBattlerCount; ++b) {
    const int agility = std::max(AgilityOf(battle, b), 0);
    // With agility 128 the draw is 0 to 4, and 128 - 2 is added, giving 126 to 130. Below 32 there
    // is no chance in it: 31 gives 31. Battlers out of the fight get an entry as well, so
    // turnOrder holds each battler once.
    const int initiative = draws.Uniform(0, agility / 32) + agility - agility / 64;
    battle.turnOrder[b] = {b, initiative};
  }
  SortTurnOrder(battle.turnOrder);

  const TargetLists targets = BuildTargetLists(battle);
  for (EnemyBattler& row : battle.enemies) {
    for (int t = 0; t <= ExtraActionSlots(row); ++t) {
      // Each slot gets a target on both sides, whichever side its action aims at, so a party and
      // an enemy target are both at hand if confusion flips the side later.
      const int member = PickFrom(draws, targets.party, targets.partyCount);
      if (member >= 0) row.partyTarget[t] = member;
      const int enemy = PickFrom(draws, targets.enemies, targets.enemyCount);
      if (enemy >= 0) row.enemyTarget[t] = enemy;
    }
  }

  // The round's first turn starts at its first phase and is prepared like every later one.
  battle.phase = PHASE_RESOLVE;
  battle.phaseFrame = 0;
  battle.turnPrepared = 0;
}

// Runs on the first frame of a turn and does nothing on the others, so the counts stay those of
// the turn's start.
void PrepareTurn(SequencerFrame& frame) {
  SceneState& scene = frame.scene;
  BattleSceneEntity& battle = frame.battle;
  if (battle.turnPrepared != 0) return;
  battle.turnPrepared = 1;

  scene.partyAble = 0;
  scene.partyAlive = 0;
  for (const PartyBattler& row : battle.party) {
    // Able asks whether the member can be targeted; alive looks at knockedOut alone, so a member
    // who escaped with that flag clear still counts as alive.
    scene.partyAble += PartyTargetable(row) ? 1 : 0;
    scene.partyAlive += row.knockedOut == 0 ? 1 : 0;
  }
  scene.enemiesAble = 0;
  scene.enemiesAlive = 0;
  for (const EnemyBattler& row : battle.enemies) {
    scene.enemiesAble += EnemyAble(row) ? 1 : 0;
    scene.enemiesAlive += row.defeated == 0 ? 1 : 0;
  }

  // Between rounds (the opening frame, the frame after the last turn) nobody takes a turn,
  // so nobody's action is changed.
  if (TurnInProgress(battle, scene)) {
    const int actor = TurnActor(battle);
    const TargetLists targets = BuildTargetLists(battle);
    if (IsEnemyBattler(actor)) {
      const int slot = EnemySlotOfBattler(actor);
      if (battle.enemies[slot].confusion == 1) ConfuseEnemyActor(frame, slot, targets);
    } else if (battle.party[actor].confusion == 1) {
      ConfusePartyActor(frame, actor, targets);
    }
    // Comes after the confusion step, which may have rewritten both the side and the whole-side
    // flag this reads.
    NarrowToLastTarget(frame, actor);
  }

  ClearActionResults(battle);
}

void CObjectZoDXBtl::UpdateBattle() {
  FirstDrawEngineDraws draws;
  UpdateBattle(draws);
}

// The actor is picked after the round set-up, which may have just sorted the order, and before the
// steps that use it. The timer runs before AdvanceTurn, so a turn that ends moves on in the same
// frame. The masks come last and see the enemy slot and commands as this frame leaves them.
void CObjectZoDXBtl::UpdateBattle(BattleDraws& draws) {
  SequencerFrame frame{mapScene_, mapScene_.scene, battleScene_, draws, frameState_};
  SetUpRound(frame);
  PickActorAndColours(frame);
  PrepareTurn(frame);
  UpdatePartyCells(frame);
  UpdateTurnCells(frame);
  RunPhaseTimer(frame);
  AdvanceTurn(frame);
  RebuildMasks(frame);
}

void CObjectZoDXBtl::SetEnemyAction(int e, int t, int type, int id, int side) {
  if (!InTable(e, kEnemyBattlers)) return;
  WriteEnemyAction(battleScene_.enemies[e], t, type, id, side);
}

void RunPhaseTimer(SequencerFrame& frame) {
  const SceneState& scene = frame.scene;
  BattleSceneEntity& battle = frame.battle;
  if (!TurnInProgress(battle, scene)) return;
  // Counted before it is compared, so a phase lasts exactly its length in frames. Walks use the
  // same counter while the phase itself stands still.
  if (battle.phase < PHASE_TURN_OVER) ++battle.phaseFrame;

  // Skips the remaining phases; AdvanceTurn sees PHASE_TURN_OVER in this same frame, so such a
  // turn does not hold up the round.
  auto endTurnNow = [&battle] {
    battle.phase = PHASE_TURN_OVER;
    battle.phaseFrame = 0;
  };
  auto stepPhases = [&battle](bool strikeQuick) {
    const bool quickPhase =
        battle.phase == PHASE_STRIKE_FIRST || battle.phase == PHASE_STRIKE_SECOND;
    // Just the two strike phases are shortened, and only for attacks and for magic ids from
    // kTechniqueMagicIdMin up.
    const int length = strikeQuick && quickPhase ? kStrikePhaseFrames : kPhaseFrames;
    if (battle.phase < PHASE_TURN_OVER && battle.phaseFrame >= length) {
      ++battle.phase;
      battle.phaseFrame = 0;
    }
  };

  const int actor = battle.actor;
  if (IsEnemyBattler(actor)) {
    // Whatever its action (guard, escape and no action included), an enemy's turn runs
    // through every phase.
    if (ActorActs(battle, scene)) {
      stepPhases(false);
    } else {
      endTurnNow();
    }
    return;
  }

  PartyBattler& row = battle.party[actor];
  if (!ActorActs(battle, scene)) {
    endTurnNow();
    return;
  }
  switch (scene.commands[actor]) {
    case CMD_ATTACK:
      stepPhases(true);
      break;
    case CMD_MAGIC:
      stepPhases(row.magicId[battle.partySlot] >= kTechniqueMagicIdMin);
      break;
    case CMD_ITEM:
      stepPhases(false);
      break;
    case CMD_ROW:
      // A row change is timed in steps of kWalkStepFrames frames, not in phases, and AdvanceTurn
      // ends the turn after kWalkSteps of them.
      if (battle.phaseFrame >= kWalkStepFrames) {
        ++battle.rowChangeFrame;
        battle.phaseFrame = 0;
      }
      break;
    case CMD_ESCAPE:
      // Both flags must be set by the time the timer runs; otherwise there is no walk and the turn
      // ends on this frame.
      if (row.escaped == 1 && battle.escapeRolled == 1) {
        if (battle.phaseFrame >= kWalkStepFrames) {
          ++battle.escapeFrame;
          battle.phaseFrame = 0;
        }
      } else {
        endTurnNow();
      }
      break;
    default:  // guard, no command
      endTurnNow();
      break;
  }
}

void AdvanceTurn(SequencerFrame& frame) {
  SceneState& scene = frame.scene;
  BattleSceneEntity& battle = frame.battle;
  if (!TurnInProgress(battle, scene)) return;
  const int actor = battle.actor;

  if (!IsEnemyBattler(actor)) {
    PartyBattler& row = battle.party[actor];
    const int command = scene.commands[actor];
    // The walks are tested before the phase, because the phase does not reach PHASE_TURN_OVER
    // during a walk and the check further down would return first.
    if (command == CMD_ROW && battle.rowChangeFrame >= kWalkSteps) {
      row.backRow = row.backRow ? 0 : 1;
      scene.commandState[actor] = COMMAND_PENDING;
      AdvancePosition(battle);
      // Without this the next row change would count as finished on its first frame.
      battle.rowChangeFrame = 0;
      return;
    }
    if (command == CMD_ESCAPE && battle.escapeFrame >= kWalkSteps) {
      scene.commandState[actor] = COMMAND_PENDING;
      AdvancePosition(battle);
      battle.rowChangeFrame = 0;
      battle.escapeFrame = 0;
      return;
    }
    if (battle.phase < PHASE_TURN_OVER) return;
    // Guard, no command and an escape without a walk leave commandState untouched here.
    if (command == CMD_ATTACK || command == CMD_MAGIC || command == CMD_ITEM) {
      scene.commandState[actor] = COMMAND_PENDING;
    }
    AdvancePosition(battle);
    return;
  }

  if (battle.phase < PHASE_TURN_OVER) return;
  if (battle.turnPosition >= kLastTurnPosition) {
    // The last position gets no second action.
    battle.roundOver = 1;
  } else if (IsBossTroop(scene.troopId) &&
             battle.enemySlot < battle.enemies[EnemySlotOfBattler(actor)].extraActions) {
    ++battle.enemySlot;  // the same enemy acts again with its next slot
  } else {
    ++battle.turnPosition;
    ++battle.turnPositionCopy;
    battle.enemySlot = 0;
  }
  StartFreshTurn(battle);
}
