// What the field menu keeps in order every frame it is shown: the inventory and the magic
// lists sorted (each spell once), the party's values cut back into their ranges after the
// pages' actions, levels following experience, new spells learned and the level-based
// maxima recomputed, quantities and experience capped.
#pragma once

#include "world/party_gifts.h"  // kMaxItemQuantity

class MapSceneEntity;

inline constexpr int kMaxExperience = 999'999'999;

void RunPartyUpkeep(MapSceneEntity& world);

// The steps, in the order RunPartyUpkeep takes them.
void SortInventory(MapSceneEntity& world);
// Sorted by magic id, each spell kept once.
void SortMagicList(MapSceneEntity& world, int character);
// Quantities of the inventory entries 0..303 above 99 become 99.
void CapItemQuantities(MapSceneEntity& world);
