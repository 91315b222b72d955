// The enemies' choice of action: a weighted draw over the eight entries of a monster's
// action table, and the writing of the chosen entry into an action slot.
#pragma once

#include "battle/battle_draws.h"
#include "world/battle_record/battle_scene_entity.h"

// The index 0..7 of the chosen entry. Entries 0..6 are taken with their percent each; entry
// 7 takes what is left. When the weights of the earlier entries pass 100, the entry at which
// they pass it takes the rest and the later ones are never chosen.
int ChooseEnemyAction(const EnemyActionEntry (&table)[kActionSlots], BattleDraws& draws);

// Entries 0..6 each weigh 0..100 and together at most 100, so every entry is drawn with
// the chance its weight says.
bool EnemyActionWeightsValid(const EnemyActionEntry (&table)[kActionSlots]);

// Action slot t of the row from an entry's type, id and side; every other field of the slot
// becomes 0. A type outside 0..7, or a slot outside 0..7, changes nothing.
void WriteEnemyAction(EnemyBattler& row, int slot, int type, int id, int side);
