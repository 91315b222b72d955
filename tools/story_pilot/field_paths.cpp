/*
 * Searches breadth-first over 48-unit cells for a route the player can walk on the loaded map.
 * FindWay spreads outward from the start, asks Free whether the player fits on each new cell, and
 * keeps off warp cells unless the goal accepts them. Next gives the neighbouring cell of a step
 * and KeyOf the key that makes it. Objects are read where they stand during the call, so a route
 * found earlier may be blocked once they move.
 */
#include "tools/story_pilot/field_paths.h"

#include <cstdlib>
#include <deque>

#include "platform/platform.h"
#include "world/story_numbers.h"

namespace pilot {

namespace {

constexpr int kCell = 48;
constexpr Way kWays[] = {Way::kUp, Way::kDown, Way::kLeft, Way::kRight};

// Whether a warp of the current map starts at the object: a cell the way must not cross.
bool IsWarp(const MapSceneEntity& world, int object) {
  for (const story::Warp& warp : story::kWarps) {
    if (warp.map == world.scene.currentMap && warp.touched.Holds(object)) return true;
  }
  return false;
}

}  // namespace

Cell CellOf(const ObjectEntry& object) { return {object.worldX / kCell, object.worldY / kCell}; }

Cell Next(Cell cell, Way way) {
  switch (way) {
    case Way::kUp: return {cell.column, cell.row - 1};
    case Way::kDown: return {cell.column, cell.row + 1};
    case Way::kLeft: return {cell.column - 1, cell.row};
    case Way::kRight: return {cell.column + 1, cell.row};
  }
  return cell;
}

int KeyOf(Way way) {
  switch (way) {
    case Way::kUp: return platform::kVkUp;
    case Way::kDown: return platform::kVkDown;
    case Way::kLeft: return platform::kVkLeft;
    case Way::kRight: return platform::kVkRight;
  }
  return 0;
}

bool Free(const MapSceneEntity& world, Cell cell) {
  for (int dc = 0; dc < 2; ++dc) {
    if (world.mapCells.At(kPassabilityLayer, cell.column + dc, cell.row) == kCellBlocked) return false;
  }
  for (int o = 1; o < kObjectCount; ++o) {
    const ObjectEntry& other = world.objects[o];
    if (other.unplaced == 1 || other.pages[0].trigger > 0) continue;
    // Either of the cells it stands between.
    const int columns[2] = {other.worldX / kCell, (other.worldX + kCell - 1) / kCell};
    const int rows[2] = {other.worldY / kCell, (other.worldY + kCell - 1) / kCell};
    // One column off on either side still collides. With worldX 100 the object touches columns 2
    // and 3, so player cells 1 to 4 are refused on its rows; with worldX 96 it touches column 2
    // alone, which refuses 1 to 3.
    for (int column : columns) {
      for (int row : rows) {
        if (row == cell.row && std::abs(column - cell.column) <= 1) return false;
      }
    }
  }
  return true;
}

std::optional<std::vector<Way>> FindWay(const MapSceneEntity& world, Cell from,
                                        const std::function<bool(Cell)>& goal) {
  const int width = world.mapCells.Width(), height = world.mapCells.Height();
  if (!world.mapCells.Contains(from.column, from.row)) return std::nullopt;
  std::vector<bool> warpCell(static_cast<size_t>(width) * height, false);
  for (int o = 1; o < kObjectCount; ++o) {
    const ObjectEntry& object = world.objects[o];
    if (object.unplaced == 1 || !IsWarp(world, o)) continue;
    const Cell at = CellOf(object);
    if (world.mapCells.Contains(at.column, at.row)) warpCell[static_cast<size_t>(at.row) * width + at.column] = true;
  }
  auto index = [&](Cell c) { return static_cast<size_t>(c.row) * width + c.column; };
  std::vector<int> cameBy(static_cast<size_t>(width) * height, -1);  // the way index, -1 unseen
  std::deque<Cell> open{from};
  // The start needs a mark other than -1 or it would be queued again. 4 is no index into kWays,
  // and the walk back stops at the start before reading it.
  cameBy[index(from)] = 4;
  while (!open.empty()) {
    const Cell cell = open.front();
    open.pop_front();
    // Cells leave the queue in order of distance, so the first one accepted is a nearest one. A
    // start the goal accepts gives an empty route, which is not the same as nullopt.
    if (goal(cell)) {
      std::vector<Way> ways;
      for (Cell at = cell; !(at == from);) {
        const Way way = kWays[cameBy[index(at)]];
        ways.insert(ways.begin(), way);
        const Cell back = way == Way::kUp     ? Next(at, Way::kDown)
                          : way == Way::kDown ? Next(at, Way::kUp)
                          : way == Way::kLeft ? Next(at, Way::kRight)
                                              : Next(at, Way::kLeft);
        at = back;
      }
      return ways;
    }
    for (int w = 0; w < 4; ++w) {
      const Cell next = Next(cell, kWays[w]);
      if (!world.mapCells.Contains(next.column, next.row) || cameBy[index(next)] != -1) continue;
      // Asking the goal here as well lets a warp cell be a destination but not a cell on the way.
      if (!Free(world, next) || (warpCell[index(next)] && !goal(next))) continue;
      cameBy[index(next)] = w;
      open.push_back(next);
    }
  }
  return std::nullopt;
}

}  // namespace pilot
