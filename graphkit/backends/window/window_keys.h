// What a key of the real window means to the kit: the character it types, the PC extended
// code of a key without one, and the Windows virtual-key code that GetAsyncKeyState reads.
#pragma once
#include <SDL2/SDL_keyboard.h>

#include <cstddef>
#include <cstdint>

#include "input/latin1.h"

namespace gk {

// The character a key press gives by itself (Enter 13, Esc 27, Backspace 8, Tab 9, Space 32,
// Ctrl with a letter 1..26), or -1 when the key types nothing or its character arrives as text.
int KeyCharacter(const SDL_Keysym& key);

// The PC BIOS extended code of a key without a character (arrows, Home, End, Page Up/Down,
// Insert, Delete, F1-F10, and the keypad's navigation keys while Num Lock is off or Shift
// is held), or -1.
int ExtendedKeyCode(const SDL_Keysym& key);

// The virtual-key code of the key as the held-key poll names it, or -1 for a key it does not
// know. Letters go by the layout's letter (so Shift and Caps Lock do not matter), digits and
// the other keys by their position.
int VirtualKey(const SDL_Keysym& key);


}  // namespace gk
