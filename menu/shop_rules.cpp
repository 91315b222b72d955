/*
 * Works out shop sums and finds items by a linear search of the inventory, changing nothing
 * itself; the shop uses the same functions to show a sum and to charge it, so the two agree.
 */
#include "menu/shop_rules.h"

#include <algorithm>

#include "world/map_scene_entity.h"
#include "world/party_gifts.h"

namespace {

// A count outside the table's range is cut back, which keeps the search within bounds.
int CountOf(const MapSceneEntity& world) { return std::clamp(world.inventoryCount, 0, kTableCapacity); }

}  // namespace

int64_t ShopCost(int price, int quantityMode) {
  return static_cast<int64_t>(price) * (quantityMode == 1 ? kShopTenPaidAs : 1);
}

int64_t SalePayment(int price, int count, int quantityMode) {
  const int64_t sold = quantityMode == 1 ? std::max(count, 0) : 1;
  // Three at 15 pay 45 / 2 = 22; halving first would give 21.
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
