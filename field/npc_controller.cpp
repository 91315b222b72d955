// The people's decisions: standing, wandering at random, finishing a walk, facing a way.
#include "engine/random/random.h"
#include "engine/system.h"
#include "field/object_view.h"
#include "field/people.h"
#include "menu/menu_zodx.h"
#include "world/map_scene_entity.h"

namespace {

constexpr int kStandProgress = 48;
constexpr int kWalkDirections = 9;   // 0..7 the eight ways, 8 waiting on the cell
constexpr int kLongestWalk = 11;
// These two values are what StandsOnCell demands of a finished pattern step: 48 pixels and index
// 65.
constexpr int kIdleProgress = 48;
constexpr int kIdleStepIndex = 65;

struct WalkDirection {
  int dirX, dirY;
  bool pattern;  // diagonal: the step follows the step pattern
};
// Direction d faces d x 10.
constexpr WalkDirection kWalkDirectionTable[8] = {
    {0, -1, false}, {0, 1, false}, {-1, 0, false}, {-1, -1, true},
    {-1, 1, true},  {1, 0, false}, {1, -1, true},  {1, 1, true},
};

bool InRange(int value, int lo, int hi) { return value >= lo && value <= hi; }

// The margins let people just outside the view keep walking; the right and bottom limits are
// exclusive.
bool OnScreen(const ObjectEntry& o, const System& system) {
  return o.screenX >= -96 && o.screenX < system.viewWidth + 96 && o.screenY >= -240 &&
         o.screenY < system.viewHeight + 240;
}

}  // namespace

// Turns a command into direction, facing and step progress; the position itself changes in
// MoveObject. Object 0, the player, is refused.
void CObjectZoDX::UpdateNpc(const NpcCommand* command, PeopleFrameState& people) {
  const int n = command->object;
  if (n < 1 || n >= kObjectCount) return;
  MapSceneEntity& world = records_.mapScene;
  ObjectEntry& o = world.objects[n];
  const ObjectPage& page = o.pages[0];  // eventPage stays 0

  if (command->mode == NPC_STAND) {
    o.dirX = o.dirY = 0;
    if (page.turnsWhenStill == 1 && !InRange(world.menu.messageWindow, WIN_OPENING, WIN_CLOSED_HOLD)) {
      o.facing = command->facing;
    }
    // A full cell of progress makes a straight mover count as standing on its cell.
    o.stepProgress = kStandProgress;
    return;
  }
  if (command->mode != NPC_WANDER && command->mode != NPC_GO_ON) {
    o.facing = command->facing;
    o.stepProgress = kStandProgress;
    return;
  }

  o.dirX = o.dirY = 0;
  int& walkDir = people.walkDir[n];
  int& walkTimer = people.walkTimer[n];
  // Only wandering draws a new walk, and only when the last one is used up; NPC_GO_ON just spends
  // the steps left. A draw of direction 5 and timer 3 gives three steps right, facing 50, after
  // which NPC_GO_ON stands still.
  if (command->mode == NPC_WANDER && walkTimer == 0) {
    // One engine for both draws of the decision.
    RandomEngine engine = CreateRandomEngine();
    walkDir = RandomInt(engine, 0, kWalkDirections - 1);
    walkTimer = RandomInt(engine, 0, kLongestWalk);
  }
  if (InRange(walkDir, 0, 7)) {
    const WalkDirection& d = kWalkDirectionTable[walkDir];
    o.facing = walkDir * 10;
    if (walkTimer != 0) {
      o.dirX = d.dirX;
      o.dirY = d.dirY;
      o.stepProgress = 0;
      if (d.pattern) o.stepIndex = 0;
    } else {
      o.stepProgress = command->idleProgress;
      // A diagonal walk keeps accelerated at 1, so the index must be marked complete too or the
      // person would never count as standing.
      if (d.pattern) o.stepIndex = command->idleStepIndex;
    }
    o.accelerated = d.pattern ? 1 : 0;
  } else {
    // Waiting: one step's time on its cell.
    o.stepProgress = 0;
    // With no direction MoveObject shifts nothing but still adds speed to stepProgress, so at
    // speed 2 the wait lasts 24 ticks.
    o.accelerated = 0;
  }
  if (walkTimer > 0) --walkTimer;
}

// Windows are checked before the screen limits, so people outside the view also stand while the
// main menu or shop is open. Otherwise a person off screen is left untouched. UpdateNpc must
// precede CheckCollision, which tests the direction just chosen and cancels it when blocked.
void DecidePersonStep(const Records& records, CObjectZoDX& objects, CMenuZoDX& menu, PeopleFrameState& people,
                      int i) {
  MapSceneEntity& world = records.mapScene;
  const MenuState& windows = world.menu;
  ObjectEntry& o = world.objects[i];
  const ObjectPage& page = o.pages[0];
  NpcCommand command;
  command.object = i;
  command.facing = page.npcFacing;
  command.mode = NPC_STAND;

  if (o.unplaced == 1 || InRange(windows.mainWindow, WIN_OPENING, WIN_CLOSING)) {
    objects.UpdateNpc(&command, people);
    return;
  }
  if (InRange(windows.shopWindow, WIN_OPENING, WIN_CLOSING)) {
    menu.FaceSpeaker();
    objects.UpdateNpc(&command, people);
    return;
  }
  if (!OnScreen(o, records.system)) return;
  command.idleProgress = kIdleProgress;
  command.idleStepIndex = kIdleStepIndex;
  // The speaker keeps the NPC_STAND set above, while everyone else follows the mode of their page.
  if (InRange(windows.messageWindow, WIN_OPENING, WIN_CLOSING) && i == world.message.speakerObject &&
      world.message.messageActive == 1) {
    menu.FaceSpeaker();
  } else {
    command.mode = page.npcMode;
  }
  objects.UpdateNpc(&command, people);
  objects.CheckCollision(i);
}
