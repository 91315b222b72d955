// What the field, the story events and the people of the maps keep from one frame to the
// next outside the world record: nothing resets or saves it. Owned by the Game; tests set it
// directly.
#pragma once

#include <iterator>

#include "world/story_numbers.h"
#include "world/world_limits.h"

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

// Where one story sequence (a talk, a chest, a shop, the inn, a boss battle) stands. Every
// instance of the story tables has its own, so a sequence left half-way resumes from here.
struct EventSequence {
  bool started = false;  // the start press was taken; runs every frame until it ends
  bool opened = false;   // its talk window has been opened
  int phase = 0;         // the step of the sequence's shape it has reached
  int text = 0;          // the talk its current phase shows, when it depends on an answer
};

// The story events' state between frames. All of it is sequence state, so `= {}` clears it
// (a new game and a continued game do).
struct EventFrameState {
  // The object the events act on this frame: the one the player touches.
  int touchedObject = 0;
  // A warp whose map could not be loaded is not tried again until the player steps off it.
  int refusedWarpMap = 0;
  int refusedWarpObject = 0;

  EventSequence talks[std::size(story::kTalks)];
  EventSequence chests[std::size(story::kChests)];
  EventSequence shops[std::size(story::kShops)];
  EventSequence bosses[std::size(story::kBossBattles)];
  EventSequence inn;
};

// The people's walks: the direction and the steps left of each object's current walk.
struct PeopleFrameState {
  int walkDir[kObjectCount] = {};
  int walkTimer[kObjectCount] = {};
};
