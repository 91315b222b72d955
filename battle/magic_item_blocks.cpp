// The sixteen magic and item blocks of the action executor: cost and accuracy, the item
// taken from the inventory, the targets, and the effects whose targets are not ordinary
// ones (stone cure, revive, full recovery).
#include <type_traits>

#include "battle/action_blocks.h"
#include "battle/action_context.h"
#include "battle/action_tables.h"
#include "battle/record_lookup.h"
#include "battle/safe_amounts.h"

namespace {

// Tells at compile time whether a block aims at its caster's own side: the two sides use different
// row types, so equal types mean the same side.
template <class Caster, class Target>
constexpr bool kOwnSide = std::is_same_v<Caster, Target>;
template <class Caster>
constexpr bool kPartyCaster = std::is_same_v<Caster, PartyBattler>;

// Index of flashClearPending for an action on party targets.
template <class Caster>
int FlashIndex(bool wholeSide) {
  // Gives 0 for a party action on one member, 1 for a party action on the whole party, 2 and 3 for
  // the same two cases cast by enemies.
  return (kPartyCaster<Caster> ? 0 : 2) + (wholeSide ? 1 : 0);
}

template <class Caster, class Target>
int& TargetCopy(TargetCopies& copies) {
  // Returned by reference, so a target picked anew inside a block is written back to the copy the
  // caller holds.
  return kOwnSide<Caster, Target> ? copies.ownSide : copies.otherSide;
}

template <class Row>
void Succeed(Row& row) {
  row.actionSucceeded = 1;
}

// Revive: up from a knock-out with 1 to 9 hit points.
template <class Caster, class Target>
void Revive(ActionContext& context, Caster& caster, Target& target, int& result) {
  // Success is set outright, so a failed accuracy roll does not stop a revive.
  Succeed(caster);
  target.hitAsTarget = 1;
  ClearSixStatuses(target);
  target.downMark = 0;
  DownFlag(target) = 0;
  // Negative results give hit points back: a draw of 0 gives -1 and a draw of 8 gives -9. The hit
  // points themselves are not touched here.
  result = -(1 + context.random.Uniform(0, 8));
}

// Full recovery: statuses gone, up from a knock-out, all hit points back; a full revive
// (the items) also fills MP and EN.
template <class Caster, class Target>
void Recover(Caster& caster, Target& target, int& result, bool fillMpAndEn) {
  Succeed(caster);
  target.hitAsTarget = 1;
  ClearSixStatuses(target);
  target.downMark = 0;
  DownFlag(target) = 0;
  // MP and EN are written straight into the row, while the hit points travel as a negative result
  // like any other healing.
  if (fillMpAndEn) {
    target.mp = target.maxMp;
    target.en = target.maxEn;
  }
  result = -target.maxHp;
}

// The stone step: the aimed battler when it is stoned, else a stoned one of its side (the
// aimed one when none is). `cureAll` clears all six statuses instead of stone alone.
template <class Caster, class Target>
void CureStone(ActionContext& context, Caster& caster, int& t, bool cureAll) {
  SideRows<Target> side = RowsOf<Target>(context);
  // `t` is the caller's own target index, so a new pick here also moves the target that the
  // caller's later checks look at.
  if (!side.On(TargetList::kStoned, t)) t = side.Pick(TargetList::kStoned, t, context.random);
  // Pick may leave an index that names no row; stop before it is used to index the side.
  if (!side.Has(t)) return;
  Succeed(caster);
  side[t].hitAsTarget = 1;
  if (cureAll)
    ClearSixStatuses(side[t]);
  else
    side[t].stone = 0;
}

// The revive step: the aimed battler when it is knocked out, else a knocked-out one.
template <class Caster, class Target>
void ReviveStep(ActionContext& context, Caster& caster, int& t) {
  SideRows<Target> side = RowsOf<Target>(context);
  if (!side.On(TargetList::kKnockedOut, t))
    t = side.Pick(TargetList::kKnockedOut, t, context.random);
  if (!side.Has(t)) return;
  // Pick can hand back a battler that is not knocked out. Such a target gets its hit mark cleared,
  // so it is neither revived nor shown as hit.
  if (DownFlag(side[t]) == 1)
    Revive(context, caster, side[t], side.SingleRegister());
  else
    side[t].hitAsTarget = 0;
}

// The full recovery step: the aimed battler when present, else a present one.
template <class Caster, class Target>
void RecoverStep(ActionContext& context, Caster& caster, int& t, bool fillMpAndEn) {
  // Same pattern as the stone and revive steps, but over the battlers on the present list, so a
  // target does not need to be ill or down.
  SideRows<Target> side = RowsOf<Target>(context);
  if (!side.On(TargetList::kPresent, t)) t = side.Pick(TargetList::kPresent, t, context.random);
  if (!side.Has(t)) return;
  Recover(caster, side[t], side.SingleRegister(), fillMpAndEn);
}

bool CostLacking(ActionContext& context, int mp, int en, const MagicRecord& magic) {
  // Both costs must be covered, and having exactly the cost is enough: 5 MP pays for a 5 MP spell.
  // Otherwise the flag is raised and nothing is deducted.
  if (mp >= magic.mpCost && en >= magic.enCost) return false;
  context.battle.costLacking = 1;
  return true;
}

template <class Caster>
void PayCost(Caster& caster, const MagicRecord& magic) {
  // Minus only keeps the value inside int, it does not stop at zero. The blocks therefore call
  // CostLacking before anything else and leave when it says true.
  caster.mp = Minus(caster.mp, magic.mpCost);
  caster.en = Minus(caster.en, magic.enCost);
}

void SetAnchor(ActionContext& context, int magicId) {
  // An anchor of 0 means the spell names none, and the value already in the record stays.
  if (const int anchor = EffectAnchorOfMagic(magicId); anchor != 0)
    context.battle.effectAnchor = anchor;
}

// The limit id itself still counts as a spell. Techniques go past the barrier and reflection
// checks in both magic blocks.
bool IsTechnique(int magicId) { return magicId > kTechniqueMagicIdMin; }

// Runs in a fixed order: cost check, accuracy roll, target pick, the member with barrier and
// reflection, the special steps for stone, revive and recovery, the flash, and last the payment.
// `applied` carries the decision to pay from the middle steps to the end.
template <class Caster, class Target>
void OneTargetMagic(ActionContext& context, TargetCopies& copies, const EffectMember& member) {
  SideRows<Target> side = RowsOf<Target>(context);
  Caster& caster = ActorRow<Caster>(context);
  const int slot = ActorSlot<Caster>(context);
  const int magicId = caster.magicId[slot];
  const MagicRecord& magic = MagicOrEmpty(context.map, magicId);
  const int effect = magic.effectType;
  int& t = TargetCopy<Caster, Target>(copies);

  if (CostLacking(context, caster.mp, caster.en, magic)) {
    // The target is still settled although nothing is cast, so the copy may change and a random
    // draw may be used.
    t = side.Pick(TargetList::kOrdinary, t, context.random);
    return;
  }
  // The roll is kept because a reflected spell is judged by it again. With an accuracy of 80, a
  // roll of 79 succeeds and 80 fails.
  const int roll = RollPercent(context.random);
  caster.actionSucceeded = roll < caster.magicAccuracy ? 1 : 0;
  int applied = 0;

  // These effects look for stoned, knocked-out or present battlers, so they must not be moved to
  // an ordinary one first. Cure-all is left out on purpose of the test: it treats an ordinary
  // battler through the member and then runs the stone step too.
  const bool notOrdinaryEffect =
      effect == MAGIC_CURE_STONE || effect == MAGIC_REVIVE || effect == MAGIC_FULL_RECOVERY;
  bool repicked = false;
  if (!side.On(TargetList::kOrdinary, t) && !notOrdinaryEffect) {
    t = side.Pick(TargetList::kOrdinary, t, context.random);
    repicked = true;
  }
  if (side.Has(t)) {
    Target& target = side[t];
    if (IsTechnique(magicId)) {
      applied = member(t);
    } else {
      // A barrier lets only dispel through. A spell it stops leaves `applied` at 0, and then no
      // cost is taken unless a special step below sets it.
      if (target.barrier == 0)
        applied = notOrdinaryEffect ? 0 : member(t);
      else
        applied = effect == MAGIC_DISPEL ? member(t) : 0;
      if (target.reflect == 1 && effect != MAGIC_REFLECT) {
        // The spell has taken its effect; it turns back to its caster.
        context.battle.sparkTarget = t;
        // With caster and target on one side, `t` refers to this very field, so from here on it
        // names the caster. That is why sparkTarget is stored first, and why the anchor, special
        // steps and flash below then work on the caster.
        copies.ownSide = ActorIndex<Caster>(context);
        if constexpr (kOwnSide<Caster, Target>) {
          context.battle.reflectKind[0] = 2;
          const bool rollsCaster = kPartyCaster<Caster> ? !repicked : repicked;
          // Reuses the accuracy roll against the caster's own evasion: with an evasion of 10, a
          // roll of 10 hits and 9 misses.
          if (rollsCaster) caster.hitAsTarget = roll >= caster.magicEvasion ? 1 : 0;
        } else {
          // The own-side block of this frame casts it again, on the caster.
          caster.targetsOwnSide[slot] = 1;
          // Kind 1 marks a bounce to the other side, kind 2 a bounce within one side; the
          // whole-side block uses the same two values.
          context.battle.reflectKind[0] = 1;
        }
      }
    }
    SetAnchor(context, magicId);
  }

  if (effect == MAGIC_CURE_STONE || effect == MAGIC_CURE_ALL) {
    // `applied` is set whatever the step found, so these spells cost their price even when no
    // battler could be treated.
    CureStone<Caster, Target>(context, caster, t, effect == MAGIC_CURE_ALL);
    applied = 1;
  }
  if (effect == MAGIC_REVIVE) {
    ReviveStep<Caster, Target>(context, caster, t);
    applied = 1;
  }
  if (effect == MAGIC_FULL_RECOVERY) {
    RecoverStep<Caster, Target>(context, caster, t, false);
    applied = 1;
  }
  if constexpr (std::is_same_v<Target, PartyBattler>) {
    // Read after the special steps and a possible reflection, so the flash goes to the battler `t`
    // names now, not necessarily the one first aimed at.
    if (side.Has(t) && caster.actionSucceeded == 1 && side[t].hitAsTarget == 1 &&
        effect == MAGIC_ATTACK) {
      side[t].hitFlash = 1;
      context.battle.flashClearPending[FlashIndex<Caster>(false)] = 1;
    }
  }
  if (applied == 1) PayCost(caster, magic);
}

// Walks every row of the side, and each revived or recovered row gets its amount in its own
// resultValue instead of the single register. The states are tested one after another in the same
// pass.
template <class Caster, class Target>
void WholeSideMagic(ActionContext& context, TargetCopies& copies, const EffectMember& member) {
  SideRows<Target> side = RowsOf<Target>(context);
  Caster& caster = ActorRow<Caster>(context);
  const int slot = ActorSlot<Caster>(context);
  const int casterIndex = ActorIndex<Caster>(context);
  const int magicId = caster.magicId[slot];
  const MagicRecord& magic = MagicOrEmpty(context.map, magicId);
  const int effect = magic.effectType;

  if (CostLacking(context, caster.mp, caster.en, magic)) return;
  // One roll decides for the whole side; the targets are not rolled for one by one here.
  caster.actionSucceeded = RollPercent(context.random) < caster.magicAccuracy ? 1 : 0;

  bool treated = false;
  for (int k = 0; k < side.count; ++k) {
    Target& target = side[k];
    if (IsOn(TargetList::kOrdinary, target)) {
      treated = true;
      if (IsTechnique(magicId)) {
        member(k);
      } else {
        if (target.barrier == 0 || effect == MAGIC_DISPEL) member(k);
        if (target.reflect == 1 && effect != MAGIC_REFLECT) {
          // Gives 0 for party on enemies, 1 for party on party, 2 for enemies on party and 3 for
          // enemies on enemies.
          const int index = (kPartyCaster<Caster> ? 0 : 2) + (kOwnSide<Caster, Target> ? 1 : 0);
          context.battle.reflectedToCaster[index] = 1;
          context.battle.reflectKind[k] = kOwnSide<Caster, Target> ? 2 : 1;
          // Within one side, each reflecting row gets the caster as its own-side target for this
          // slot; across sides the shared copy is enough.
          if constexpr (kOwnSide<Caster, Target>)
            OwnSideTargets(target)[slot] = casterIndex;
          else
            copies.ownSide = casterIndex;
        }
      }
      SetAnchor(context, magicId);
    }
    // Comes after the ordinary check, so a battler freed from stone here is not also handed to the
    // member in this pass.
    if (IsOn(TargetList::kStoned, target)) {
      if (effect == MAGIC_CURE_STONE) {
        Succeed(caster);
        target.hitAsTarget = 1;
        target.stone = 0;
        treated = true;
      } else if (effect == MAGIC_CURE_ALL) {
        Succeed(caster);
        target.hitAsTarget = 1;
        ClearSixStatuses(target);
        treated = true;
      }
    }
    if (DownFlag(target) == 1) {
      // A row marked gone cannot be revived, and the jump also keeps it from the full recovery
      // below.
      if (GoneFlag(target) == 1) continue;
      if (target.absent == 0 && effect == MAGIC_REVIVE) {
        Revive(context, caster, target, target.resultValue);
        treated = true;
      }
    }
    if (IsOn(TargetList::kPresent, target) && effect == MAGIC_FULL_RECOVERY) {
      Recover(caster, target, target.resultValue, false);
      treated = true;
    }
  }

  // Needs its own loop after the effects, because hitAsTarget is final only once every row has
  // been handled.
  if constexpr (std::is_same_v<Target, PartyBattler>) {
    if (caster.actionSucceeded == 1 && effect == MAGIC_ATTACK) {
      for (int k = 0; k < side.count; ++k) {
        if (IsOn(TargetList::kOrdinary, side[k]) && side[k].hitAsTarget == 1) {
          side[k].hitFlash = 1;
          context.battle.flashClearPending[FlashIndex<Caster>(true)] = 1;
        }
      }
    }
  }
  if (effect == MAGIC_DISPEL) {
    // Dispel on all of one side clears everyone who stands, the caster's side too.
    const auto dispelAll = [&context](auto rows) {
      for (int k = 0; k < rows.count; ++k) {
        if (!IsOn(TargetList::kOrdinary, rows[k])) continue;
        // Overrides a failed accuracy roll as soon as one battler on either side is on the
        // ordinary list.
        Succeed(ActorRow<Caster>(context));
        rows[k].hitAsTarget = 1;
        DispelRow(rows[k]);
      }
    };
    dispelAll(context.party);
    dispelAll(context.enemies);
  }
  // Unlike the one-target block, a spell stopped by barriers is still paid for: one ordinary
  // battler on either side is enough.
  if (treated || context.party.AnyOn(TargetList::kOrdinary) ||
      context.enemies.AnyOn(TargetList::kOrdinary))
    PayCost(caster, magic);
}

// A member takes the item from the slot the menu chose. False when that slot no longer holds
// the item (another member used the last one): the action fails and nothing is taken.
bool TakeItem(ActionContext& context, PartyBattler& user, int itemId) {
  const int slot = user.itemSlot;
  // Id 0 is refused even though an empty slot could match it, and the slot range is tested before
  // the inventory is indexed.
  const bool holds = slot >= 0 && slot < kTableCapacity && itemId != 0 &&
                     context.map.inventory[slot].itemId == itemId;
  if (!holds) {
    context.battle.actionFailed = 1;
    return false;
  }
  // Items that are not consumable skip the count entirely and can be used again and again.
  if (ItemOrEmpty(context.map, itemId).consumable == 1) {
    int& quantity = context.map.inventoryQuantity[slot];
    if (quantity < 1) {
      context.battle.actionFailed = 1;
      return false;
    }
    // The id stays in the slot when the count drops to 0, so a second member who chose the same
    // last item is stopped by the quantity test.
    quantity -= 1;
  }
  return true;
}

template <class Caster>
bool TakeItemIfMember(ActionContext& context, Caster& caster, int itemId) {
  if constexpr (kPartyCaster<Caster>)
    return TakeItem(context, caster, itemId);
  else
    return true;  // enemies carry no inventory
}

// Items make no accuracy roll and ignore barrier and reflection here. The item is taken before a
// target is looked for, so it is spent even if nobody can be treated.
template <class Caster, class Target>
void OneTargetItem(ActionContext& context, TargetCopies& copies, const EffectMember& member) {
  SideRows<Target> side = RowsOf<Target>(context);
  Caster& caster = ActorRow<Caster>(context);
  const int itemId = caster.itemId[ActorSlot<Caster>(context)];
  const int effect = ItemOrEmpty(context.map, itemId).effectType;
  int& t = TargetCopy<Caster, Target>(copies);

  if (!TakeItemIfMember(context, caster, itemId)) return;
  const bool notOrdinaryEffect =
      effect == ITEM_CURE_STONE || effect == ITEM_REVIVE || effect == ITEM_FULL_REVIVE;
  if (!notOrdinaryEffect) {
    if (!side.On(TargetList::kOrdinary, t)) t = side.Pick(TargetList::kOrdinary, t, context.random);
    if (side.Has(t)) member(t);
  }
  if (effect == ITEM_CURE_STONE || effect == ITEM_CURE_ALL)
    CureStone<Caster, Target>(context, caster, t, effect == ITEM_CURE_ALL);
  if (effect == ITEM_REVIVE) ReviveStep<Caster, Target>(context, caster, t);
  if (effect == ITEM_FULL_REVIVE) RecoverStep<Caster, Target>(context, caster, t, true);
  // Uses `t` as the steps above left it, so the sound follows the battler actually treated.
  if (side.Has(t) && caster.actionSucceeded == 1 && side[t].hitAsTarget == 1)
    context.PlaySe(SE_ITEM);
  if constexpr (std::is_same_v<Target, PartyBattler>)
    context.battle.flashClearPending[FlashIndex<Caster>(false)] = 1;
}

template <class Caster, class Target>
void WholeSideItem(ActionContext& context) {
  // No member is called: the effects are applied here row by row, with the same order of states as
  // in the whole-side magic block.
  SideRows<Target> side = RowsOf<Target>(context);
  Caster& caster = ActorRow<Caster>(context);
  const int itemId = caster.itemId[ActorSlot<Caster>(context)];
  const ItemRecord& item = ItemOrEmpty(context.map, itemId);
  const int effect = item.effectType;
  const int power = item.power;

  if (!TakeItemIfMember(context, caster, itemId)) return;
  for (int k = 0; k < side.count; ++k) {
    Target& target = side[k];
    const auto affect = [&caster, &target] {
      Succeed(caster);
      target.hitAsTarget = 1;
    };
    if (IsOn(TargetList::kOrdinary, target)) {
      switch (effect) {
        case ITEM_RESTORE_MP:
          // With a power of 30 the row gains 30 MP and the register shows -30. A power of 0 or
          // less adds nothing but still counts as a hit.
          if (power > 0) {
            target.mp = Plus(target.mp, power);
            target.resultValue = -power;
          } else {
            target.resultValue = 0;
          }
          affect();
          break;
        // The single cures mark a hit even on a battler without the ailment, so the action counts
        // as successful.
        case ITEM_CURE_POISON:
          target.poison = 0;
          affect();
          break;
        case ITEM_CURE_SLEEP:
          target.sleep = 0;
          affect();
          break;
        case ITEM_CURE_PARALYSIS:
          target.paralysis = 0;
          affect();
          break;
        case ITEM_CURE_CONFUSION:
          target.confusion = 0;
          affect();
          break;
        case ITEM_CURE_SILENCE:
          target.silence = 0;
          affect();
          break;
        case ITEM_CURE_ALL:
          ClearSixStatuses(target);
          affect();
          break;
        case ITEM_HEAL_ALL:
          // Turned negative to heal; a power below 1 becomes 0 so that it can never turn into
          // damage.
          target.resultValue = power < 1 ? 0 : -power;
          affect();
          break;
        // Stone cure, revive and full revive end here for ordinary battlers, leaving them
        // unmarked; the checks below serve their own targets.
        default:
          break;
      }
    }
    if (IsOn(TargetList::kStoned, target)) {
      if (effect == ITEM_CURE_STONE) {
        target.stone = 0;
        affect();
      } else if (effect == ITEM_CURE_ALL) {
        ClearSixStatuses(target);
        affect();
      }
    }
    if (DownFlag(target) == 1) {
      if (GoneFlag(target) == 1) continue;
      if (target.absent == 0 && effect == ITEM_REVIVE)
        Revive(context, caster, target, target.resultValue);
    }
    if (IsOn(TargetList::kPresent, target) && effect == ITEM_FULL_REVIVE_ALL)
      Recover(caster, target, target.resultValue, true);
  }
  bool sound = false;
  // Gathered over the whole side first, so the sound plays once however many battlers were
  // treated.
  for (int k = 0; k < side.count; ++k)
    sound = sound || (IsOn(TargetList::kOrdinary, side[k]) && side[k].hitAsTarget == 1);
  if (sound && caster.actionSucceeded == 1) context.PlaySe(SE_ITEM);
  if constexpr (std::is_same_v<Target, PartyBattler>)
    context.battle.flashClearPending[FlashIndex<Caster>(true)] = 1;
}

// Runs the block with the caster and target row types of the aim.
template <template <class, class> class Block, class... Args>
void Dispatch(Aim aim, Args&&... args) {
  // The aim is known only at run time but the row types must be fixed at compile time, so each
  // case names one instance. The arguments are passed on as plain references.
  switch (aim) {
    case Aim::kPartyOnEnemies:
      Block<PartyBattler, EnemyBattler>::Run(args...);
      break;
    case Aim::kPartyOnParty:
      Block<PartyBattler, PartyBattler>::Run(args...);
      break;
    case Aim::kEnemiesOnParty:
      Block<EnemyBattler, PartyBattler>::Run(args...);
      break;
    case Aim::kEnemiesOnEnemies:
      Block<EnemyBattler, EnemyBattler>::Run(args...);
      break;
  }
}

// A function template cannot be a template argument, so these small structs wrap the four blocks
// for Dispatch.
template <class C, class T>
struct OneTargetMagicBlock {
  static void Run(ActionContext& c, TargetCopies& t, const EffectMember& m) {
    OneTargetMagic<C, T>(c, t, m);
  }
};
template <class C, class T>
struct WholeSideMagicBlock {
  static void Run(ActionContext& c, TargetCopies& t, const EffectMember& m) {
    WholeSideMagic<C, T>(c, t, m);
  }
};
template <class C, class T>
struct OneTargetItemBlock {
  static void Run(ActionContext& c, TargetCopies& t, const EffectMember& m) {
    OneTargetItem<C, T>(c, t, m);
  }
};
template <class C, class T>
struct WholeSideItemBlock {
  static void Run(ActionContext& c) { WholeSideItem<C, T>(c); }
};

}  // namespace

// Each of the four entry points covers four aims, which makes the sixteen blocks.
void RunOneTargetMagic(ActionContext& context, Aim aim, TargetCopies& copies,
                       const EffectMember& member) {
  Dispatch<OneTargetMagicBlock>(aim, context, copies, member);
}
void RunWholeSideMagic(ActionContext& context, Aim aim, TargetCopies& copies,
                       const EffectMember& member) {
  Dispatch<WholeSideMagicBlock>(aim, context, copies, member);
}
void RunOneTargetItem(ActionContext& context, Aim aim, TargetCopies& copies,
                      const EffectMember& member) {
  Dispatch<OneTargetItemBlock>(aim, context, copies, member);
}
// Takes neither copies nor member, since the block walks the whole side and applies the effects
// itself.
void RunWholeSideItem(ActionContext& context, Aim aim) {
  Dispatch<WholeSideItemBlock>(aim, context);
}
