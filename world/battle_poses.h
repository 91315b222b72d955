// Battle pose offsets and swing angles, for the party and for the enemies.
#pragma once

struct PoseSet {
  int x[48][8] = {};       // row 0..47, pose frame 0..7
  int y[48][8] = {};
};

struct BattlePoses {
  PoseSet party[3];
  int partySwing[8] = {};  // rotation angles in 1/256 turns
  PoseSet enemy[3];
  int enemySwing[8] = {};
};
