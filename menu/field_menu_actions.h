// What the field menu's page actions share: the fresh confirm press, the present members
// and the inventory's entries taken out and put back.
#pragma once

#include <span>

#include "engine/input_state.h"
#include "world/world_limits.h"

class MapSceneEntity;
struct CharacterRecord;

// Confirm held and not yet acted upon; an action consumes it whether or not it did
// anything. The latch clears in any frame in which confirm is up.
inline bool FreshConfirm(const InputState& input) {
  return (input.buttonsHeld & BTN_CONFIRM) != 0 && (input.buttonLatch & 1u) == 0;
}
inline void ConsumeConfirm(InputState& input) { input.buttonLatch |= 1u; }
inline void ReleaseConfirmLatch(InputState& input) {
  if ((input.buttonsHeld & BTN_CONFIRM) == 0) input.buttonLatch &= ~1u;
}

// The characters at the present party positions, in position order.
class PresentMembers {
 public:
  explicit PresentMembers(MapSceneEntity& world);
  std::span<CharacterRecord* const> All() const { return {members_, static_cast<size_t>(count_)}; }

 private:
  CharacterRecord* members_[kPartySize] = {};
  int count_ = 0;
};

// Inventory entry `entry` leaves the list: the later entries move up with their ids, order
// fields and quantities, and the entry left behind at the end is cleared.
void RemoveInventoryEntry(MapSceneEntity& world, int entry);
// One unit of `itemId` back into the inventory: onto the first (or the last) entry that holds
// it, else onto a new entry at the end. False, changing nothing, when that entry already
// holds 99 or the list of the entries a save keeps is full.
bool ReturnItemToInventory(MapSceneEntity& world, int itemId, bool ontoLastEntry);
