// The action executor's frame: the prologue, the twenty action blocks in their order with
// their gates, the physical attacks, and the epilogue that stores the targets.
#include "battle/action_executor.h"

#include <type_traits>

#include "battle/action_blocks.h"
#include "battle/action_context.h"
#include "battle/battler_state.h"
#include "battle/safe_amounts.h"

namespace {

// The strike roll of attacker a against target t: critical, hit and evasion, and the damage
// into the single-target register of t's side.
template <class Attacker, class Target>
void StrikeRoll(ActionContext& context, Attacker& a, Target& t, int& result) {
  BattleDraws& random = context.random;
  if (RollPercent(random) < a.criticalRate) {
    a.critical = 1;
    a.actionSucceeded = 1;
    t.hitAsTarget = 1;
  } else {
    a.actionSucceeded = RollPercent(random) < a.hitRate ? 1 : 0;
    t.hitAsTarget = RollPercent(random) >= t.evasion ? 1 : 0;
  }
  if (a.critical == 1) {
    // Defence does not count; an attacker without attack still deals 1.
    result = VaryAmount(random, Product(2, a.attack));
    if (result <= 0) result = 1;
  } else if (a.actionSucceeded == 1 && t.hitAsTarget == 1) {
    const int64_t damage = static_cast<int64_t>(a.attack) - t.defence;
    if (damage > 0) result = VaryAmount(random, damage);
    if (result <= 0) result = 1;
  }
  if (a.actionSucceeded == 1 && t.hitAsTarget == 1) context.PlaySe(SE_HIT);
}

struct StrikeCounters {
  int& frame;
  int& cycle;
};

// One frame of a physical attack on target copy `t` (blocks 1, 6, 11 and 16).
template <class Attacker, class Target>
void AttackFrame(ActionContext& context, int& t, StrikeCounters counters) {
  BattleSceneEntity& battle = context.battle;
  SideRows<Target> side = RowsOf<Target>(context);
  Attacker& a = ActorRow<Attacker>(context);
  constexpr bool ownSide = std::is_same_v<Attacker, Target>;

  counters.frame += 1;
  if (counters.frame >= 4) {
    counters.frame = 0;
    // The roll is made once a turn. A target that can no longer be hit is replaced once,
    // before that roll (later strike steps only repeat the hit's wake-up and jolt).
    if (side.On(TargetList::kOrdinary, t)) {
      if (counters.cycle == 0 && battle.strikeRolled == 0) {
        StrikeRoll(context, a, side[t], side.SingleRegister());
        battle.strikeRolled = 1;
      }
    } else if (counters.cycle == 0 && battle.retargeted == 0 && battle.strikeRolled == 0) {
      t = side.Pick(TargetList::kOrdinary, t, context.random);
      if (side.Has(t)) {
        a.critical = 0;
        a.actionSucceeded = 0;
        side[t].hitAsTarget = 0;
        StrikeRoll(context, a, side[t], side.SingleRegister());
      }
      battle.strikeRolled = 1;
      battle.retargeted = 1;
    }
    if (side.Has(t) && a.actionSucceeded == 1 && side[t].hitAsTarget == 1) {
      Target& target = side[t];
      target.sleep = 0;  // the hit wakes it
      if constexpr (std::is_same_v<Target, PartyBattler>) target.hitFlash = 1;
      target.hitJolt += a.critical == 1 ? 9 : 6;
    }
    if constexpr (ownSide) counters.cycle = (counters.cycle + 1) % 8;
  }
  if constexpr (std::is_same_v<Target, PartyBattler>) {
    if (battle.phase == 7 && battle.phaseFrame == 7 && side.Has(t)) side[t].hitFlash = 0;
  }
}

}  // namespace

void CObjectZoDXBtl20::ExecuteAction() {
  // One source for the frame's re-target draws, rolls and spreads.
  FirstDrawEngineDraws fresh;
  ActionContext context(mapScene_, battle_, &audio_, random_ != nullptr ? *random_ : fresh);
  RunBlocks(context);
}

void CObjectZoDXBtl20::RunBlocks(ActionContext& context) {
  BattleSceneEntity& battle = context.battle;
  SceneState& scene = context.scene;

  // Prologue.
  for (int p = 0; p < context.party.count; ++p) context.party[p].hitJolt = 0;
  for (int e = 0; e < context.enemies.count; ++e) context.enemies[e].hitJolt = 0;
  if (battle.turnPosition < 0 || battle.turnPosition >= kBattlerCount) return;
  battle.actor = battle.turnOrder[battle.turnPosition].battler;
  if (battle.actor >= scene.partyCount) battle.actorEnemy = battle.actor - scene.partyCount;
  if (!context.ActorValid()) return;

  const bool partyActs = context.PartyActs();
  PartyBattler* member = partyActs ? &context.party[battle.actor] : nullptr;
  EnemyBattler* enemy = partyActs ? nullptr : &context.enemies[battle.actorEnemy];
  const int slot = partyActs ? battle.partySlot : battle.enemySlot;
  TargetCopies copies;
  if (member) {
    copies.otherSide = member->enemyTarget[slot];
    copies.ownSide = member->allyTarget[slot];
  } else {
    copies.otherSide = enemy->partyTarget[slot];
    copies.ownSide = enemy->enemyTarget[slot];
  }

  // Only a battler able to act acts, and only while its turn is being played.
  const bool running =
      scene.roundRunning == 1 && battle.battleOverTimer == 0 && ActorActs(battle, scene);
  const bool strikePhase = battle.phase >= 4 && battle.phase <= 7;
  const bool resolveFrame = battle.phase == 0 && battle.phaseFrame == 1;
  const auto effect = [this](int (CObjectZoDXBtl20::*apply)(int)) {
    return EffectMember([this, apply](int target) { return (this->*apply)(target); });
  };

  // The gates of a block are read when it comes: a spell turned back by block 2 or 12
  // makes the slot an own-side one, so block 7 or 17 casts it again this frame.
  const auto memberBlock = [&](int command, int ownSide, int wholeSide, bool magic) {
    return running && member != nullptr &&
           battle.turnPosition < scene.partyCount + scene.enemyCount && member->knockedOut == 0 &&
           scene.commands[battle.actor] == command && (!magic || member->silence == 0) &&
           member->targetsOwnSide[slot] == ownSide && member->targetsAll[slot] == wholeSide;
  };
  const auto enemyBlock = [&](const int* kind, int ownSide, int wholeSide, bool magic) {
    return running && enemy != nullptr && battle.roundOver == 0 && kind[slot] == 1 &&
           enemy->defeated == 0 && (!magic || enemy->silence == 0) &&
           enemy->targetsOwnSide[slot] == ownSide && enemy->targetsAll[slot] == wholeSide;
  };
  StrikeCounters partyStrike{battle.partyStrikeFrame, battle.partyStrikeCycle};
  StrikeCounters enemyStrike{battle.enemyStrikeFrame, battle.enemyStrikeCycle};

  // Blocks 1 to 10: a party member acts.
  if (memberBlock(CMD_ATTACK, 0, 0, false) && strikePhase)
    AttackFrame<PartyBattler, EnemyBattler>(context, copies.otherSide, partyStrike);
  if (memberBlock(CMD_MAGIC, 0, 0, true) && resolveFrame)
    RunOneTargetMagic(context, Aim::kPartyOnEnemies, copies,
                      effect(&CObjectZoDXBtl20::ApplyMagicPartyToEnemy));
  if (memberBlock(CMD_ITEM, 0, 0, false) && resolveFrame)
    RunOneTargetItem(context, Aim::kPartyOnEnemies, copies,
                     effect(&CObjectZoDXBtl20::ApplyItemPartyToEnemy));
  if (memberBlock(CMD_MAGIC, 0, 1, true) && resolveFrame)
    RunWholeSideMagic(context, Aim::kPartyOnEnemies, copies,
                      effect(&CObjectZoDXBtl20::ApplyMagicPartyToEnemyAll));
  if (memberBlock(CMD_ITEM, 0, 1, false) && resolveFrame)
    RunWholeSideItem(context, Aim::kPartyOnEnemies);
  if (memberBlock(CMD_ATTACK, 1, 0, false) && strikePhase)
    AttackFrame<PartyBattler, PartyBattler>(context, copies.ownSide, partyStrike);
  if (memberBlock(CMD_MAGIC, 1, 0, true) && resolveFrame)
    RunOneTargetMagic(context, Aim::kPartyOnParty, copies,
                      effect(&CObjectZoDXBtl20::ApplyMagicPartyToParty));
  if (memberBlock(CMD_ITEM, 1, 0, false) && resolveFrame)
    RunOneTargetItem(context, Aim::kPartyOnParty, copies,
                     effect(&CObjectZoDXBtl20::ApplyItemPartyToParty));
  if (memberBlock(CMD_MAGIC, 1, 1, true) && resolveFrame)
    RunWholeSideMagic(context, Aim::kPartyOnParty, copies,
                      effect(&CObjectZoDXBtl20::ApplyMagicPartyToPartyAll));
  if (memberBlock(CMD_ITEM, 1, 1, false) && resolveFrame)
    RunWholeSideItem(context, Aim::kPartyOnParty);

  // Blocks 11 to 20: an enemy acts.
  if (enemy != nullptr) {
    if (enemyBlock(enemy->isAttack, 0, 0, false) && strikePhase)
      AttackFrame<EnemyBattler, PartyBattler>(context, copies.otherSide, enemyStrike);
    if (enemyBlock(enemy->isMagic, 0, 0, true) && resolveFrame)
      RunOneTargetMagic(context, Aim::kEnemiesOnParty, copies,
                        effect(&CObjectZoDXBtl20::ApplyMagicEnemyToParty));
    if (enemyBlock(enemy->isItem, 0, 0, false) && resolveFrame)
      RunOneTargetItem(context, Aim::kEnemiesOnParty, copies,
                       effect(&CObjectZoDXBtl20::ApplyItemEnemyToParty));
    if (enemyBlock(enemy->isMagic, 0, 1, true) && resolveFrame)
      RunWholeSideMagic(context, Aim::kEnemiesOnParty, copies,
                        effect(&CObjectZoDXBtl20::ApplyMagicEnemyToPartyAll));
    if (enemyBlock(enemy->isItem, 0, 1, false) && resolveFrame)
      RunWholeSideItem(context, Aim::kEnemiesOnParty);
    if (enemyBlock(enemy->isAttack, 1, 0, false) && strikePhase)
      AttackFrame<EnemyBattler, EnemyBattler>(context, copies.ownSide, enemyStrike);
    if (enemyBlock(enemy->isMagic, 1, 0, true) && resolveFrame)
      RunOneTargetMagic(context, Aim::kEnemiesOnEnemies, copies,
                        effect(&CObjectZoDXBtl20::ApplyMagicEnemyToEnemy));
    if (enemyBlock(enemy->isItem, 1, 0, false) && resolveFrame)
      RunOneTargetItem(context, Aim::kEnemiesOnEnemies, copies,
                       effect(&CObjectZoDXBtl20::ApplyItemEnemyToEnemy));
    if (enemyBlock(enemy->isMagic, 1, 1, true) && resolveFrame)
      RunWholeSideMagic(context, Aim::kEnemiesOnEnemies, copies,
                        effect(&CObjectZoDXBtl20::ApplyMagicEnemyToEnemyAll));
    if (enemyBlock(enemy->isItem, 1, 1, false) && resolveFrame)
      RunWholeSideItem(context, Aim::kEnemiesOnEnemies);
  }

  // Hit flashes of party members end at phase 7, frame 7, whatever acted.
  if (battle.phase == 7 && battle.phaseFrame == 7) {
    if (battle.flashClearPending[0] == 1 && member && context.party.Has(copies.ownSide))
      context.party[copies.ownSide].hitFlash = 0;
    if (battle.flashClearPending[2] == 1 && enemy && context.party.Has(copies.otherSide))
      context.party[copies.otherSide].hitFlash = 0;
    if (battle.flashClearPending[1] == 1 || battle.flashClearPending[3] == 1) {
      for (int p = 0; p < context.party.count; ++p)
        if (context.party[p].knockedOut == 0 && context.party[p].stone == 0)
          context.party[p].hitFlash = 0;
    }
  }

  // Epilogue: the targets as the blocks left them are the action's targets.
  if (member) {
    member->enemyTarget[slot] = copies.otherSide;
    member->allyTarget[slot] = copies.ownSide;
  } else {
    enemy->partyTarget[slot] = copies.otherSide;
    enemy->enemyTarget[slot] = copies.ownSide;
  }
}
