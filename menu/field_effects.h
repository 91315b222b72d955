// What items and spells do to party members outside battle: the heals, cures, revivals and
// full recoveries of the field menu's items and magic pages. Each returns whether it acted;
// only an effective use is paid for. Values are not capped here: the party upkeep cuts
// them back to their maxima in the same frame.
#pragma once

#include <optional>
#include <span>

#include "engine/random/random.h"

struct CharacterRecord;
struct ItemRecord;

// The revival's draw (1..9 hit points) from an engine made only when someone is revived.
class FieldDraws {
 public:
  int RevivedHp();

 private:
  std::optional<RandomEngine> engine_;
};

// The spells that always reach the whole party, whatever their effect code.
bool AlwaysCastOnParty(int magicId);

// An item on one member, and on the present members (codes 19 and 20).
bool UseItemOnMember(CharacterRecord& target, const ItemRecord& item, FieldDraws& draws);
bool UseItemOnParty(std::span<CharacterRecord* const> present, const ItemRecord& item);
bool ItemReachesParty(const ItemRecord& item);

// A spell of effect `code` and strength s (the caster's scaledGrowth 3 x the power) on one
// member, and on the present members (each heal worth s / 2 there).
bool CastSpellOnMember(CharacterRecord& target, int code, int strength, FieldDraws& draws);
bool CastSpellOnParty(std::span<CharacterRecord* const> present, int code, int strength, FieldDraws& draws);
