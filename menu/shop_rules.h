// The shop's sums: what buying and selling cost and pay, and when a purchase is refused. Sums are taken in 64 bits so no price overflows them.
#pragma once

#include <cstdint>

class MapSceneEntity;

// The larger quantity of a purchase is ten, paid as nine.
inline constexpr int kShopTenQuantity = 10;
inline constexpr int kShopTenPaidAs = 9;

// The cost of one item, or of ten (quantityMode 1).
int64_t ShopCost(int price, int quantityMode);
// What selling one (quantityMode 0) or all `count` (quantityMode 1) of an item pays: half
// the price each, rounded down after the multiplication.
int64_t SalePayment(int price, int count, int quantityMode);

// The inventory entry that holds the item, or -1.
int InventoryEntryOf(const MapSceneEntity& world, int itemId);
// The count held of the item (0 when it is not held).
int HeldCount(const MapSceneEntity& world, int itemId);
// Buying this way would take the count past 99 (one: 99 held; ten: 90 or more held).
bool PurchasePassesCap(int held, int quantityMode);
