// The little the real window asks of X11 directly, beside SDL.
#pragma once
#include <SDL2/SDL_video.h>

namespace gk {

// True when the window and all its ancestors are mapped, so that it may take the input focus.
bool WindowViewable(SDL_Window* window);

// From now on a lost connection to the X server (the server ended or went away) ends the program
// at once with a message and exit code 1, instead of Xlib's exit from inside the window thread.
void EndOnLostDisplay();

}  // namespace gk
