// The main window shared by the real host (which creates it) and the OpenGL device (which
// draws into it). Only platform/ includes this header.
#pragma once

#include <SDL2/SDL.h>

namespace platform {

// Window flags the main window needs so that the drawing device can make its GL context.
inline constexpr Uint32 kMainWindowGlFlags = SDL_WINDOW_OPENGL;

// Sets the GL context attributes (3.3 core, double buffered, no depth buffer). Call before
// the main window is created.
void PrepareGlAttributes();

// The host stores its window here once it exists and clears it when it is destroyed.
void SetMainSdlWindow(SDL_Window* window);
SDL_Window* MainSdlWindow();

}  // namespace platform
