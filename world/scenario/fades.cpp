/*
 * Moves the screen's alpha or the music's volume by one step per call while a request flag is set,
 * and clears the requests when a fade-in ends.
 */
#include "world/scenario/fades.h"

#include "engine/sound/sound.h"
#include "engine/system.h"
#include "world/scene_state.h"

void UpdateScreenFade(SceneState& scene) {
  int alpha = scene.fadeAlpha;
  if (scene.fadeOut != 0) alpha = alpha + kFadeStep > 255 ? 255 : alpha + kFadeStep;
  if (scene.fadeIn != 0) {
    if (alpha > 0) {
      alpha = alpha < kFadeStep ? 0 : alpha - kFadeStep;
    } else {
      scene.fadeOut = 0;
      scene.fadeIn = 0;
    }
  }
  scene.fadeAlpha = static_cast<uint8_t>(alpha);
}

void UpdateMusicFade(System& system, CXa2& audio, FadeFrameState& state) {
  if (system.bgmFadeIn == 0) return;
  const int volume = system.bgmVolume;
  // Below 100, volume / 100 would be 0 and the division further down would fail; 500 makes volume
  // / step 0 instead, so the fade ends on its first call. A volume of 10000 gives 100 steps of
  // 100.
  const int step = volume < 100 ? 500 : volume / 100;
  if (state.musicFadeInStarted == 0) {
    system.bgmFadeCount = 0;
    state.musicFadeInStarted = 1;
  }
  if (system.bgmFadeCount < volume / step) {
    if (system.SoundOn()) audio.SetBgmVoiceVolume(static_cast<float>(system.bgmFadeCount * step * 0.0001));
    ++system.bgmFadeCount;
  } else {
    system.bgmFadeCount = 0;
    system.bgmFadeIn = 0;
    // Sets the exact volume, which the whole-number steps can fall short of.
    if (system.SoundOn()) audio.SetBgmVoiceVolume(static_cast<float>(volume * 0.0001));
    state.musicFadeInStarted = 0;
  }
}
