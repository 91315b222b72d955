// Ways across the loaded map for the player, who stands on two cells side by side: a cell
// (column, row) holds him on it and the one to its right.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "world/map_scene_entity.h"

namespace pilot {

struct Cell {
  int column = 0, row = 0;
  bool operator==(const Cell&) const = default;
};

enum class Way { kUp, kDown, kLeft, kRight };

Cell CellOf(const ObjectEntry& object);
Cell Next(Cell cell, Way way);
int KeyOf(Way way);

// Whether the player could stand on the cell now: both cells passable and no solid object
// on or beside them.
bool Free(const MapSceneEntity& world, Cell cell);

// The shortest way from `from` to a cell `goal` accepts, over cells the player could stand
// on and that touch no exit or door `goal` does not accept; nothing when none is reachable.
std::optional<std::vector<Way>> FindWay(const MapSceneEntity& world, Cell from,
                                        const std::function<bool(Cell)>& goal);

}  // namespace pilot
