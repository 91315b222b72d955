// Where the battle draws on a battler: the anchor points of the effects, the places of the
// rows and the one target of a single-target action, each checked against the rows.
#pragma once

#include <optional>

#include "world/battle_record/battle_scene_entity.h"
#include "battle_screen/acting_battler.h"
#include "world/records.h"

struct AnchorPoint {
  int x = 0, y = 0;
  friend bool operator==(const AnchorPoint&, const AnchorPoint&) = default;
};

// The body size class of enemy slot k in the current troop (0..3; anything else is drawn
// as the small size); -1 when the troop or the slot lies outside the troop tables.
int EnemySizeOf(const Records& records, int slot);

class BattlerAnchors {
 public:
  explicit BattlerAnchors(const Records& records);

  int members() const { return members_; }  // party positions in the battle
  int enemies() const { return enemies_; }  // enemy slots in the battle

  // Above the member's body, row offset included.
  std::optional<AnchorPoint> Member(int position) const;
  // The same without the row offset.
  std::optional<AnchorPoint> MemberWithoutRow(int position) const;
  // On the enemy's body, by its size class.
  std::optional<AnchorPoint> Enemy(int slot) const;
  // An enemy's place measured as a member's body (without a row).
  std::optional<AnchorPoint> EnemyAsMember(int slot) const;

 private:
  const Records& records_;
  int members_;
  int enemies_;
};

struct BattlerPlace {
  int screenX = 0, screenY = 0;
};
inline BattlerPlace PlaceOfRow(const BattleSceneEntity& battle, bool enemy, int row) {
  if (enemy) return {battle.enemies[row].screenX, battle.enemies[row].screenY};
  return {battle.party[row].screenX, battle.party[row].screenY};
}

struct BattlerTarget {
  bool valid = false;  // the slot names a row of the side it aims at
  bool enemy = false;
  int row = 0;
};
// The target of the actor's slot on the side it aims at.
BattlerTarget SingleTargetOf(const BattleSceneEntity& battle, const ActingBattler& acting);
