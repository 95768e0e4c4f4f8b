// The little the real window asks of X11 directly, beside SDL.
#pragma once
#include <SDL2/SDL_video.h>

namespace gk {

// True when the window and all its ancestors are mapped, so that it may take the input focus.
bool WindowViewable(SDL_Window* window);

}  // namespace gk
