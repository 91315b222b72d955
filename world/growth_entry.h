// The four entries of a character's or monster's `growth` and `scaledGrowth` (level x growth):
// the value each level product feeds.
#pragma once

enum GrowthEntry : int {
  GROWTH_ATTACK = 0,   // attack
  GROWTH_AGILITY = 1,  // agility in battle
  GROWTH_DEFENCE = 2,  // defence; a character's maximum hit points and EN, a monster's EN
  GROWTH_MAGIC = 3,    // magic attack and defence, maximum MP, a spell's strength in the field
};
