/*
 * Applies items and spells used outside battle to character records, for one member or for the
 * present party. Each entry point first tests whether the effect would do anything and returns
 * false with the records untouched if not; otherwise it changes them in place and returns true.
 * Spells split this into a need test, a reach test for the party form and the effect itself,
 * whereas items carry their conditions inline. Revival takes its hp from the caller's FieldDraws.
 */
#include "menu/field_effects.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "world/character_record.h"
#include "world/effect_codes.h"
#include "world/item_record.h"

namespace {

int Add(int value, int64_t amount) {
  // The sum is formed in 64 bits and limited to the range of int, so a huge amount cannot wrap; a
  // character's maximum plays no part here.
  return static_cast<int>(std::clamp<int64_t>(value + amount, std::numeric_limits<int>::min(),
                                              std::numeric_limits<int>::max()));
}

// Life is judged by hp alone, not by the down flag. The revive effects ask for hp of exactly 0, so
// a negative hp is neither living nor revivable by them.
bool Living(const CharacterRecord& c) { return c.hp >= 1; }
bool Stoned(const CharacterRecord& c) { return c.stone != 0; }

bool AnyOfSix(const CharacterRecord& c) {
  return c.poison == 1 || c.paralysis == 1 || c.sleep == 1 || c.confusion == 1 || c.stone == 1 ||
         c.silence == 1;
}
bool AnyOfSeven(const CharacterRecord& c) { return AnyOfSix(c) || c.down == 1; }

void ClearSix(CharacterRecord& c) {
  c.poison = c.paralysis = c.sleep = c.confusion = c.stone = c.silence = 0;
}
void ClearSeven(CharacterRecord& c) {
  ClearSix(c);
  c.down = 0;
}

bool NeedsFullRecovery(const CharacterRecord& c) {
  // Missing mp or en is enough here, unlike the full recovery spell, which looks at the flags and
  // hp and restores neither of the two.
  return AnyOfSeven(c) || c.hp < c.maxHp || c.mp < c.maxMp || c.en < c.maxEn;
}
void FullRecovery(CharacterRecord& c) {
  ClearSeven(c);
  c.hp = c.maxHp;
  c.mp = c.maxMp;
  c.en = c.maxEn;
}

// The flag a single cure clears, or nullptr for another code.
int* ItemCureFlag(CharacterRecord& c, int code) {
  switch (code) {
    case ITEM_CURE_POISON: return &c.poison;
    case ITEM_CURE_SLEEP: return &c.sleep;
    case ITEM_CURE_PARALYSIS: return &c.paralysis;
    case ITEM_CURE_CONFUSION: return &c.confusion;
    case ITEM_CURE_SILENCE: return &c.silence;
    default: return nullptr;
  }
}

int* SpellCureFlag(CharacterRecord& c, int code) {
  switch (code) {
    case MAGIC_CURE_POISON: return &c.poison;
    case MAGIC_CURE_PARALYSIS: return &c.paralysis;
    case MAGIC_CURE_SLEEP: return &c.sleep;
    case MAGIC_CURE_CONFUSION: return &c.confusion;
    case MAGIC_CURE_STONE: return &c.stone;
    case MAGIC_CURE_SILENCE: return &c.silence;
    default: return nullptr;
  }
}

// Whether the spell of `code` at strength `amount` would act on c, and its effect.
bool SpellNeeded(CharacterRecord& c, int code) {
  switch (code) {
    case MAGIC_HEAL: return c.hp != c.maxHp && Living(c) && !Stoned(c);
    case MAGIC_RESTORE_MP: return c.mp != c.maxMp && Living(c) && !Stoned(c);
    // The petrified are shut out of most effects, so the cures that remove stone must leave out
    // the Stoned test or they could never act.
    case MAGIC_CURE_STONE: return c.stone == 1 && Living(c);
    case MAGIC_CURE_ALL: return AnyOfSix(c) && Living(c);
    case MAGIC_REVIVE: return c.down == 1 && c.hp == 0;
    case MAGIC_FULL_RECOVERY: return AnyOfSeven(c) || c.hp != c.maxHp;
    default: {
      // A code that is no single cure yields nullptr and so counts as not needed, which makes an
      // unknown spell fail without effect.
      const int* flag = SpellCureFlag(c, code);
      return flag != nullptr && *flag == 1 && Living(c) && !Stoned(c);
    }
  }
}

// Who of the party a whole-party spell reaches once it acts.
bool SpellReaches(const CharacterRecord& c, int code) {
  // Wider than SpellNeeded for healing: once one member needs it, living members at full hp
  // receive it too. Revival stays narrow, because its effect overwrites hp and would cut a healthy
  // member down to the revival roll.
  switch (code) {
    case MAGIC_CURE_STONE:
    case MAGIC_CURE_ALL: return Living(c);
    case MAGIC_REVIVE: return c.down == 1 && c.hp == 0;
    case MAGIC_FULL_RECOVERY: return true;
    default: return Living(c) && !Stoned(c);
  }
}

void SpellEffect(CharacterRecord& c, int code, int amount, FieldDraws& draws) {
  switch (code) {
    case MAGIC_HEAL: c.hp = Add(c.hp, amount); break;
    case MAGIC_RESTORE_MP: c.mp = Add(c.mp, amount); break;
    case MAGIC_CURE_ALL: ClearSix(c); break;
    case MAGIC_REVIVE:
      ClearSeven(c);
      c.hp = draws.RevivedHp();
      break;
    case MAGIC_FULL_RECOVERY:
      ClearSeven(c);
      c.hp = c.maxHp;
      break;
    default:
      if (int* flag = SpellCureFlag(c, code)) *flag = 0;
      break;
  }
}

}  // namespace

int FieldDraws::RevivedHp() {
  // The engine is made at the first revival and kept, so uses without one create none and a party
  // revival draws all its values from the same engine.
  if (!engine_) engine_ = CreateRandomEngine();
  // The added 1 keeps a roll of 0 from leaving the revived member at hp 0, which Living would
  // still reject.
  return 1 + RandomInt(*engine_, 0, 8);
}

bool AlwaysCastOnParty(int magicId) {
  constexpr int kPartySpells[] = {4, 5, 6, 77, 78, 109};
  return std::find(std::begin(kPartySpells), std::end(kPartySpells), magicId) != std::end(kPartySpells);
}

bool ItemReachesParty(const ItemRecord& item) {
  // These are the same two types that UseItemOnParty handles; a new party-wide type has to be
  // added in both places.
  return item.effectType == ITEM_FULL_REVIVE_ALL || item.effectType == ITEM_HEAL_ALL;
}

bool UseItemOnMember(CharacterRecord& t, const ItemRecord& item, FieldDraws& draws) {
  const int code = item.effectType;
  bool acted = false;
  // This branch takes every target without hp, so the healing and curing branches below can assume
  // a living one.
  if (!Living(t)) {
    if (code == ITEM_REVIVE && t.hp == 0) {
      ClearSeven(t);
      t.hp = draws.RevivedHp();
      acted = true;
    }
  } else if (code == ITEM_HEAL_HP) {
    if (t.hp != t.maxHp && !Stoned(t)) {
      t.hp = Add(t.hp, item.power);
      acted = true;
    }
  } else if (code == ITEM_RESTORE_MP) {
    if (t.mp != t.maxMp && !Stoned(t)) {
      t.mp = Add(t.mp, item.power);
      acted = true;
    }
  } else if (code == ITEM_CURE_STONE) {
    if (t.stone == 1) {
      t.stone = 0;
      acted = true;
    }
  } else if (code == ITEM_CURE_ALL) {
    // A petrified target is refused although AnyOfSix counts stone, so stone has to be cured
    // first; the spell counterpart, MAGIC_CURE_ALL, does lift it.
    if (AnyOfSix(t) && !Stoned(t)) {
      ClearSix(t);
      acted = true;
    }
  } else if (int* flag = ItemCureFlag(t, code)) {
    if (*flag == 1 && !Stoned(t)) {
      *flag = 0;
      acted = true;
    }
  }
  // The full recovery reaches the knocked out and the petrified too.
  if (code == ITEM_FULL_REVIVE && NeedsFullRecovery(t)) {
    FullRecovery(t);
    acted = true;
  }
  return acted;
}

bool UseItemOnParty(std::span<CharacterRecord* const> present, const ItemRecord& item) {
  if (item.effectType == ITEM_HEAL_ALL) {
    auto heals = [](const CharacterRecord* c) { return Living(*c) && !Stoned(*c); };
    // The whole party is tested before anyone is changed, and an empty party also ends here with
    // false. The pointers are used unchecked, so none may be null.
    if (std::none_of(present.begin(), present.end(), [&](const CharacterRecord* c) { return heals(c) && c->hp < c->maxHp; })) {
      return false;
    }
    for (CharacterRecord* c : present) {
      // Each member gets the full power, not a share, including those already at maximum hp.
      if (heals(c)) c->hp = Add(c->hp, item.power);
    }
    return true;
  }
  if (item.effectType == ITEM_FULL_REVIVE_ALL) {
    if (std::none_of(present.begin(), present.end(), [](const CharacterRecord* c) { return NeedsFullRecovery(*c); })) {
      return false;
    }
    for (CharacterRecord* c : present) FullRecovery(*c);
    return true;
  }
  return false;
}

bool CastSpellOnMember(CharacterRecord& t, int code, int strength, FieldDraws& draws) {
  // The need test must come first, since SpellEffect checks no conditions itself and would, for
  // example, give a living target the revival hp.
  if (!SpellNeeded(t, code)) return false;
  SpellEffect(t, code, strength, draws);
  return true;
}

bool CastSpellOnParty(std::span<CharacterRecord* const> present, int code, int strength, FieldDraws& draws) {
  if (std::none_of(present.begin(), present.end(), [&](CharacterRecord* c) { return SpellNeeded(*c, code); })) {
    return false;
  }
  for (CharacterRecord* c : present) {
    // The party form works at half strength, rounded down: 25 gives 12 to each member reached.
    // Cures and revival ignore the amount, so halving does not weaken them.
    if (SpellReaches(*c, code)) SpellEffect(*c, code, strength / 2, draws);
  }
  return true;
}
