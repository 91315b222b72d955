// The screen fade and the music fade-in. Screens request them through flags (fadeOut and
// fadeIn of the scene, bgmFadeIn of System); the state frames step them.
#pragma once

#include <cstdint>

class System;
class CXa2;
struct SceneState;

// What the music fade keeps from one step to the next; owned by the Game, reset by nothing.
struct FadeFrameState {
  int musicFadeInStarted = 0;
};

inline constexpr int kFadeStep = 5;

// One step of the screen fade: towards 255 while fadeOut is set, then towards 0 while
// fadeIn is set; reaching 0 ends both requests. fadeAlpha never leaves 0..255.
void UpdateScreenFade(SceneState& scene);
// One step of the music fade-in while bgmFadeIn is set: the music voice's volume rises by
// one hundredth of bgmVolume per step (the voice is touched only while sound is on).
void UpdateMusicFade(System& system, CXa2& audio, FadeFrameState& state);
