// What the field, the story events and the people of the maps keep from one frame to the
// next outside the world record: nothing resets or saves it. Owned by the Game; tests set it
// directly.
#pragma once

struct FieldFrameState {};

struct EventFrameState {};

struct PeopleFrameState {};
