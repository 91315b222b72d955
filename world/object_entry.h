// A field object (the player is entry 0) and its event pages.
#pragma once

#include "world/world_limits.h"

enum Facing : int {
  FACE_UP = 0,
  FACE_DOWN = 10,
  FACE_LEFT = 20,
  FACE_UP_LEFT = 30,
  FACE_DOWN_LEFT = 40,
  FACE_RIGHT = 50,
  FACE_UP_RIGHT = 60,
  FACE_DOWN_RIGHT = 70,
};

// Filled from the map's event-page files; the story events rewrite some fields.
struct ObjectPage {
  int sprite = 0;          // field sheet 184 + sprite / 2, left half when even
  int noShadow = 0;        // 1: no shadow, body drawn 15 px lower
  int npcFacing = 0;       // a Facing code
  int npcMode = 0;
  int turnsWhenStill = 0;
  int talkable = 0;
  int facesSpeaker = 0;
  int animKind = 0;        // 0 walk counter, 1..4 fixed frame, 5 shared field tick
  int trigger = 0;         // <= 0 solid; 1..5 walk-through contact kinds
};

struct ObjectEntry {
  int screenX = 0;
  int screenY = 0;
  int worldX = 0;
  int worldY = 0;
  int cameraX = 0;
  int cameraY = 0;
  int screenStepX = 0;
  int screenStepY = 0;
  int scrollsCameraX = 0;
  int scrollsCameraY = 0;
  int dirX = 0;
  int dirY = 0;
  int stepProgress = 0;    // 48 or more: standing on a cell
  int facing = 0;
  int walkCounter = 0;     // 0..47
  int speed = 0;
  int baseSpeed = 0;
  int movePeriod = 0;
  int tick = 0;
  int stepIndex = 0;       // position in stepPattern; above 64 the pattern step is done
  int accelerated = 0;     // 1: the step follows stepPattern (diagonals)
  int drawIndex = 0;
  int drawKey = 0;
  int unplaced = 0;        // no cell of map layer 18 placed it
  ObjectPage pages[kObjectPages] = {};

  // The values every object starts with after a world set-up or reset.
  void SetInitialValues(int index) {
    *this = ObjectEntry{};
    scrollsCameraX = 1;
    scrollsCameraY = 1;
    facing = FACE_DOWN;
    speed = 1;
    baseSpeed = 1;
    movePeriod = 1;
    tick = 48;
    stepIndex = 67;
    drawIndex = index;
  }
};
