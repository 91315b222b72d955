// The equipment page's change: one unit moves between a slot and the inventory, never lost
// and never doubled; attack and defence follow the equipment at once.
#include <span>

#include "engine/system.h"
#include "menu/field_menu.h"
#include "menu/field_menu_actions.h"
#include "menu/menu_zodx.h"
#include "menu/window_state.h"
#include "world/data/character_stats.h"
#include "world/map_scene_entity.h"

namespace {

constexpr int kWeaponEffect = 14;  // slot k takes items of effect 14 + k
constexpr int kFixedWeaponCharacter = 6;

}  // namespace

void CMenuZoDX::ChangeFieldMenuEquipment() {
  MenuState& menu = mapScene->menu;
  InputState& input = records_.system.input;
  if (menu.category != PAGE_EQUIPMENT || menu.targetWindow != WIN_ACTIVE || menu.memberWindow != WIN_ACTIVE ||
      menu.contentWindow != WIN_ACTIVE) {
    return;
  }
  const FieldMenuParty party(*mapScene);
  if (!party.Present(menu.memberCursor) || !FreshConfirm(input)) return;
  ConsumeConfirm(input);
  const int id = party.MemberAt(menu.memberCursor);
  const int slot = menu.row;
  if (slot < 0 || slot > 4 || (slot == 0 && id == kFixedWeaponCharacter)) return;
  CharacterRecord& member = mapScene->characters[id];
  int& equipped = slot == 0 ? member.weapon : member.armour[slot - 1];

  const int entry = ItemEntryIndex(menu.targetRow, menu.targetColumn, mapScene->scene.listScroll);
  const int candidate = ItemIdAt(*mapScene, entry);
  const ItemRecord& item = mapScene->items[candidate];
  // The weapon goes back onto the first entry of its id, armour onto the last.
  const bool ontoLast = slot != 0;
  if (candidate == 0 || item.effectType == 0) {
    if (equipped != 0 && ReturnItemToInventory(*mapScene, equipped, ontoLast)) equipped = 0;
    return;
  }
  if (item.effectType != kWeaponEffect + slot || item.cannotEquip[id] != 0) return;
  // An entry with nothing left gives nothing.
  if (mapScene->inventoryQuantity[entry] < 1) return;
  if (equipped != 0 && !ReturnItemToInventory(*mapScene, equipped, ontoLast)) return;
  // A returned item added at the end leaves the candidate's entry where it was.
  int& quantity = mapScene->inventoryQuantity[entry];
  --quantity;
  equipped = candidate;
  if (quantity == 0) RemoveInventoryEntry(*mapScene, entry);
}

void CMenuZoDX::RecomputeAttackAndDefence(CharacterRecord& member) {
  DeriveAttackAndDefence(member, std::span<const ItemRecord>(mapScene->items, kTableCapacity));
}
