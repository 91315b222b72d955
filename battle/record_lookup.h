// The item and magic records as the battle reads them by id: an id outside the tables reads
// as the empty row 0, so a bad id in a battler row or a command never reads past a table.
#pragma once

class MapSceneEntity;
struct ItemRecord;
struct MagicRecord;

const ItemRecord& ItemOrEmpty(const MapSceneEntity& world, int id);
const MagicRecord& MagicOrEmpty(const MapSceneEntity& world, int id);

// A party row's defenceCodes from the armour it wears: the weak, resist and immune codes of
// each piece.
void FillDefenceCodes(int (&defenceCodes)[4][3], const MapSceneEntity& world, const int (&armour)[4]);
