/*
 * Looks up item and magic records by id, reading row 0 for any id out of range, and copies armour
 * codes through that same lookup.
 */
#include "battle/record_lookup.h"

#include "world/battle_record/battle_scene_entity.h"
#include "world/map_scene_entity.h"

const ItemRecord& ItemOrEmpty(const MapSceneEntity& world, int id) {
  return world.items[id >= 0 && id < kItemRows ? id : 0];
}

const MagicRecord& MagicOrEmpty(const MapSceneEntity& world, int id) {
  return world.magic[id >= 0 && id < kMagicRows ? id : 0];
}

void FillDefenceCodes(int (&defenceCodes)[4][3], const MapSceneEntity& world, const int (&armour)[4]) {
  // All twelve codes are overwritten, so none from earlier armour remain.
  for (int a = 0; a < 4; ++a) {
    const ItemRecord& piece = ItemOrEmpty(world, armour[a]);
    defenceCodes[a][DEFENCE_WEAK] = piece.weak;
    defenceCodes[a][DEFENCE_RESIST] = piece.resist;
    defenceCodes[a][DEFENCE_IMMUNE] = piece.immune;
  }
}
