// Party and enemy rows as the actions see them: one name for what the two rows call
// differently, the target lists, and a side's rows with their count.
#pragma once

#include <algorithm>

#include "battle/action_tables.h"
#include "battle/battle_draws.h"
#include "world/battle_record/battle_scene_entity.h"

// Knocked out (a member) or defeated (an enemy).
inline int& DownFlag(PartyBattler& row) { return row.knockedOut; }
inline int& DownFlag(EnemyBattler& row) { return row.defeated; }
// Escaped (a member) or fled (an enemy).
inline int& GoneFlag(PartyBattler& row) { return row.escaped; }
inline int& GoneFlag(EnemyBattler& row) { return row.fled; }
// Per action slot: the target on the row's own side, and on the other side.
inline int* OwnSideTargets(PartyBattler& row) { return row.allyTarget; }
inline int* OwnSideTargets(EnemyBattler& row) { return row.enemyTarget; }
inline int* OtherSideTargets(PartyBattler& row) { return row.enemyTarget; }
inline int* OtherSideTargets(EnemyBattler& row) { return row.partyTarget; }

// The flag of status k (STATUS_POISON .. STATUS_SILENCE).
template <class Row>
int& StatusFlag(Row& row, int k) {
  switch (k) {
    case STATUS_POISON:
      return row.poison;
    case STATUS_PARALYSIS:
      return row.paralysis;
    case STATUS_SLEEP:
      return row.sleep;
    case STATUS_CONFUSION:
      return row.confusion;
    case STATUS_STONE:
      return row.stone;
    default:
      return row.silence;
  }
}

template <class Row>
void ClearSixStatuses(Row& row) {
  row.poison = row.paralysis = row.sleep = row.confusion = row.stone = row.silence = 0;
}

// The four target lists of the actions.
enum class TargetList {
  kOrdinary,    // can be targeted: not down, stoned, gone or absent
  kStoned,      // stoned, and not down, gone or absent
  kKnockedOut,  // down, and not gone or absent
  kPresent,     // not gone or absent
};

template <class Row>
bool IsOn(TargetList list, Row& row) {
  const bool present = !GoneFlag(row) && !row.absent;
  switch (list) {
    case TargetList::kOrdinary:
      return present && !DownFlag(row) && !row.stone;
    case TargetList::kStoned:
      return present && !DownFlag(row) && row.stone;
    case TargetList::kKnockedOut:
      return present && DownFlag(row);
    case TargetList::kPresent:
      return present;
  }
  return false;
}

// The rows of one side.
template <class Row>
struct SideRows {
  Row* rows;
  int count;

  bool Has(int i) const { return i >= 0 && i < count; }
  Row& operator[](int i) const { return rows[i]; }
  // Whether row i exists and is on the list.
  bool On(TargetList list, int i) const { return Has(i) && IsOn(list, rows[i]); }
  bool AnyOn(TargetList list) const {
    for (int i = 0; i < count; ++i)
      if (IsOn(list, rows[i])) return true;
    return false;
  }
  // A uniform pick among the rows on the list, in row order; `current` when none is on it.
  int Pick(TargetList list, int current, BattleDraws& random) const {
    int on[kBattlerCount];
    int n = 0;
    for (int i = 0; i < count && n < kBattlerCount; ++i)
      if (IsOn(list, rows[i])) on[n++] = i;
    const int picked = PickFrom(random, on, n);
    return picked >= 0 ? picked : current;
  }
  // The single-target result register of the side: row 0's.
  int& SingleRegister() const { return rows[0].resultValue; }
};

inline SideRows<PartyBattler> PartyRows(BattleSceneEntity& battle, int partyCount) {
  return {battle.party, std::clamp(partyCount, 0, kPartyBattlers)};
}
inline SideRows<EnemyBattler> EnemyRows(BattleSceneEntity& battle, int enemyCount) {
  return {battle.enemies, std::clamp(enemyCount, 0, kEnemyBattlers)};
}

// Dispel: the five stats back to their battle-start values, no stat change, no barrier or
// reflect.
template <class Row>
void DispelRow(Row& row) {
  row.attack = row.attackBase;
  row.defence = row.defenceBase;
  row.magicAttack = row.magicAttackBase;
  row.magicDefence = row.magicDefenceBase;
  row.agility = row.agilityBase;
  row.atkUp = row.defUp = row.agiUp = row.matkUp = row.mdefUp = 0;
  row.atkDown = row.defDown = row.agiDown = row.matkDown = row.mdefDown = 0;
  row.barrier = 0;
  row.reflect = 0;
}
