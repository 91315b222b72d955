// What the battle keeps from one frame to the next outside the battle record: nothing
// resets or saves it. Owned by the Game; tests set it directly.
#pragma once

#include <cstdint>

// The kinds of target list the battle menu keeps: one enemy, one enemy to revive, one enemy
// for full recovery, and the same three for allies.
enum TargetListKind : int {
  TARGETS_ENEMY = 0,
  TARGETS_ENEMY_REVIVE = 1,
  TARGETS_ENEMY_RECOVER = 2,
  TARGETS_ALLY = 3,
  TARGETS_ALLY_REVIVE = 4,
  TARGETS_ALLY_RECOVER = 5,
  kTargetListKinds = 6,
};

// The candidates of one kind (enemy slots or party positions, in battler order) and the
// current target among them. Built once per round's command input.
struct MenuTargetList {
  int candidates[6] = {};
  int count = 0;
  int current = 0;
};

struct BattleFrameState {
  // Rounds begun in the battle now fought: 0 until its first round, counted by the sequencer
  // at every round set-up and back to 0 at every battle set-up.
  int round = 0;
  MenuTargetList targetLists[kTargetListKinds];
  // The colours of the result texts: the action's numbers and words, and the caster's line
  // of a drain. They keep their values from battle to battle.
  uint32_t resultTextColour = 0;
  uint32_t drainTextColour = 0;
};
