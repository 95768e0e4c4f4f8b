// The real window: runs a program's main routine with the SDL2 backend.
#pragma once

namespace gk {

// Installs the window backend, runs main, closes a window still open, and gives the exit code.
int RunInWindow(void (*main)());

// The same, reading the kit's options from the command line first (exit code 2, with a line on
// stderr, for anything it does not take):
//   --record FILE   writes the run, while it runs, as a script that `kitplay PROGRAM --script
//                   FILE` replays headless with the same kit calls: the clock readings, keys,
//                   mouse, held keys and the close box, each at the input reading that saw it
//   --trace FILE    writes the trace of kit calls in kitplay's format
//   --trace-input   the input readings in that trace too
int RunInWindow(int argc, char** argv, void (*main)());

}  // namespace gk
