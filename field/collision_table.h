// The collision table of the field objects' steps, as text (see collision_table.cpp).
#pragma once

struct CollisionTableRow {
  const char* step;
  int dirX;
  int dirY;
  const char* contactAlways;
  const char* contactWhen;
  const char* moving;
};

inline constexpr int kCollisionSteps = 8;
extern const CollisionTableRow kCollisionTable[kCollisionSteps];
