/*
 * Clears the map scene's pending reload flag for type 0 and returns true for every type.
 */
#include "engine/graphics/texture_set.h"

#include "world/map_scene_entity.h"

bool CReSur::Reload(int type) {
  if (type == 0) mapScene_->scene.reloadPending = 0;
  (void)graphics_;
  (void)system_;
  return true;
}
