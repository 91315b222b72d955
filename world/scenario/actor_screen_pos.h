// Where the camera and an object's screen position lie, derived from the player's and the
// object's map positions. The map loader places every object with it; the tile map view
// (CBGZoDX::ComputeActorScreenPos) is the same call.
#pragma once

class System;
class MapSceneEntity;

void ComputeActorScreenPos(const System& system, MapSceneEntity& world, int object);
