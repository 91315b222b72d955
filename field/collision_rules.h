// The collision table read into rules: for a step direction, the cells where another solid
// object blocks the mover with contact, and those where it blocks only while walking.
#pragma once

#include <cstdint>
#include <vector>

// Where the other object must stand for a rule to hold.
enum class Between : uint8_t { kAnywhere, kColumns, kRows, kColumnsAndRows, kColumnsOnly };

// Walking directions as bits.
inline constexpr uint8_t kMoveUp = 1, kMoveDown = 2, kMoveLeft = 4, kMoveRight = 8, kMoveUpLeft = 16,
                         kMoveUpRight = 32, kMoveDownLeft = 64, kMoveDownRight = 128;
// The bit of a step (dirX, dirY); 0 for a standing object.
uint8_t MoveBit(int dirX, int dirY);

struct ContactRule {
  int dc, dr;
  Between when;
};

struct MovingRule {
  int dc, dr;
  uint8_t directions;     // block while the other walks one of these
  uint8_t directionsIf;   // and these too, when `when` holds
  Between when;
};

struct StepRules {
  std::vector<ContactRule> contacts;
  std::vector<MovingRule> moving;
};

bool BetweenHolds(Between when, bool betweenColumns, bool betweenRows);
// The rules of a step; null for (0, 0).
const StepRules* CollisionRulesFor(int dirX, int dirY);
