/*
 * Carries objects from cell to cell in ticks. A step begins with a direction and stepProgress 0;
 * MoveObject adds the tick's pixels until StandsOnCell holds again. Straight steps add speed,
 * diagonal ones add entries of the shared stepPattern read from stepIndex. Only AdvanceClock moves
 * stepIndex on, so movement and scrolling of one tick must read it before that.
 */
#include "engine/input_state.h"
#include "engine/system.h"
#include "field/object_view.h"
#include "world/map_scene_entity.h"
#include "world/menu_state.h"

namespace {

constexpr int kCell = 48;
constexpr int kPatternDone = 65;  // a pattern step is complete past index 64

bool IsClosed(int window) { return window == WIN_CLOSED || window == WIN_CLOSED_HOLD; }

// How often the walking counter rises, by speed: every `straight` or `pattern` pixels of
// stepProgress (0 never, 1 every tick).
struct WalkPace {
  int speed;
  int straight;
  int pattern;
};
constexpr WalkPace kWalkPaces[] = {
    {1, 6, 6}, {2, 6, 4}, {3, 9, 3}, {4, 3, 2}, {6, 1, 1}, {8, 1, 1}, {12, 1, 1}, {24, 1, 1},
};

struct HeldStep {
  uint32_t keys;
  int dirX, dirY, facing;
};
// Tested in this order; the earliest match wins.
constexpr HeldStep kDiagonalSteps[] = {
    {DIR_UP | DIR_LEFT, -1, -1, FACE_UP_LEFT},
    {DIR_UP | DIR_RIGHT, 1, -1, FACE_UP_RIGHT},
    {DIR_DOWN | DIR_LEFT, -1, 1, FACE_DOWN_LEFT},
    {DIR_DOWN | DIR_RIGHT, 1, 1, FACE_DOWN_RIGHT},
};
constexpr HeldStep kStraightSteps[] = {
    {DIR_UP, 0, -1, FACE_UP},
    {DIR_DOWN, 0, 1, FACE_DOWN},
    {DIR_LEFT, -1, 0, FACE_LEFT},
    {DIR_RIGHT, 1, 0, FACE_RIGHT},
};

}  // namespace

// A diagonal needs both tests: 48 pixels may be covered while pattern entries are still left to
// run. Any accelerated value other than 0 or 1 never counts as standing.
bool CObjectZoDX::StandsOnCell(const ObjectEntry& object) {
  if (object.accelerated == 0) return object.stepProgress >= kCell;
  return object.accelerated == 1 && object.stepProgress >= kCell && object.stepIndex >= kPatternDone;
}

int CObjectZoDX::PatternSum(const ObjectEntry& object, int k) const {
  const int* pattern = records_.mapScene.scene.stepPattern;
  int sum = 0;
  for (int i = 0; i < k; ++i) {
    const int at = object.stepIndex + i;
    if (at >= 0 && at < kStepPatternLength) sum += pattern[at];
  }
  return sum;
}

void CObjectZoDX::ReadPlayerInput() {
  MapSceneEntity& world = records_.mapScene;
  const InputState& input = records_.system.input;
  ObjectEntry& player = world.objects[kPlayerObject];
  player.dirX = 0;
  player.dirY = 0;
  player.speed = (input.buttonsHeld & BTN_CANCEL) != 0 ? player.baseSpeed * 2 : player.baseSpeed;

  const MenuState& menu = world.menu;
  const bool aWindowClosed = IsClosed(menu.messageWindow) || IsClosed(menu.mainWindow) || IsClosed(menu.shopWindow);
  if (!aWindowClosed || world.scene.playerControl != 1) return;

  const uint32_t held = input.dirHeld;
  // Diagonals go first, since up and left held together would also match the straight step up.
  for (const HeldStep& step : kDiagonalSteps) {
    if ((held & step.keys) == step.keys) {
      player.dirX = step.dirX;
      player.dirY = step.dirY;
      player.facing = step.facing;
      // Restarts the pattern; a stepIndex left at 65 from the last diagonal would start this one
      // at its end.
      player.stepIndex = 0;
      player.accelerated = 1;
      player.stepProgress = 0;
      return;
    }
  }
  for (const HeldStep& step : kStraightSteps) {
    if ((held & step.keys) != 0) {
      player.dirX = step.dirX;
      player.dirY = step.dirY;
      player.facing = step.facing;
      player.accelerated = 0;
      player.stepProgress = 0;
      return;
    }
  }
}

void CObjectZoDX::MoveObject(int n) {
  if (n < 0 || n >= kObjectCount) return;
  ObjectEntry& o = records_.mapScene.objects[n];
  if (o.accelerated == 0) {
    o.screenX += o.dirX * o.screenStepX;
    o.screenY += o.dirY * o.screenStepY;
    o.worldX += o.dirX * o.speed;
    o.worldY += o.dirY * o.speed;
    o.stepProgress += o.speed;
  } else {
    // The screen steps are 0 on an axis where the camera scrolls, so the player then moves in the
    // world but not on the screen.
    o.screenX += o.dirX * PatternSum(o, o.screenStepX);
    o.screenY += o.dirY * PatternSum(o, o.screenStepY);
    const int moved = PatternSum(o, o.speed);
    o.worldX += o.dirX * moved;
    o.worldY += o.dirY * moved;
    o.stepProgress += moved;
  }
}

void CObjectZoDX::AdvanceClock(int n) {
  if (n < 0 || n >= kObjectCount) return;
  ObjectEntry& o = records_.mapScene.objects[n];
  // At least 1, because the clock is taken modulo this value.
  const int period = o.movePeriod > 0 ? o.movePeriod : 1;
  if (o.accelerated == 1) {
    o.tick += PatternSum(o, o.speed);
    if (o.tick % period == 0) {
      o.stepIndex += o.speed;
      // Clamped to the value StandsOnCell waits for: at speed 4, index 64 would go to 68 and is
      // stored as 65.
      if (o.stepIndex > 64) o.stepIndex = kPatternDone;
    }
  } else {
    o.tick += o.speed;
  }
  // The clock wraps at 48 for period 1, but at 145 for period 3 and 290 for period 6, so with
  // period 3 a tick of 144 is kept instead of becoming 0.
  const int extra = period == 3 ? 1 : (period == 6 ? 2 : 0);
  o.tick %= period * kCell + extra;
}

void CObjectZoDX::ScrollObject(int n) {
  // The player is left out: MoveObject already sets his screen position through his screen steps.
  if (n < 1 || n >= kObjectCount) return;
  MapSceneEntity& world = records_.mapScene;
  const ObjectEntry& player = world.objects[kPlayerObject];
  ObjectEntry& o = world.objects[n];
  const int moved = player.accelerated == 1 ? PatternSum(player, player.speed) : player.speed;
  if (player.scrollsCameraX == 1) o.screenX -= player.dirX * moved;
  if (player.scrollsCameraY == 1) o.screenY -= player.dirY * moved;
}

void CObjectZoDX::AnimateWalk(int n) {
  if (n < 0 || n >= kObjectCount) return;
  ObjectEntry& o = records_.mapScene.objects[n];
  if (o.dirX == 0 && o.dirY == 0) return;
  for (const WalkPace& pace : kWalkPaces) {
    if (pace.speed != o.speed) continue;
    const int every = o.accelerated == 1 ? pace.pattern : pace.straight;
    // At speed 4 on a straight step, stepProgress runs 4, 8, 12 and so on, and the counter rises
    // at 12, 24, 36 and 48: four times a cell. A speed without a row leaves the counter as it is.
    if (o.stepProgress % every == 0) ++o.walkCounter;
    break;
  }
  if (o.walkCounter >= 48) o.walkCounter = 0;
}
