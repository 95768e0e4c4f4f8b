// What a key of the browser means to the kit: the character it types, the PC extended code of a
// key without one, and the Windows virtual-key code that GetAsyncKeyState reads. The same table
// as the real window's, read from a KeyboardEvent's `key` (what the key means in the layout) and
// `code` (where it sits on the keyboard).
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "input/latin1.h"

namespace gk {

// The character a key press gives (Enter 13, Esc 27, Backspace 8, Tab 9, Space 32, Ctrl with a
// letter 1..26, a typed Latin-1 character 33..255 but 127), or -1 when the key types nothing the
// kit can hold.
int WebKeyCharacter(std::string_view key, std::string_view code, bool ctrl, bool alt);

// The PC BIOS extended code of a key without a character (arrows, Home, End, Page Up/Down,
// Insert, Delete, F1-F10; the keypad's navigation keys whenever the layout gives them), or -1.
int WebExtendedKeyCode(std::string_view key, std::string_view code);

// The virtual-key code of the key as the held-key poll names it, or -1 for a key it does not
// know. Letters go by the layout's letter, digits and the other keys by their position.
int WebVirtualKey(std::string_view key, std::string_view code);


}  // namespace gk
