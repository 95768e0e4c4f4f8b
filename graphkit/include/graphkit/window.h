// The real window: runs a program's main routine with the SDL2 backend.
#pragma once

namespace gk {

// Installs the window backend, runs main, closes a window still open, and gives the exit code.
int RunInWindow(void (*main)());

}  // namespace gk
