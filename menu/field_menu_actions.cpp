/*
 * Collects pointers to the present members' records and edits the inventory, whose entries and
 * quantities are parallel tables that must move together under one count.
 */
#include "menu/field_menu_actions.h"

#include <algorithm>

#include "menu/field_menu.h"
#include "menu/party_upkeep.h"
#include "world/map_scene_entity.h"
#include "world/party_gifts.h"

PresentMembers::PresentMembers(MapSceneEntity& world) {
  const FieldMenuParty party(world);
  for (int p = 0; p < kPartySize; ++p) {
    // count_ advances just for present positions, so the array has no gaps: positions 0 and 2 fill
    // slots 0 and 1.
    if (party.Present(p)) members_[count_++] = &world.characters[party.MemberAt(p)];
  }
}

void RemoveInventoryEntry(MapSceneEntity& world, int entry) {
  const int count = std::clamp(world.inventoryCount, 0, kTableCapacity);
  if (entry < 0 || entry >= count) return;
  // With 4 entries and entry 1 removed, entries 2 and 3 move to 1 and 2, and slot 3 is cleared
  // below.
  for (int e = entry; e + 1 < count; ++e) {
    world.inventory[e] = world.inventory[e + 1];
    world.inventoryQuantity[e] = world.inventoryQuantity[e + 1];
  }
  world.inventory[count - 1] = InventoryEntry{};
  world.inventoryQuantity[count - 1] = 0;
  world.inventoryCount = count - 1;
}

bool ReturnItemToInventory(MapSceneEntity& world, int itemId, bool ontoLastEntry) {
  const int count = std::clamp(world.inventoryCount, 0, kTableCapacity);
  int found = -1;
  for (int e = 0; e < count; ++e) {
    if (world.inventory[e].itemId != itemId) continue;
    found = e;
    // Without this break the scan runs on and the last match wins.
    if (!ontoLastEntry) break;
  }
  if (found >= 0) {
    // A full entry would lose the unit to the cap of 99.
    if (world.inventoryQuantity[found] >= kMaxItemQuantity) return false;
    ++world.inventoryQuantity[found];
    return true;
  }
  return AppendInventoryEntry(world, itemId);
}
