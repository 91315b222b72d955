/*
 * Builds the table through which the shell reaches renderer, sound, fonts, loaders and state
 * frames. The lambdas capture nothing and act on the Game passed in, so the table can exist before
 * a Game does and outlive it. To re-create the device the shell calls releaseGraphics,
 * resetGraphicsPointers, initGraphics and reloadTextures in that order.
 */
#include "game/shell/shell_services.h"

#include "engine/graphics/font_texture.h"
#include "world/textures/texture_set.h"
#include "platform/font/font_files.h"
#include "game/game.h"
#include "world/load_file.h"

ShellServices ShellServices::Real() {
  ShellServices s;
  s.initGraphics = [](Game& g) { return g.graphics->Init(); };
  // The shell ignores this result and asks checkDevice later in the same frame.
  s.render = [](Game& g) { return g.graphics->Render(); };
  s.checkDevice = [](Game& g) { return g.graphics->CheckDevice(); };
  s.releaseGraphics = [](Game& g) { g.graphics->ReleaseAll(); };
  s.resetGraphicsPointers = [](Game& g) { g.graphics->ResetPointers(); };
  // The CReSur lives for this one call and gets raw pointers; the Game keeps ownership.
  s.reloadTextures = [](Game& g) { return CReSur(g.graphics.get(), g.system.get(), g.mapScene.get()).Reload(0); };
  s.startAudio = [](Game& g) { return g.audio->Start(); };
  s.rearmEffects = [](Game& g) { g.audio->RearmEffects(); };
  s.releaseAudio = [](Game& g) { g.audio->ReleaseAll(); };
  s.closeMusicSlots = [](Game& g) { g.audio->CloseMusicSlots(); };
  s.loadGameData = [](Game& g) { return g.LoadGameData(); };
  s.loadSaveFile = [](Game& g, std::u16string_view path, int slot) {
    return CLoadFile(g.system.get(), g.mapScene.get()).LoadSaveFile(path, slot);
  };
  s.addFontFile = [](std::u16string_view path) { return platform::AddFontFile(path); };
  s.removeFontFile = [](std::u16string_view path) { platform::RemoveFontFile(path); };
  s.canDrawText = [](Game& g) { return CFontDX(g.graphics.get(), g.system.get(), nullptr).CanDrawText(); };
  // The shell reads the state before it updates the input, so a state changed during a frame picks
  // its handler in the next one.
  s.runStateFrame = [](Game& g, int state) {
    switch (state) {
      case GS_TITLE: g.TitleStateFrame(); break;
      case GS_BATTLE: g.BattleStateFrame(); break;
      case GS_FIELD: g.FieldStateFrame(); break;
      case GS_GAME_OVER: g.GameOverStateFrame(); break;
      default: break;  // any other value: nothing is queued, the last picture stays
    }
  };
  return s;
}
