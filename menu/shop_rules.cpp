#include "menu/shop_rules.h"

#include <algorithm>

#include "world/map_scene_entity.h"
#include "world/party_gifts.h"

namespace {

int CountOf(const MapSceneEntity& world) { return std::clamp(world.inventoryCount, 0, kTableCapacity); }

}  // namespace

int64_t ShopCost(int price, int quantityMode) {
  return static_cast<int64_t>(price) * (quantityMode == 1 ? kShopTenPaidAs : 1);
}

int64_t SalePayment(int price, int count, int quantityMode) {
  const int64_t sold = quantityMode == 1 ? std::max(count, 0) : 1;
  return sold * price / 2;
}

int InventoryEntryOf(const MapSceneEntity& world, int itemId) {
  const int count = CountOf(world);
  for (int entry = 0; entry < count; ++entry) {
    if (world.inventory[entry].itemId == itemId) return entry;
  }
  return -1;
}

int HeldCount(const MapSceneEntity& world, int itemId) {
  const int entry = InventoryEntryOf(world, itemId);
  return entry < 0 ? 0 : world.inventoryQuantity[entry];
}

bool PurchasePassesCap(int held, int quantityMode) {
  return quantityMode == 1 ? held > kMaxItemQuantity - kShopTenQuantity : held >= kMaxItemQuantity;
}

void SortInventoryById(MapSceneEntity& world) {
  for (int entry = 0; entry < kTableCapacity; ++entry) world.inventory[entry].order = entry;
  const int count = CountOf(world);
  int gap = 1;
  while (gap < count / 3) gap = 3 * gap + 1;
  for (; gap > 0; gap /= 3) {
    for (int i = gap; i < count; ++i) {
      const InventoryEntry moving = world.inventory[i];
      const int quantity = world.inventoryQuantity[i];
      int j = i;
      for (; j >= gap && world.inventory[j - gap].itemId > moving.itemId; j -= gap) {
        world.inventory[j] = world.inventory[j - gap];
        world.inventoryQuantity[j] = world.inventoryQuantity[j - gap];
      }
      world.inventory[j] = moving;
      world.inventoryQuantity[j] = quantity;
    }
  }
}

void RemoveInventoryEntry(MapSceneEntity& world, int entry) {
  const int count = CountOf(world);
  if (entry < 0 || entry >= count) return;
  for (int k = entry; k + 1 < count; ++k) {
    world.inventory[k] = world.inventory[k + 1];
    world.inventoryQuantity[k] = world.inventoryQuantity[k + 1];
  }
  world.inventory[count - 1] = InventoryEntry{};
  world.inventoryQuantity[count - 1] = 0;
  world.inventoryCount = count - 1;
}
