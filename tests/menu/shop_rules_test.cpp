// The shop's sums: ten paid as nine, half the price back, counted without overflow, and the
// 99 a purchase may not pass.
#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "menu/shop_rules.h"
#include "world/map_scene_entity.h"

namespace {

TEST(ShopRules, CostsAndPayments) {
  EXPECT_EQ(ShopCost(120, 0), 120);
  EXPECT_EQ(ShopCost(120, 1), 1080);
  EXPECT_EQ(ShopCost(INT_MAX, 1), int64_t{INT_MAX} * 9) << "ten of the dearest item do not wrap";
  EXPECT_EQ(SalePayment(15, 7, 1), 52) << "all seven: 7 x 15 / 2, divided after multiplying";
  EXPECT_EQ(SalePayment(15, 7, 0), 7);
  EXPECT_EQ(SalePayment(INT_MAX, 99, 1), int64_t{INT_MAX} * 99 / 2);
  EXPECT_EQ(SalePayment(40, -3, 1), 0) << "a broken count pays nothing";
}

TEST(ShopRules, TheCapOfNinetyNine) {
  struct Case {
    int held, quantityMode;
    bool passes;
  } cases[] = {{98, 0, false}, {99, 0, true}, {89, 1, false}, {90, 1, true}, {95, 1, true}, {0, 1, false}};
  for (const Case& c : cases) EXPECT_EQ(PurchasePassesCap(c.held, c.quantityMode), c.passes) << c.held;
}

TEST(ShopRules, HeldCountsOnlyEntriesBelowTheCount) {
  auto world = std::make_unique<MapSceneEntity>();
  world->inventoryCount = 2;
  world->inventory[0].itemId = 5;
  world->inventoryQuantity[0] = 7;
  world->inventory[1].itemId = 9;
  world->inventoryQuantity[1] = 1;
  world->inventory[2].itemId = 12;  // past the count: not held
  world->inventoryQuantity[2] = 3;
  EXPECT_EQ(HeldCount(*world, 5), 7);
  EXPECT_EQ(InventoryEntryOf(*world, 9), 1);
  EXPECT_EQ(HeldCount(*world, 12), 0);
  EXPECT_EQ(InventoryEntryOf(*world, 12), -1);
  world->inventoryCount = 1'000'000;  // a broken count reads no further than the table
  EXPECT_EQ(InventoryEntryOf(*world, 4242), -1);
}

}  // namespace
