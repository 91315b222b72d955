// The calls the shell makes into the renderer, the sound, the fonts, the data load and the
// state frames. Real() calls the game's own; tests put fakes in their place to drive the
// start-up and the frame loop through every outcome.
#pragma once

#include <functional>
#include <string_view>

#include "engine/graphics/sprite_renderer.h"
#include "engine/sound/sound.h"

class Game;

struct ShellServices {
  std::function<bool(Game&)> initGraphics;             // CDx_Gr::Init
  std::function<bool(Game&)> render;                   // CDx_Gr::Render
  std::function<DeviceStatus(Game&)> checkDevice;      // CDx_Gr::CheckDevice
  std::function<void(Game&)> releaseGraphics;          // CDx_Gr::ReleaseAll
  std::function<void(Game&)> resetGraphicsPointers;    // CDx_Gr::ResetPointers
  std::function<bool(Game&)> reloadTextures;           // CReSur::Reload(0)
  std::function<AudioStart(Game&)> startAudio;         // CXa2::Start
  std::function<void(Game&)> rearmEffects;             // CXa2::RearmEffects
  std::function<void(Game&)> releaseAudio;             // CXa2::ReleaseAll
  std::function<void(Game&)> closeMusicSlots;          // CXa2::CloseMusicSlots
  std::function<bool(Game&)> loadGameData;             // Game::LoadGameData
  std::function<bool(Game&, std::u16string_view, int)> loadSaveFile;  // CLoadFile::LoadSaveFile
  std::function<bool(std::u16string_view)> addFontFile;
  std::function<void(std::u16string_view)> removeFontFile;
  std::function<bool(Game&)> canDrawText;              // CFontDX::CanDrawText
  std::function<void(Game&, int)> runStateFrame;       // the frame of a GameState

  static ShellServices Real();
};
