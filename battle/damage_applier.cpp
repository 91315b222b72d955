// The damage applier: elements, guard and back row, ailments and instant death, the minimum
// of 1, the floor of 0 and reflection, for the twelve kinds of action.
#include "battle/damage_applier.h"

#include "battle/action_context.h"
#include "battle/action_tables.h"
#include "battle/battler_state.h"
#include "battle/record_lookup.h"
#include "battle/safe_amounts.h"

namespace {

// Lets DamageCase reach the masks of either side by row type, so that one body of code serves
// both.
template <class Row>
BattlerMasks& MasksOf(BattleSceneEntity& battle, int index);
template <>
BattlerMasks& MasksOf<PartyBattler>(BattleSceneEntity& battle, int index) {
  return battle.partyMasks[index];
}
template <>
BattlerMasks& MasksOf<EnemyBattler>(BattleSceneEntity& battle, int index) {
  return battle.enemyMasks[index];
}

// Members have no such flag, so instant death can land on them whenever its roll succeeds.
bool DeathImmune(const PartyBattler&) { return false; }
bool DeathImmune(const EnemyBattler& row) { return row.deathImmune == 1; }

// The action of the turn as the applier sees it.
struct ActionKind {
  // When attack and magicCommand are both false, the action is an item.
  bool attack;        // a weapon attack
  bool magicCommand;  // magic (not an item)
  bool wholeSide;
};

// One action by one actor. The constructor works out what is the same for every target, Run
// chooses the targets, and ApplyTo handles each of them. Actor and Target are the two row types;
// when they are equal the action is aimed at the actor's own side.
template <class Actor, class Target>
class DamageCase {
 public:
  // Members are initialised in the order they are declared, so actorIndex_ must stay declared
  // before attackMask_, which uses it.
  DamageCase(ActionContext& context, ActionKind kind)
      : context_(context),
        battle_(context.battle),
        kind_(kind),
        actor_(ActorRow<Actor>(context)),
        actorIndex_(ActorIndex<Actor>(context)),
        slot_(ActorSlot<Actor>(context)),
        side_(RowsOf<Target>(context)),
        attackMask_(MasksOf<Actor>(context.battle, actorIndex_).attack) {
    const MagicRecord& magic = MagicOrEmpty(context.map, actor_.magicId[slot_]);
    attackMagic_ = magic.effectType == MAGIC_ATTACK;
    // Only weapon attacks and attack spells go through elements and ailments; an item keeps its
    // amount as it stands.
    stages_ = kind.attack || (actor_.itemId[slot_] == 0 && actor_.magicId[slot_] != 0 &&
                              attackMagic_ && kind.magicCommand);
    restoresMp_ = ItemOrEmpty(context.map, actor_.itemId[slot_]).effectType == ITEM_RESTORE_MP;
    drained_ = battle_.hpDrained == 1 || battle_.mpDrained == 1 || battle_.enDrained == 1;
    // A troop id outside the table counts as kind 0 and so uses the ordinary chances.
    const int kindOfTroop = context.scene.troopId >= 0 && context.scene.troopId < kTroopCount
                                ? context.scene.troopKind[context.scene.troopId]
                                : 0;
    chances_ = kindOfTroop < 1
                   ? (kind.wholeSide ? kAilmentWholeSide : kAilmentOneTarget)
                   : (kind.wholeSide ? kAilmentWholeSideSturdyTroop : kAilmentOneTargetSturdyTroop);
    // Chosen by the number of targets alone, without regard to the troop kind.
    sleepChances_ = kind.wholeSide ? kAilmentWholeSide : kAilmentOneTarget;
  }

  void Run() {
    if (!kind_.wholeSide) {
      // The targets are stored per action slot, and the actor's side decides which of its two
      // lists means its own side.
      const int t = kOwnSide ? OwnSideTargets(actor_)[slot_] : OtherSideTargets(actor_)[slot_];
      if (!side_.Has(t)) return;
      // The amount for a single target is read from and written back to row 0's register,
      // whichever row is hit: for target 3 the value still sits in row 0.
      ApplyTo(t, side_.SingleRegister());
      Floor(side_[t].hp);
      return;
    }
    // The copy into the side's leading register leaves alone a caster who stands there and
    // holds the gain of a drain in it.
    bool copied = drained_ && &RowsOf<Actor>(context_).SingleRegister() == &actor_.resultValue;
    int64_t bounced = 0;
    for (int k = 0; k < side_.count; ++k) {
      Target& target = side_[k];
      if (!IsOn(TargetList::kOrdinary, target)) continue;
      const bool hit = ApplyTo(k, target.resultValue);
      Floor(target.hp);
      if (!hit) continue;
      if (!copied) {
        // Only the first hit is copied. On the actor's own side row 0 has been dealt with by then,
        // so overwriting its register cannot change its own damage.
        RowsOf<Actor>(context_).SingleRegister() = target.resultValue;
        copied = true;
      }
      // Summed in 64 bits, so several large results cannot overflow before the subtraction. Two
      // reflecting targets at 30 and 45 cost the caster 75.
      if (target.reflect == 1) bounced += target.resultValue;
    }
    // A whole-side spell on the other side that a target turned back: the caster takes what
    // each reflecting target would have taken.
    if constexpr (!kOwnSide) {
      // Party casters use entry 0 of the reflection flags and enemy casters entry 2.
      const int reflectIndex = std::is_same_v<Actor, PartyBattler> ? 0 : 2;
      if (battle_.reflectedToCaster[reflectIndex] == 1 && !drained_) {
        actor_.hp = Minus(actor_.hp, bounced);
        Floor(actor_.hp);
        // The caster's popup shows what it took.
        RowsOf<Actor>(context_).SingleRegister() = ClampToInt(bounced);
      }
    }
  }

 private:
  static constexpr bool kOwnSide = std::is_same_v<Actor, Target>;
  static constexpr bool kPartyActor = std::is_same_v<Actor, PartyBattler>;
  static constexpr bool kPartyTarget = std::is_same_v<Target, PartyBattler>;

  static void Floor(int& hp) {
    if (hp < 1) hp = 0;
  }

  // Steps for one target; false when the action missed it.
  bool ApplyTo(int t, int& result) {
    Target& target = side_[t];
    // A miss returns before any roll, so it uses up no random draws and leaves the register
    // unchanged.
    if (actor_.actionSucceeded != 1 || target.hitAsTarget != 1) return false;
    // A target that turns a whole-side spell back takes neither its damage nor its ailments.
    const bool turnsBack = kind_.wholeSide && target.reflect == 1;
    // The register already holds the raw amount on entry; this step turns it into the final one.
    int64_t value = result;
    if (stages_) {
      value = ElementStage(t, value);
      if (!turnsBack) AilmentStage(t);
    }
    // Comes after all the halving, so an amount of 1 cut to 0, or one cancelled by immunity, still
    // does 1. For other actions a value below 1 is not raised.
    if (value < 1 && (kind_.attack || attackMagic_)) value = 1;
    // Stored even when the target turns the spell back, because Run adds this value to the
    // caster's share.
    result = ClampToInt(value);
    if (kind_.attack || !(restoresMp_ || drained_ || turnsBack))
      target.hp = Minus(target.hp, result);
    return true;
  }

  bool Guards(int t) const {
    if constexpr (kPartyTarget) {
      return t < kPartyBattlers && context_.scene.commands[t] == CMD_GUARD;
    } else {
      const int enemySlot = battle_.enemySlot;
      // An enemy guards by the slot now being played, so the slot is range-checked before it is
      // used as an index.
      return enemySlot >= 0 && enemySlot < kActionSlots && side_[t].isGuard[enemySlot] == 1;
    }
  }

  int64_t ElementStage(int t, int64_t value) const {
    const BattlerMasks& masks = MasksOf<Target>(battle_, t);
    const unsigned element = attackMask_ & kElementBits;
    bool resisted = false;
    bool weak = false;
    // One shared bit is enough, and immunity wins over resistance, resistance over weakness.
    if (element & masks.immune)
      value = 0;
    else if (element & masks.resist)
      resisted = true;
    else if (element & masks.weak)
      weak = true;
    // Doubling comes before the one division, so less is lost to rounding: 7 against a weak,
    // guarding target gives 14 / 2 = 7, where halving first would give 6.
    const int64_t numerator = weak ? 2 * value : value;
    int64_t divisor = 1;
    if (resisted) divisor *= 2;
    if (kind_.wholeSide) divisor *= 2;
    if (kind_.attack) {
      // The back row halves an attack once for each battler standing there.
      bool attackerBack = false;
      if constexpr (kPartyActor) attackerBack = actor_.backRow == 1;
      // A back-row member who strikes itself is halved once as attacker, not again as target.
      bool targetBack = false;
      if constexpr (kPartyTarget)
        targetBack = side_[t].backRow == 1 && !(kOwnSide && t == actorIndex_);
      if (attackerBack) divisor *= 2;
      if (targetBack) divisor *= 2;
    }
    // A critical hit passes a guard, except a member's on an ally.
    const bool criticalPassesGuard =
        kind_.attack && !(kPartyActor && kPartyTarget) && actor_.critical == 1;
    if (Guards(t) && !criticalPassesGuard) divisor *= 2;
    return numerator / divisor;
  }

  void AilmentStage(int t) {
    Target& target = side_[t];
    const BattlerMasks& masks = MasksOf<Target>(battle_, t);
    const unsigned carried = attackMask_ & kAilmentBits;
    // A single immune bit among those carried stops every ailment of the action, instant death
    // included.
    if (carried == 0 || (carried & masks.immune)) return;
    unsigned rolled = carried;
    int AilmentChances::*chance = &AilmentChances::normal;
    if (carried & masks.resist) {
      // Only the matching bits are rolled: if the action carries poison and sleep and the target
      // resists sleep, sleep is rolled at the resist chance and poison not at all.
      rolled = carried & masks.resist;
      chance = &AilmentChances::resist;
    } else if (carried & masks.weak) {
      rolled = carried & masks.weak;
      chance = &AilmentChances::weak;
    }
    BattleDraws& random = context_.random;
    for (int k = STATUS_POISON; k < kLastingStatuses; ++k) {
      if (!(rolled & (1u << (kStatusBitFirst + k)))) continue;
      // Sleep may land in any battle.
      const AilmentChances& chances = k == STATUS_SLEEP ? sleepChances_ : chances_;
      // A roll equal to the chance fails. Each carried status takes its own draw, so changing the
      // loop's order changes which status gets which roll.
      if (RollPercent(random) >= chances.*chance) continue;
      StatusFlag(target, k) = 1;
      if (k == STATUS_SILENCE) battle_.silenceInflicted = 1;
    }
    // The roll comes before the immunity test, so an immune enemy uses up the same draw.
    if ((rolled & kDownBit) && RollPercent(random) < chances_.*chance && !DeathImmune(target)) {
      // ApplyTo may still subtract damage from this 0; Floor brings it back to 0. The knockedOut
      // or defeated flag is left to KeepBattlerRows.
      target.hp = 0;
      target.downMark = 1;
    }
  }

  ActionContext& context_;
  BattleSceneEntity& battle_;
  ActionKind kind_;
  Actor& actor_;
  int actorIndex_;
  int slot_;
  SideRows<Target> side_;
  unsigned attackMask_;
  bool attackMagic_ = false;
  bool stages_ = false;
  bool restoresMp_ = false;
  bool drained_ = false;
  AilmentChances chances_{};
  AilmentChances sleepChances_{};
};

template <class Actor>
void ApplyFor(ActionContext& context, ActionKind kind, bool ownSide) {
  // Turns the run-time side into template types; the constexpr branch builds only the opposing
  // pair that fits this actor.
  if (ownSide)
    DamageCase<Actor, Actor>(context, kind).Run();
  else if constexpr (std::is_same_v<Actor, PartyBattler>)
    DamageCase<PartyBattler, EnemyBattler>(context, kind).Run();
  else
    DamageCase<EnemyBattler, PartyBattler>(context, kind).Run();
}

}  // namespace

CObjectZoDXBtl21::CObjectZoDXBtl21(const Records& records, BattleDraws* random)
    : mapScene_(records.mapScene), battle_(records.battleScene), random_(random) {}

void CObjectZoDXBtl21::ApplyDamage() {
  // Used only when no source of draws was given; it is declared before the context so that it
  // outlives the reference held there.
  FirstDrawEngineDraws fresh;
  ActionContext context(mapScene_, battle_, nullptr, random_ != nullptr ? *random_ : fresh);
  BattleSceneEntity& battle = battle_;
  const SceneState& scene = context.scene;
  // Damage lands on frame 1 of a phase only; without this test each further frame of the phase
  // would apply it again.
  if (battle.phaseFrame != 1 || battle.battleOverTimer != 0 || battle.roundOver != 0) return;
  // The actor must be valid before the rows below are indexed with it.
  if (!context.ActorValid() || !ActorActs(battle, scene)) return;

  ActionKind kind{};
  bool magicOrItem = false;
  int ownSide = 0;
  if (context.PartyActs()) {
    const PartyBattler& member = context.party[battle.actor];
    if (member.knockedOut == 1) return;
    const int command = scene.commands[battle.actor];
    const int slot = battle.partySlot;
    kind = {command == CMD_ATTACK, command == CMD_MAGIC, member.targetsAll[slot] == 1};
    // Silence stops a spell but not an item.
    magicOrItem = (command == CMD_MAGIC && member.silence == 0) || command == CMD_ITEM;
    ownSide = member.targetsOwnSide[slot];
  } else {
    const EnemyBattler& enemy = context.enemies[battle.actorEnemy];
    if (enemy.defeated == 1) return;
    const int slot = battle.enemySlot;
    kind = {enemy.isAttack[slot] == 1, enemy.isMagic[slot] == 1, enemy.targetsAll[slot] == 1};
    magicOrItem = (enemy.isMagic[slot] == 1 && enemy.silence == 0) || enemy.isItem[slot] == 1;
    ownSide = enemy.targetsOwnSide[slot];
  }
  // An attack lands in phase 5, the second strike cell of SetAttackCell; spells and items land in
  // phase 0.
  if (kind.attack) {
    if (battle.phase != 5 || kind.wholeSide) return;  // an attack on a whole side does nothing
  } else if (!magicOrItem || battle.phase != 0) {
    return;
  }
  if (context.PartyActs())
    ApplyFor<PartyBattler>(context, kind, ownSide == 1);
  else
    ApplyFor<EnemyBattler>(context, kind, ownSide == 1);
}
