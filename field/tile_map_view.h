// CBGZoDX: the tile map of the field. Draws the layers below or above the objects, keeps the
// camera in step with the player, and places an object on the screen from the camera.
// Built on the stack each frame; owns nothing.
#pragma once

#include "world/records.h"

struct FieldFrameState;

class CBGZoDX {
 public:
  CBGZoDX(const Records& records, FieldFrameState& state) : records_(records), state_(state) {}
  virtual ~CBGZoDX() = default;

  // Pass 0: layers 0..9 (below the objects), then the tile animation steps; pass 1: layers
  // 10..16, from the camera cell pass 0 used. A cell outside the map draws nothing.
  void DrawMap(int pass);
  // While the player stands on a cell: the camera follows him except near the map's edges,
  // where he walks on a still map.
  void UpdateCamera();
  // The camera from the player's position and object n's screen position from its own.
  void ComputeActorScreenPos(int n);

 private:
  Records records_;
  FieldFrameState& state_;
};
