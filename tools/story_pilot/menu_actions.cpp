/*
 * Works the field menu and the title screen by tapping keys and watching the menu state for the
 * result. The field actions share one path: OpenMenuAt reaches a page, Confirm enters each window
 * in turn, MoveTo brings a cursor to its place, and a last Z commits. CloseMenu then backs out,
 * except on the way to the title, where the menu is left behind. A window or cursor that does not
 * respond in time throws Stuck. ContinueFrom expects the title screen, so it follows
 * ReturnToTitle.
 */
#include "tools/story_pilot/menu_actions.h"

#include <functional>
#include <string>

#include "menu/field_menu.h"
#include "platform/platform.h"
#include "tools/story_pilot/field_actions.h"
#include "world/game_state.h"
#include "world/menu_state.h"

namespace pilot {

namespace {

// Taps `less` or `more` until `value` is `wanted`.
void MoveTo(Pilot& pilot, const std::function<int()>& value, int wanted, int less, int more, const std::string& what) {
  // The value is read again after each tap, so a tap the game ignores is made up for by another. A
  // tap with this gap takes six frames, which bounds the attempt at 1200 frames.
  for (int i = 0; i < 200 && value() != wanted; ++i) pilot.Tap(value() > wanted ? less : more, 4);
  if (value() != wanted) throw Stuck("the cursor did not reach " + what);
}

void OpenMenuAt(Pilot& pilot, int page) {
  WaitToWalk(pilot, "opening the menu");
  MenuState& menu = pilot.menu();
  // Both outcomes end the wait: an active window is done, a closed one means the tap did not take
  // and A is tapped again, five times at most. The page is compared only once the window is
  // active.
  for (int i = 0; i < 5 && menu.mainWindow != WIN_ACTIVE; ++i) {
    pilot.Tap(platform::kVkA, 2);
    pilot.Until([&] { return menu.mainWindow == WIN_ACTIVE || menu.mainWindow == WIN_CLOSED; }, 60, "the menu");
  }
  if (menu.mainWindow != WIN_ACTIVE) throw Stuck("the menu did not open");
  // The shorter way round the nine pages.
  const int down = (page - menu.category + kFieldMenuPages) % kFieldMenuPages;
  // With nine pages, going from 7 to 1 gives (1 - 7 + 9) % 9 = 3, so three taps down; from 1 to 7
  // gives 6, more than half, so three taps up.
  const int key = down <= kFieldMenuPages / 2 ? platform::kVkDown : platform::kVkUp;
  for (int i = 0; i < kFieldMenuPages && menu.category != page; ++i) pilot.Tap(key, 4);
  if (menu.category != page) throw Stuck("the menu's page " + std::to_string(page) + " was not reached");
  pilot.Idle(4);
}

void CloseMenu(Pilot& pilot) {
  for (int i = 0; i < 10 && pilot.menu().mainWindow != WIN_CLOSED; ++i) pilot.Tap(platform::kVkX, 12);
  WaitToWalk(pilot, "the menu closing");
}

// The window is taken by reference because the wait must see the game change it from frame to
// frame. The idle frames afterwards keep the next tap apart from the opening.
void Confirm(Pilot& pilot, int& window, const std::string& what) {
  pilot.Tap(platform::kVkZ, 2);
  pilot.Until([&] { return window == WIN_ACTIVE; }, 60, what);
  pilot.Idle(4);
}

// The first inventory entry that holds a unit of the item.
int EntryOf(const MapSceneEntity& world, int item) {
  for (int e = 0; e < world.inventoryCount; ++e) {
    if (world.inventory[e].itemId == item && world.inventoryQuantity[e] > 0) return e;
  }
  throw Stuck("item " + std::to_string(item) + " is not in the inventory");
}

// Moves a cursor of the three-column inventory grid (its row, the list's scroll and its
// column) onto the entry.
void MoveToEntry(Pilot& pilot, const int& row, const int& column, int entry, const std::string& what) {
  auto line = [&] { return (row * kListColumns + pilot.scene().listScroll) / kListColumns; };
  MoveTo(pilot, line, entry / kListColumns, platform::kVkUp, platform::kVkDown, what + "'s line");
  MoveTo(pilot, [&] { return column; }, entry % kListColumns, platform::kVkLeft, platform::kVkRight,
         what + "'s column");
}

}  // namespace

bool Equip(Pilot& pilot, int position, int slot, int item) {
  MapSceneEntity& world = pilot.world();
  MenuState& menu = pilot.menu();
  // Looked up before the menu opens, so a missing item throws while the player is still on the
  // map. The index doubles as the position in the candidate list.
  const int entry = EntryOf(world, item);
  const int id = pilot.scene().partyMembers[position];
  OpenMenuAt(pilot, PAGE_EQUIPMENT);
  Confirm(pilot, menu.memberWindow, "the member window");
  MoveTo(pilot, [&] { return menu.memberCursor; }, position, platform::kVkUp, platform::kVkDown, "the member");
  Confirm(pilot, menu.contentWindow, "the equipment slots");
  MoveTo(pilot, [&] { return menu.row; }, slot, platform::kVkUp, platform::kVkDown, "the slot");
  Confirm(pilot, menu.targetWindow, "the candidates");
  MoveToEntry(pilot, menu.targetRow, menu.targetColumn, entry, "the candidate");
  pilot.Tap(platform::kVkZ, 10);
  const CharacterRecord& member = world.characters[id];
  // The character record decides, not the menu. A refusal is an ordinary result: the menu is still
  // closed and false lets the caller try another item.
  const int now = slot == 0 ? member.weapon : member.armour[slot - 1];
  const bool on = now == item;
  pilot.Mark("member " + std::to_string(id) + (on ? " has item " : " cannot wear item ") + std::to_string(item));
  CloseMenu(pilot);
  return on;
}

void UseItem(Pilot& pilot, int item) {
  MapSceneEntity& world = pilot.world();
  MenuState& menu = pilot.menu();
  const int entry = EntryOf(world, item);
  const int before = world.inventoryQuantity[entry];
  OpenMenuAt(pilot, PAGE_ITEMS);
  Confirm(pilot, menu.contentWindow, "the item list");
  MoveToEntry(pilot, menu.row, menu.column, entry, "the item");
  Confirm(pilot, menu.actionWindow, "the item's actions");
  Confirm(pilot, menu.targetWindow, "the item's target");
  pilot.Tap(platform::kVkZ, 20);
  // Using up the last unit may put another item in this entry, so a changed id counts as used just
  // as a smaller quantity does.
  const bool used = world.inventory[entry].itemId != item || world.inventoryQuantity[entry] < before;
  if (!used) throw Stuck("item " + std::to_string(item) + " was not used");
  pilot.Mark("used item " + std::to_string(item));
  CloseMenu(pilot);
}

void SaveInto(Pilot& pilot, int slot) {
  MenuState& menu = pilot.menu();
  OpenMenuAt(pilot, PAGE_SAVE);
  Confirm(pilot, menu.contentWindow, "the save slots");
  // Slots lie two to a row: slot 3 is row 1, column 1.
  MoveTo(pilot, [&] { return menu.row; }, slot / 2, platform::kVkUp, platform::kVkDown, "the save row");
  MoveTo(pilot, [&] { return menu.column; }, slot % 2, platform::kVkLeft, platform::kVkRight, "the save column");
  pilot.Tap(platform::kVkZ, 30);
  pilot.Mark("saved into slot " + std::to_string(slot));
  CloseMenu(pilot);
}

void ReturnToTitle(Pilot& pilot) {
  MenuState& menu = pilot.menu();
  OpenMenuAt(pilot, PAGE_TITLE);
  Confirm(pilot, menu.memberWindow, "the title question");
  // The question borrows the member window and its cursor, where 1 is yes.
  MoveTo(pilot, [&] { return menu.memberCursor; }, 1, platform::kVkUp, platform::kVkDown, "yes");
  pilot.Tap(platform::kVkZ, 2);
  pilot.Until([&] { return pilot.scene().gameState == GS_TITLE; }, 600, "the title");
  pilot.Mark("back on the title");
}

namespace {

void TitleReady(Pilot& pilot) {
  // The title state alone is not enough; a pending reload must have finished too before keys are
  // tapped.
  pilot.Until([&] { return pilot.scene().gameState == GS_TITLE && pilot.scene().reloadPending == 0; }, 900,
              "the title");
  pilot.Idle(60);  // the start window opens
}

}  // namespace

void StartNewGame(Pilot& pilot) {
  TitleReady(pilot);
  pilot.Tap(platform::kVkZ);
  WaitToWalk(pilot, "the new game");
  pilot.Mark("a new game in the town");
}

void ContinueFrom(Pilot& pilot, int slot) {
  TitleReady(pilot);
  pilot.Tap(platform::kVkDown, 8);
  pilot.Tap(platform::kVkZ, 20);
  // These taps are counted without reading a cursor, so they rely on the list starting at slot 0.
  // Slot 3 takes one tap down and one right.
  for (int k = 0; k < slot / 2; ++k) pilot.Tap(platform::kVkDown, 4);
  if (slot % 2 == 1) pilot.Tap(platform::kVkRight, 4);
  pilot.Idle(6);
  pilot.Tap(platform::kVkZ);
  WaitToWalk(pilot, "the continued game");
  pilot.Mark("slot " + std::to_string(slot) + " continued from the title");
}

}  // namespace pilot
