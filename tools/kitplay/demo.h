// A tiny program for the player's own tests, known to the player as `kit_demo` and not listed
// by `kitplay --list`.
#pragma once

namespace kitplay {

// Opens the window, seeds the generator from the clock and clears to blue. Then, for each key
// until Esc or the close box (0 107):
// - an extended key (0 then a code) counts as its code;
// - after 'w' it first spins on KeyWaiting, showing nothing, until another key waits;
// - after 'r' it first writes "pixels? " on the console and reads a number N with ReadInteger,
//   plots N pixels, each at x = RandomInt(800), then y = RandomInt(600), in the colour
//   RandomReal() * 256 (whole part), and writes "N drawn" and a line end;
// - it reads MouseX, MouseY and MouseButtons and plots one pixel at the mouse in the key's colour;
// - while virtual key 32 is held, it plots one yellow pixel per frame along row 0 (from x = 0,
//   going on across keys) and shows page 0 again as a frame.
// Closes the window at the end.
void RunKitDemo();

}  // namespace kitplay
