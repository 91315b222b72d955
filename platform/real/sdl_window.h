// The main window of the real back end, for the parts of platform/ that draw into it.
#pragma once

struct SDL_Window;

namespace platform {

// The SDL window of the running game; null before it exists and after it is gone.
SDL_Window* MainSdlWindow();

}  // namespace platform
