#include "battle/record_lookup.h"

#include "world/map_scene_entity.h"

const ItemRecord& ItemOrEmpty(const MapSceneEntity& world, int id) {
  return world.items[id >= 0 && id < kItemRows ? id : 0];
}

const MagicRecord& MagicOrEmpty(const MapSceneEntity& world, int id) {
  return world.magic[id >= 0 && id < kMagicRows ? id : 0];
}
