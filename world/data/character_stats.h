// The characters' derived values and their learning of magic by level.
#pragma once

#include <span>

#include "world/character_record.h"
#include "world/item_record.h"

class MapSceneEntity;

// Maximum hit points, EN and MP, attack, defence, magic attack and defence from the level,
// the growth values and the equipment (an empty slot adds the power of item 0).
void DeriveCharacterValues(CharacterRecord& character, std::span<const ItemRecord> items);

// Experience still needed for the next level; 0 at the top level.
int ExpToNextLevel(const MapSceneEntity& world, const CharacterRecord& character);

// Learns every magic of character c's learn list that its level allows, from learnPos on.
void RunLearningPass(MapSceneEntity& world, int c);
