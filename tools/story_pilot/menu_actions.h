// The field menu and the title as a player works them: equipment changed, a save written,
// back to the title and a save continued.
#pragma once

#include "tools/story_pilot/pilot.h"

namespace pilot {

// Gives the party member at `position` the inventory's `item` in equipment slot `slot`
// (0 the weapon, 1..4 the armour); false when it would not go on.
bool Equip(Pilot& pilot, int position, int slot, int item);

// Uses the inventory's `item` from the items page on the first member (or on all).
void UseItem(Pilot& pilot, int item);

// Writes the game into slot 2 x row + column from the save page, and closes the menu.
void SaveInto(Pilot& pilot, int slot);
// Yes on the title page: the game fades back to the title.
void ReturnToTitle(Pilot& pilot);
// From the title: the new game, or the continue of a slot.
void StartNewGame(Pilot& pilot);
void ContinueFrom(Pilot& pilot, int slot);

}  // namespace pilot
