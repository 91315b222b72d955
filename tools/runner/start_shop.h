// For --start-shop: the new game's party put before a shop's keeper, with the gold and the
// items the test asks for.
#pragma once

#include <utility>
#include <vector>

class Game;

// False when the shop's map cannot be loaded.
bool EnterShop(Game& game, int shopRow);
// gold < 0 leaves the purse alone; each gift is an item id and its count.
void SetPurse(Game& game, int gold, const std::vector<std::pair<int, int>>& gifts);
