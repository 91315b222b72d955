// The characters' derived values and their learning of magic by level.
#pragma once

#include <span>

#include "world/character_record.h"
#include "world/item_record.h"

class MapSceneEntity;

// Maximum hit points, EN and MP, attack, defence, magic attack and defence from the level,
// the growth values and the equipment (an empty slot adds the power of item 0).
void DeriveCharacterValues(CharacterRecord& character, std::span<const ItemRecord> items);
// The values that follow the level alone: scaledGrowth and the maximum hit points, EN and MP.
void DeriveLevelValues(CharacterRecord& character);
// Attack and defence from scaledGrowth and the equipment (an empty slot adds the power of
// item 0).
void DeriveAttackAndDefence(CharacterRecord& character, std::span<const ItemRecord> items);

// Experience still needed for the next level; 0 at the top level.
int ExpToNextLevel(const MapSceneEntity& world, const CharacterRecord& character);

// Where a learned magic goes in the character's magic list: at its learn position plus
// learnBase (the data load), or after the list's last entry (the field menu's upkeep, whose
// list may have lost a duplicate, so that no learned magic lands past the list's end).
enum class LearnInto { kLearnPosition, kListEnd };

// Learns every magic of character c's learn list that its level allows, from learnPos on.
void RunLearningPass(MapSceneEntity& world, int c, LearnInto into = LearnInto::kLearnPosition);
