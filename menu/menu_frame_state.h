// What the title and the menus keep from one frame to the next outside the world record:
// nothing resets or saves it. Owned by the Game; tests set it directly.
#pragma once

struct TitleFrameState {
  // The texture pass's failure is shown once until a step succeeds again.
  bool textureMessageShown = false;
};

struct MenuFrameState {};
