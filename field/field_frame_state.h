// What the field, the story events and the people of the maps keep from one frame to the
// next outside the world record: nothing resets or saves it. Owned by the Game; tests set it
// directly.
#pragma once

struct FieldFrameState {
  // The shared animation tick of objects with animKind 5: 0..47, one step per field frame.
  int fieldAnimTick = 0;
  // The animated tiles' counters, 0..47: + 1 and + 4 per drawing of the lower layers.
  int tileAnimSlow = 0;
  int tileAnimFast = 0;
  // The camera cell the lower layers were drawn from; the upper layers are drawn from it.
  int mapDrawCellX = 0;
  int mapDrawCellY = 0;
};

struct EventFrameState {};

struct PeopleFrameState {};
