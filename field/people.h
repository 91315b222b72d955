// The people of the maps: what each of them does next when it stands on a cell.
#pragma once

#include "field/field_frame_state.h"
#include "world/records.h"

class CObjectZoDX;
class CMenuZoDX;

// What CObjectZoDX::UpdateNpc is asked to do for one object.
enum NpcMode : int {
  NPC_STAND = 0,      // stand (turning back to its facing when its page says so)
  NPC_WANDER = 1,     // walk a random number of cells in a random direction, then draw again
  NPC_GO_ON = 2,      // finish the walk in progress without drawing a new one
};                    // any other value: face the command's facing and stand

struct NpcCommand {
  int object = 0;         // 1..254
  int facing = 0;         // the page's npcFacing
  int mode = NPC_STAND;
  int idleProgress = 0;   // stepProgress of an object that does not walk
  int idleStepIndex = 0;  // stepIndex of an object that does not walk a diagonal
};

// The field frame's choice for map object i standing on a cell: held still while it is
// unplaced or the field menu or the shop is open (turned to the player in the shop), nothing
// while it is off the screen, turned to the player while it is spoken to, else its page's
// behaviour; then its step is tested against the map and the others.
void DecidePersonStep(const Records& records, CObjectZoDX& objects, CMenuZoDX& menu, PeopleFrameState& people,
                      int i);
