// What the story (and anyone else who hands things to the party) adds to the inventory and
// the purse.
#pragma once

#include <limits>

class MapSceneEntity;

// The purse holds up to this, whoever fills it: chests, shops and battles alike.
inline constexpr int kMaxGold = std::numeric_limits<int>::max();

// No slot holds more of one item than this (a save keeps a quantity in one byte).
inline constexpr int kMaxItemQuantity = 99;

// One more of the item: its slot's quantity rises by 1 (never above kMaxItemQuantity), or it
// takes the next free slot with quantity 1. False when the id names no item or no slot a save
// keeps is free.
bool GiveItem(MapSceneEntity& world, int itemId);
// A new entry of one of the item after the last in use. False when no slot a save keeps is
// free.
bool AppendInventoryEntry(MapSceneEntity& world, int itemId);
// Gold added without overflowing the purse: never above kMaxGold, never below 0.
void AddGold(MapSceneEntity& world, int amount);
