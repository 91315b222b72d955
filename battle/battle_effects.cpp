// What one magic or one item does to one battler in battle: the twelve effect members of
// the executor and its two sounds.
#include <algorithm>

#include "battle/action_context.h"
#include "battle/action_executor.h"
#include "battle/action_tables.h"
#include "battle/record_lookup.h"
#include "battle/safe_amounts.h"

namespace {

// A stat the raise and lower rules work on, with its change flags and its battle-start value.
struct StatRefs {
  // The members are references into a battler's row, so Raise, Lower and Restore take this struct
  // by value and still change the row itself.
  int& value;
  int& up;
  int& down;
  int& base;
};

// A raise and the matching lowering get the same four fields, which is what lets one cancel the
// other. The row must outlive the result.
template <class Row>
StatRefs StatOf(Row& row, int effect) {
  switch (effect) {
    case MAGIC_RAISE_ATTACK:
    case MAGIC_LOWER_ATTACK:
      return {row.attack, row.atkUp, row.atkDown, row.attackBase};
    case MAGIC_RAISE_AGILITY:
    case MAGIC_LOWER_AGILITY:
      return {row.agility, row.agiUp, row.agiDown, row.agilityBase};
    case MAGIC_RAISE_MAGIC_ATTACK:
    case MAGIC_LOWER_MAGIC_ATTACK:
      return {row.magicAttack, row.matkUp, row.matkDown, row.magicAttackBase};
    case MAGIC_RAISE_MAGIC_DEFENCE:
    case MAGIC_LOWER_MAGIC_DEFENCE:
      return {row.magicDefence, row.mdefUp, row.mdefDown, row.magicDefenceBase};
    default:  // the defence raises and lowering, and defence up with barrier
      return {row.defence, row.defUp, row.defDown, row.defenceBase};
  }
}

// Holds only references and is built for a single application. The result reference is either the
// target row's own register or the shared one of its side, as ApplyMagic chose. Caster and target
// can be the same row.
template <class Caster, class Target>
class MagicOnTarget {
 public:
  MagicOnTarget(ActionContext& context, Caster& caster, Target& target, int& result)
      : context_(context), caster_(caster), target_(target), result_(result) {}

  // Returns 0 for an effect that magic does not do in battle.
  int Apply(const MagicRecord& magic, bool wholeSide) {
    const int power = magic.power;
    switch (magic.effectType) {
      case MAGIC_HEAL: {
        Affect();
        // Power 3 with magic attack 20 gives 60, which the spread turns into 60 or 61, stored as
        // -60 or -61. Negative numbers mean healing; hp itself is not touched here.
        const int64_t amount = Product(power, caster_.magicAttack);
        result_ = amount > 0 ? -VaryAmount(context_.random, amount) : 0;
        context_.PlaySe(SE_HEAL);
        return 1;
      }
      case MAGIC_CURE_POISON:
        // The flag is passed by reference, so Cure clears it in the target's row.
        return Cure(target_.poison);
      case MAGIC_CURE_PARALYSIS:
        return Cure(target_.paralysis);
      case MAGIC_CURE_SLEEP:
        return Cure(target_.sleep);
      case MAGIC_CURE_CONFUSION:
        return Cure(target_.confusion);
      case MAGIC_CURE_SILENCE:
        return Cure(target_.silence);
      case MAGIC_CURE_ALL:
        Affect();
        ClearSixStatuses(target_);
        return 1;
      case MAGIC_ATTACK:
        // A miss still returns 1, because the effect was handled; the register then stays as it
        // was. With power 2, magic attack 50 and magic defence 36 the damage is 64, spread to 63
        // or 64.
        if (Reached()) {
          const int64_t damage = Product(power, caster_.magicAttack) - target_.magicDefence;
          if (damage > 0) result_ = VaryAmount(context_.random, damage);
          if (result_ <= 0) result_ = 1;
          if (const int sound = AttackMagicSound(magic.elementCode); sound >= 0)
            context_.PlaySe(sound);
        }
        return 1;
      case MAGIC_RAISE_ATTACK:
      case MAGIC_RAISE_DEFENCE:
      case MAGIC_RAISE_AGILITY:
      case MAGIC_RAISE_MAGIC_ATTACK:
      case MAGIC_RAISE_MAGIC_DEFENCE:
        Raise(StatOf(target_, magic.effectType), power);
        return 1;
      case MAGIC_DEFENCE_UP_AND_BARRIER:
        // Set before the raise and independent of it: the barrier goes up even when defence is
        // already raised and Raise marks the target as not affected.
        target_.barrier = 1;
        Raise(StatOf(target_, magic.effectType), power);
        return 1;
      case MAGIC_LOWER_ATTACK:
      case MAGIC_LOWER_DEFENCE:
      case MAGIC_LOWER_AGILITY:
      case MAGIC_LOWER_MAGIC_ATTACK:
      case MAGIC_LOWER_MAGIC_DEFENCE:
        Lower(StatOf(target_, magic.effectType), power);
        return 1;
      case MAGIC_DISPEL:
        Affect();
        DispelRow(target_);
        return 1;
      case MAGIC_BARRIER:
        Affect();
        target_.barrier = 1;
        return 1;
      case MAGIC_REFLECT:
        Affect();
        target_.reflect = 1;
        return 1;
      case MAGIC_DRAIN_HP:
        Drain(&Caster::hp, &Target::hp, context_.battle.hpDrained, caster_.magicAttack, wholeSide);
        return 1;
      case MAGIC_DRAIN_EN:
        // The en and mp drains take 1 to 30 points, whatever the caster's magic attack is.
        Drain(&Caster::en, &Target::en, context_.battle.enDrained, 30, wholeSide);
        return 1;
      case MAGIC_DRAIN_MP:
        Drain(&Caster::mp, &Target::mp, context_.battle.mpDrained, 30, wholeSide);
        return 1;
      default:
        return 0;
    }
  }

 private:
  // The caster succeeds and the target is affected.
  void Affect() {
    // No dice here: effects that go through Affect skip both the accuracy and the evasion check.
    caster_.actionSucceeded = 1;
    target_.hitAsTarget = 1;
  }
  // Curing a status the target does not have also counts as a success. The constant 1 lets Apply
  // return the call directly.
  int Cure(int& status) {
    Affect();
    status = 0;
    return 1;
  }
  // The evasion roll of a rolled spell; true when it reached a target the caster's
  // accuracy roll already hit.
  bool Reached() {
    // Magic evasion 30 lets rolls 30..99 through, a 70 percent chance; 0 always lets the spell
    // through and 100 never does. The draw is made even if the caster already failed, so a
    // scripted source must supply it. actionSucceeded is only read here and has to be set before
    // Apply runs.
    target_.hitAsTarget = RollPercent(context_.random) >= target_.magicEvasion ? 1 : 0;
    return caster_.actionSucceeded == 1 && target_.hitAsTarget == 1;
  }

  // The product replaces the stat and is not added to it: a stat of 40 with power 2 gives 80,
  // spread to 79..81.
  void Raise(StatRefs stat, int power) {
    Affect();
    const int64_t amount = Product(power, stat.value);
    // Tested before the amount, so a lowered stat goes back to its base even when the power is 0.
    if (stat.down == 1) {
      Restore(stat);  // a raise cancels a lowering
    } else if (amount <= 0 || stat.up == 1) {
      // Takes back the mark Affect has just set. A second raise does not stack; actionSucceeded
      // stays 1.
      target_.hitAsTarget = 0;
    } else {
      stat.value = VaryAmount(context_.random, amount);
      stat.up = 1;
    }
  }

  // The power is a divisor here: 100 with power 3 gives 33, spread to 33 or 34. A stat smaller
  // than the power divides to 0 and is not lowered.
  void Lower(StatRefs stat, int power) {
    if (!Reached()) return;
    // A power of 0 cannot divide: such a lowering does not apply.
    const int64_t amount = power != 0 ? static_cast<int64_t>(stat.value) / power : 0;
    if (stat.up == 1) {
      Restore(stat);  // a lowering cancels a raise
    } else if (amount <= 0 || stat.down == 1) {
      target_.hitAsTarget = 0;
    } else {
      stat.value = VaryAmount(context_.random, amount);
      stat.down = 1;
    }
  }

  // Copies the saved base back instead of reversing the arithmetic, since the random spread and
  // the integer division cannot be undone exactly.
  static void Restore(StatRefs stat) {
    stat.value = stat.base;
    stat.up = 0;
    stat.down = 0;
  }

  // Moves 1 + a draw 0..range-1 points (the HP drain's range is the caster's magic attack,
  // and a caster without any takes 1) from the target to the caster.
  void Drain(int Caster::*casterValue, int Target::*targetValue, int& drainedFlag, int range,
             bool wholeSide) {
    // On a miss no points move, and the registers and the drained flag keep their values.
    if (!Reached()) return;
    // The test on range keeps Uniform from being asked for an empty range. With range 30 the draw
    // 0..29 becomes 1..30.
    const int amount = range >= 1 ? 1 + context_.random.Uniform(0, range - 1) : 1;
    // Compared as void pointers because Caster and Target may be different row types. Draining
    // oneself moves nothing.
    const bool self = static_cast<const void*>(&caster_) == static_cast<const void*>(&target_);
    int moved = 0;
    if (!self) {
      int& from = target_.*targetValue;
      int& to = caster_.*casterValue;
      // Widened so that the subtraction cannot overflow. A target with 20 points losing 12 keeps
      // 8; one with 5 gives up only those 5 and ends at 0.
      if (static_cast<int64_t>(from) - amount > 0) {
        from -= amount;
        moved = amount;
      } else {
        // Must be read before the value is zeroed, so the caster gains just what the target had. A
        // negative value yields 0.
        moved = std::max(from, 0);
        from = 0;
      }
      to = Plus(to, moved);
    }
    // For a whole side result_ is the target's own register. When the caster is that target, both
    // names refer to the same number, and writing moved would wipe the running total.
    if (wholeSide) {
      // The caster's register collects minus the total; its own row (when it drains its
      // own side) keeps that running total.
      if (!self) result_ = moved;
      // Drains of 5, 7 and 4 points take a register that began at 0 to -5, -12 and -16.
      caster_.resultValue = Minus(caster_.resultValue, moved);
    } else {
      result_ = moved;
      caster_.resultValue = -moved;
    }
    // Set for every drain that reached its target, even if 0 points moved.
    drainedFlag = 1;
  }

  ActionContext& context_;
  Caster& caster_;
  Target& target_;
  int& result_;
};

// One item on one target; always handled.
template <class Caster, class Target>
void ApplyItemTo(Caster& caster, Target& target, int& result, const ItemRecord& item) {
  const int power = item.power;
  switch (item.effectType) {
    case ITEM_HEAL_HP:
      // Item amounts have no spread: power 50 always gives -50. As with healing magic, hp is not
      // changed here.
      result = power > 0 ? -power : 0;
      break;
    case ITEM_RESTORE_MP:
      if (power > 0) {
        // Unlike hp, mp is added to the row at once, and the register also receives the negative
        // amount.
        target.mp = Plus(target.mp, power);
        result = -power;
      } else {
        result = 0;
      }
      break;
    case ITEM_CURE_POISON:
      target.poison = 0;
      break;
    case ITEM_CURE_SLEEP:
      target.sleep = 0;
      break;
    case ITEM_CURE_PARALYSIS:
      target.paralysis = 0;
      break;
    case ITEM_CURE_CONFUSION:
      target.confusion = 0;
      break;
    case ITEM_CURE_SILENCE:
      target.silence = 0;
      break;
    case ITEM_CURE_ALL:
      ClearSixStatuses(target);
      break;
    default:
      // Leaves before the two success marks below, so they keep their earlier values for these
      // codes.
      return;  // stone, revive and the whole-side items are the blocks' own work
  }
  // Items roll neither accuracy nor evasion; each effect handled above succeeds, even with power 0
  // or no status to cure.
  caster.actionSucceeded = 1;
  target.hitAsTarget = 1;
}

template <class Caster, class Target>
bool ActorAndTargetExist(ActionContext& context, int target) {
  // The effect members are public and can be called outside a frame, so slot, actor and target are
  // checked here before ApplyMagic or ApplyItem index anything with them.
  const int slot = ActorSlot<Caster>(context);
  return slot >= 0 && slot < kActionSlots &&
         RowsOf<Caster>(context).Has(ActorIndex<Caster>(context)) &&
         RowsOf<Target>(context).Has(target);
}

template <class Caster, class Target>
int ApplyMagic(ActionContext& context, int target, bool wholeSide) {
  if (!ActorAndTargetExist<Caster, Target>(context, target)) return 0;
  SideRows<Target> side = RowsOf<Target>(context);
  Caster& caster = ActorRow<Caster>(context);
  Target& row = side[target];
  // Whole-side magic needs one number per target, so each row uses its own register; a single
  // target uses the one shared by its side.
  int& result = wholeSide ? row.resultValue : side.SingleRegister();
  const MagicRecord& magic = MagicOrEmpty(context.map, caster.magicId[ActorSlot<Caster>(context)]);
  return MagicOnTarget<Caster, Target>(context, caster, row, result).Apply(magic, wholeSide);
}

template <class Caster, class Target>
int ApplyItem(ActionContext& context, int target) {
  // A missing actor or target also returns 1, so the return value does not tell whether the item
  // took effect.
  if (!ActorAndTargetExist<Caster, Target>(context, target)) return 1;
  SideRows<Target> side = RowsOf<Target>(context);
  Caster& caster = ActorRow<Caster>(context);
  const ItemRecord& item = ItemOrEmpty(context.map, caster.itemId[ActorSlot<Caster>(context)]);
  ApplyItemTo(caster, side[target], side.SingleRegister(), item);
  return 1;
}

}  // namespace

// Keeps references to the records' objects and the bare random pointer, so all of them must
// outlive the executor.
CObjectZoDXBtl20::CObjectZoDXBtl20(const Records& records, BattleDraws* random)
    : audio_(records.audio),
      mapScene_(records.mapScene),
      battle_(records.battleScene),
      random_(random) {}

// The template body is visible only in this source file, so the members that use it have to be
// defined here.
template <class Work>
int CObjectZoDXBtl20::WithContext(Work&& work) {
  if (random_ != nullptr) {
    ActionContext context(mapScene_, battle_, &audio_, *random_);
    return work(context);
  }
  // Declared before the context, which keeps a reference to it. An effect that draws nothing never
  // creates an engine.
  FirstDrawEngineDraws fresh;
  ActionContext context(mapScene_, battle_, &audio_, fresh);
  return work(context);
}

int CObjectZoDXBtl20::ApplyItemEnemyToEnemy(int target) {
  return WithContext([target](ActionContext& context) {
    return ApplyItem<EnemyBattler, EnemyBattler>(context, target);
  });
}

// All selects the per-row register and the running drain total; it does not loop. One call handles
// one target index.
int CObjectZoDXBtl20::ApplyMagicEnemyToEnemyAll(int target) {
  return WithContext([target](ActionContext& context) {
    return ApplyMagic<EnemyBattler, EnemyBattler>(context, target, true);
  });
}

int CObjectZoDXBtl20::ApplyMagicEnemyToEnemy(int target) {
  return WithContext([target](ActionContext& context) {
    return ApplyMagic<EnemyBattler, EnemyBattler>(context, target, false);
  });
}

int CObjectZoDXBtl20::ApplyItemEnemyToParty(int target) {
  return WithContext([target](ActionContext& context) {
    return ApplyItem<EnemyBattler, PartyBattler>(context, target);
  });
}

int CObjectZoDXBtl20::ApplyMagicEnemyToPartyAll(int target) {
  return WithContext([target](ActionContext& context) {
    return ApplyMagic<EnemyBattler, PartyBattler>(context, target, true);
  });
}

int CObjectZoDXBtl20::ApplyMagicEnemyToParty(int target) {
  return WithContext([target](ActionContext& context) {
    return ApplyMagic<EnemyBattler, PartyBattler>(context, target, false);
  });
}

int CObjectZoDXBtl20::ApplyItemPartyToParty(int target) {
  return WithContext([target](ActionContext& context) {
    return ApplyItem<PartyBattler, PartyBattler>(context, target);
  });
}

int CObjectZoDXBtl20::ApplyMagicPartyToPartyAll(int target) {
  return WithContext([target](ActionContext& context) {
    return ApplyMagic<PartyBattler, PartyBattler>(context, target, true);
  });
}

int CObjectZoDXBtl20::ApplyMagicPartyToParty(int target) {
  return WithContext([target](ActionContext& context) {
    return ApplyMagic<PartyBattler, PartyBattler>(context, target, false);
  });
}

int CObjectZoDXBtl20::ApplyItemPartyToEnemy(int target) {
  return WithContext([target](ActionContext& context) {
    return ApplyItem<PartyBattler, EnemyBattler>(context, target);
  });
}

int CObjectZoDXBtl20::ApplyMagicPartyToEnemyAll(int target) {
  return WithContext([target](ActionContext& context) {
    return ApplyMagic<PartyBattler, EnemyBattler>(context, target, true);
  });
}

int CObjectZoDXBtl20::ApplyMagicPartyToEnemy(int target) {
  return WithContext([target](ActionContext& context) {
    return ApplyMagic<PartyBattler, EnemyBattler>(context, target, false);
  });
}

// Plays through the reference directly, without building a context.
void CObjectZoDXBtl20::PlayEffectSe() { audio_.PlaySe(SE_ITEM); }
void CObjectZoDXBtl20::PlayHitSe() { audio_.PlaySe(SE_HIT); }
