// How the real window ends the program when X fails it. Xlib's default handlers print several
// lines and call exit() on whichever thread met the fault, which runs the program's destructors
// under its still running threads (an abort, a hang or a use after free). These end the program
// at once instead: one line on stderr naming what happened, exit code 1, no core.
#pragma once
#include <SDL2/SDL_video.h>

#include <string>

namespace gk {

// From now on every X error and the loss of the connection to the X server end the program.
// Call on the window thread before SDL_Init, so that SDL takes these as the handlers it puts
// back when it shuts down, and again right after (SDL installs handlers of its own there);
// SDL's short-lived handlers around single requests put them back.
void EndOnXFaults();

// The kit is closing its window: X errors met from now on are ignored until EndOnXFaults. They
// come from requests that crossed the closing on their way (a wake-up sent on SDL's second
// connection to the window just destroyed), read while SDL shuts down.
void IgnoreXErrors();

// Until CaughtXError, the X errors the calling thread meets are noted instead of ending the
// program; the first one is kept. CaughtXError waits for the errors of the requests made so far
// on the window's connection (none without a window) and gives the first as the line End would
// have written, "" when there was none.
void CatchXErrors();
std::string CaughtXError(SDL_Window* window);

// The window whose destruction by another X client ends the program ("the window was destroyed
// by another program"), or null before the kit destroys it itself. Window thread only.
void WatchWindow(SDL_Window* window);

}  // namespace gk
