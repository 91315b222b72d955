#include "engine/input_state.h"
#include "engine/system.h"
#include "field/collision_rules.h"
#include "field/object_view.h"
#include "world/map_scene_entity.h"
#include "world/menu_state.h"

namespace {

constexpr int kCell = 48;
constexpr int kPatternDone = 65;
constexpr uint16_t kBlocksEveryone = 1;
constexpr uint16_t kBlocksMapObjects = 2;

bool IsClosed(int window) { return window == WIN_CLOSED || window == WIN_CLOSED_HOLD; }

// The direction of a facing code; (0, 0) for a code that names none.
void FacingDirection(int facing, int& dirX, int& dirY) {
  struct Entry {
    int facing, dirX, dirY;
  };
  static constexpr Entry kFacings[] = {
      {FACE_UP, 0, -1},       {FACE_DOWN, 0, 1},        {FACE_LEFT, -1, 0},      {FACE_UP_LEFT, -1, -1},
      {FACE_DOWN_LEFT, -1, 1}, {FACE_RIGHT, 1, 0},      {FACE_UP_RIGHT, 1, -1}, {FACE_DOWN_RIGHT, 1, 1},
  };
  dirX = 0;
  dirY = 0;
  for (const Entry& e : kFacings) {
    if (e.facing == facing) {
      dirX = e.dirX;
      dirY = e.dirY;
    }
  }
}

// The passability cells a step tests, relative to the mover's cell (c, r).
struct PassCells {
  int count = 0;
  int dc[4] = {};
  int dr[4] = {};
  void Add(int x, int y) {
    dc[count] = x;
    dr[count] = y;
    ++count;
  }
};

PassCells CellsOfStep(int dirX, int dirY) {
  PassCells cells;
  const int tx = dirX;
  const int ty = dirY;
  if (dirX == -1 && dirY != 0) {
    // up-left and down-left: t, t + (1, 0), t + (2, 0) and the cell to the left.
    cells.Add(tx, ty);
    cells.Add(tx + 1, ty);
    cells.Add(tx + 2, ty);
    cells.Add(-1, 0);
  } else if (dirX == 1 && dirY != 0) {
    // up-right and down-right: t + (-1, 0), t, t + (1, 0) and the cell right of the pair.
    cells.Add(tx - 1, ty);
    cells.Add(tx, ty);
    cells.Add(tx + 1, ty);
    cells.Add(2, 0);
  } else {
    cells.Add(tx, ty);
    cells.Add(tx + 1, ty);
  }
  return cells;
}

}  // namespace

void CObjectZoDX::CheckCollision(int n) {
  if (n < 0 || n >= kObjectCount) return;
  MapSceneEntity& world = records_.mapScene;
  const System& system = records_.system;
  ObjectEntry& mover = world.objects[n];
  const bool talkActive = world.message.messageActive == 1;

  mover.screenStepX = mover.speed;
  mover.screenStepY = mover.speed;
  const int c = mover.worldX / kCell;
  const int r = mover.worldY / kCell;

  // A standing mover is tested in the direction it faces, so it still finds a person there.
  int testX = mover.dirX;
  int testY = mover.dirY;
  if (testX == 0 && testY == 0) FacingDirection(mover.facing, testX, testY);

  bool blocked = false;
  bool fired = false;
  int contact = 0;

  // Other solid objects.
  if (const StepRules* rules = CollisionRulesFor(testX, testY)) {
    for (int o = 0; o < kObjectCount; ++o) {
      if (o == n) continue;
      const ObjectEntry& other = world.objects[o];
      if (other.pages[0].trigger > 0) continue;
      const int dc = other.worldX / kCell - c;
      const int dr = other.worldY / kCell - r;
      const bool betweenColumns = other.worldX % kCell != 0;
      const bool betweenRows = other.worldY % kCell != 0;
      bool touched = false;
      for (const ContactRule& rule : rules->contacts) {
        if (rule.dc == dc && rule.dr == dr && BetweenHolds(rule.when, betweenColumns, betweenRows)) touched = true;
      }
      if (touched) {
        blocked = true;
        contact = o;
        continue;
      }
      const uint8_t walking = MoveBit(other.dirX, other.dirY);
      for (const MovingRule& rule : rules->moving) {
        if (rule.dc != dc || rule.dr != dr) continue;
        uint8_t directions = rule.directions;
        if (BetweenHolds(rule.when, betweenColumns, betweenRows)) directions |= rule.directionsIf;
        if ((directions & walking) != 0) blocked = true;
      }
    }
  }

  // Walk-through contact objects.
  const MenuState& menu = world.menu;
  if (IsClosed(menu.messageWindow) && IsClosed(menu.mainWindow)) {
    const uint32_t held = system.input.dirHeld;
    const bool eventStep = world.scene.eventTimer >= 1;
    for (int o = 0; o < kObjectCount; ++o) {
      if (o == n) continue;
      const ObjectEntry& other = world.objects[o];
      const int trigger = other.pages[0].trigger;
      const int oc = other.worldX / kCell;
      const int orow = other.worldY / kCell;
      bool fires = false;
      switch (trigger) {
        case 1: fires = oc == c && orow == r; break;
        case 2: fires = oc == c && orow == r - 1 && ((held & DIR_UP) != 0 || eventStep); break;
        case 3: fires = oc == c && orow == r + 1 && ((held & DIR_DOWN) != 0 || eventStep); break;
        case 4: fires = oc == c - 1 && orow == r && ((held & DIR_LEFT) != 0 || eventStep); break;
        case 5: fires = oc == c + 1 && orow == r && ((held & DIR_RIGHT) != 0 || eventStep); break;
        default: break;
      }
      if (fires) {
        fired = true;
        contact = o;
      }
    }
  }

  // The map's passability (outside the map every cell blocks).
  const PassCells cells = CellsOfStep(mover.dirX, mover.dirY);
  for (int i = 0; i < cells.count; ++i) {
    const uint16_t value = world.mapCells.At(kPassabilityLayer, c + cells.dc[i], r + cells.dr[i]);
    if (value == kBlocksEveryone || (n != 0 && value == kBlocksMapObjects)) blocked = true;
  }

  // A blocked step is cancelled: the facing stays, so pressing into a wall turns the mover.
  // A cancelled diagonal is complete at once, so the mover may step again next frame.
  const bool cancel = blocked || (n == 0 && talkActive && !fired);
  if (cancel) {
    mover.dirX = 0;
    mover.dirY = 0;
    mover.screenStepX = 0;
    mover.screenStepY = 0;
    mover.stepProgress = kCell;
    mover.stepIndex = kPatternDone;
    if (n == 0) mover.walkCounter = 0;
  }
  if (n == 0) {
    world.scene.playerContact = blocked || fired ? 1 : 0;
    if (!talkActive) world.message.speakerObject = contact;
  }
  if (mover.dirX == 0 && mover.dirY == 0) mover.walkCounter = 0;
}
