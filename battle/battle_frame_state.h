// What the battle keeps from one frame to the next outside the battle record: nothing
// resets or saves it. Owned by the Game; tests set it directly.
#pragma once

struct BattleFrameState {};
