// What the battle keeps from one frame to the next outside the battle record: nothing
// resets or saves it. Owned by the Game; tests set it directly.
#pragma once

struct BattleFrameState {
  // Rounds begun in the battle now fought: 0 until its first round, counted by the sequencer
  // at every round set-up and back to 0 at every battle set-up.
  int round = 0;
};
