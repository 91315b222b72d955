// CObjectZoDX: the field objects (entry 0 is the player). Turns the held keys into the
// player's step, moves and animates the objects on the 48-pixel grid, tests their steps
// against each other and the map, draws them, and draws the two overlays every state ends
// with. Built on the stack each frame; owns nothing.
#pragma once

#include "world/records.h"

struct PeopleFrameState;
struct NpcCommand;

struct ObjectEntry;

class CObjectZoDX {
 public:
  explicit CObjectZoDX(const Records& records) : records_(records) {}
  virtual ~CObjectZoDX() = default;

  // While the player stands on a cell: the held direction becomes his next step.
  void ReadPlayerInput();
  // One movement tick of object n.
  void MoveObject(int n);
  // The movement clock of object n after its tick (the pattern position of a diagonal).
  void AdvanceClock(int n);
  // Object n's screen position moves against the camera's scroll of the player's step.
  void ScrollObject(int n);
  // The walking animation counter of object n after its tick.
  void AnimateWalk(int n);
  // Whether object n's chosen step may be taken; cancels a blocked one and, for the
  // player, records the object he touches.
  void CheckCollision(int n);
  // A person's next step while it stands on a cell: stand, walk at random, go on with its
  // walk, or face a direction (people.h).
  void UpdateNpc(const NpcCommand* command, PeopleFrameState& people);
  // Draws the object at position n of the draw order.
  void DrawObject(int n, int fieldAnimTick);
  // The four bands that hide what lies outside the picture.
  void DrawBorderMasks();
  // The fade quad over the whole screen, as opaque as fadeAlpha.
  void DrawFade();

  // True when the object stands on a cell and may start a new step.
  static bool StandsOnCell(const ObjectEntry& object);

 private:
  // The sum of k pattern entries from the object's stepIndex (entries past the end count 0).
  int PatternSum(const ObjectEntry& object, int k) const;

  Records records_;
};
