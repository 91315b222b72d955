// Writes the built-in battle pose tables.
#pragma once

#include "world/battle_poses.h"

void WriteBattlePoses(BattlePoses& poses);
