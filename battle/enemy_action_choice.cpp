#include "battle/enemy_action_choice.h"

namespace {

constexpr int kLastEntry = kActionSlots - 1;

}  // namespace

int ChooseEnemyAction(const EnemyActionEntry (&table)[kActionSlots], BattleDraws& draws) {
  // Each refused entry leaves the range of the next draw smaller by its weight, so entry i
  // comes up with chance percent_i / 100. A refusal always leaves a range of at least one.
  int range = 100;
  for (int entry = 0; entry < kLastEntry; ++entry) {
    if (range <= 0) return kLastEntry;
    const int weight = table[entry].percent > 0 ? table[entry].percent : 0;
    if (draws.Uniform(0, range - 1) < weight) return entry;
    range -= weight;
  }
  return kLastEntry;
}

bool EnemyActionWeightsValid(const EnemyActionEntry (&table)[kActionSlots]) {
  int sum = 0;
  for (int entry = 0; entry < kLastEntry; ++entry) {
    const int weight = table[entry].percent;
    if (weight < 0 || weight > 100) return false;
    sum += weight;
  }
  return sum <= 100;
}

void WriteEnemyAction(EnemyBattler& row, int slot, int type, int id, int side) {
  if (slot < 0 || slot >= kActionSlots) return;
  if (type < EACT_ATTACK || type > EACT_NONE) return;
  row.isAttack[slot] = type == EACT_ATTACK;
  row.isMagic[slot] = type == EACT_MAGIC_ONE || type == EACT_MAGIC_ALL;
  row.isItem[slot] = type == EACT_ITEM_ONE || type == EACT_ITEM_ALL;
  row.isGuard[slot] = type == EACT_GUARD;
  row.isEscape[slot] = type == EACT_ESCAPE;
  row.isNoAction[slot] = type == EACT_NONE;
  row.targetsOwnSide[slot] = type == EACT_NONE ? 0 : side;
  row.targetsAll[slot] = type == EACT_MAGIC_ALL || type == EACT_ITEM_ALL;
  row.magicId[slot] = row.isMagic[slot] ? id : 0;
  row.itemId[slot] = row.isItem[slot] ? id : 0;
}
