/*
 * Requests the OpenGL 3.3 core context settings and keeps one shared pointer to the main window,
 * for the code that creates the window and the code that draws into it.
 */
#include "platform/sdl/sdl_window.h"

namespace platform {

namespace {
// Null until the first set; nothing here destroys it.
SDL_Window* g_mainWindow = nullptr;
}  // namespace

void PrepareGlAttributes() {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
}

void SetMainSdlWindow(SDL_Window* window) { g_mainWindow = window; }
SDL_Window* MainSdlWindow() { return g_mainWindow; }

}  // namespace platform
