/*
 * Translates SDL key codes to virtual-key codes in two steps: letters, digits and F1 to F12 go by
 * offset from the start of their run, and the remaining keys go through a switch that folds left
 * and right modifiers into one code.
 */
#include "platform/sdl/key_map.h"

#include "platform/platform.h"

namespace platform {

int VirtualKeyFromSdl(SDL_Keycode key) {
  if (key >= SDLK_a && key <= SDLK_z) return kVkA + (key - SDLK_a);
  if (key >= SDLK_0 && key <= SDLK_9) return 0x30 + (key - SDLK_0);
  // F10 is 9 past F1, so it gives 0x70 + 9 = 0x79.
  if (key >= SDLK_F1 && key <= SDLK_F12) return 0x70 + (key - SDLK_F1);
  switch (key) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return kVkReturn;
    case SDLK_ESCAPE: return kVkEscape;
    case SDLK_LEFT: return kVkLeft;
    case SDLK_UP: return kVkUp;
    case SDLK_RIGHT: return kVkRight;
    case SDLK_DOWN: return kVkDown;
    case SDLK_LALT:
    case SDLK_RALT: return kVkMenu;
    case SDLK_BACKSPACE: return 0x08;
    case SDLK_TAB: return 0x09;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return 0x10;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return 0x11;
    case SDLK_SPACE: return 0x20;
    default: return 0;
  }
}

}  // namespace platform
