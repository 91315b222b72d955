/*
 * Puts items and gold into the live party state. GiveItem stacks onto a slot that already holds
 * the item and otherwise hands over to AppendInventoryEntry, which fills the slot after the last
 * in use.
 */
#include "world/party_gifts.h"

#include <algorithm>
#include <cstdint>

#include "world/map_scene_entity.h"

bool GiveItem(MapSceneEntity& world, int itemId) {
  if (itemId < 1 || itemId >= kTableCapacity) return false;
  const int count = std::clamp(world.inventoryCount, 0, kTableCapacity);
  for (int slot = 0; slot < count; ++slot) {
    if (world.inventory[slot].itemId != itemId) continue;
    int& quantity = world.inventoryQuantity[slot];
    // A full slot still returns true: 99 + 1 is clamped to 99.
    quantity = std::clamp(quantity + 1, 1, kMaxItemQuantity);
    return true;
  }
  return AppendInventoryEntry(world, itemId);
}

bool AppendInventoryEntry(MapSceneEntity& world, int itemId) {
  const int count = std::clamp(world.inventoryCount, 0, kTableCapacity);
  if (count >= kSavedInventorySlots) return false;
  world.inventory[count].itemId = itemId;
  world.inventoryQuantity[count] = 1;
  world.inventoryCount = count + 1;
  return true;
}

void AddGold(MapSceneEntity& world, int amount) {
  // Summed in 64 bits, because 2,147,483,647 + 1 would overflow an int before the clamp.
  const int64_t sum = static_cast<int64_t>(world.scene.gold) + amount;
  world.scene.gold = static_cast<int>(std::clamp<int64_t>(sum, 0, kMaxGold));
}
