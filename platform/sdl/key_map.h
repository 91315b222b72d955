// SDL keys as the game's virtual-key codes.
#pragma once

#include <SDL.h>

namespace platform {

// The virtual-key code of an SDL key, or 0 for a key the game has no code for.
int VirtualKeyFromSdl(SDL_Keycode key);

}  // namespace platform
