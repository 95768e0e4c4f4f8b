#include "window_keys.h"

namespace gk {

namespace {
// The keypad's digits and point type only while Num Lock is on and Shift is up; Shift with
// Num Lock on gives the navigation keys, as the keyboard's own keypad map does.
bool KeypadTypes(const SDL_Keysym& key) {
  return (key.mod & KMOD_NUM) != 0 && (key.mod & KMOD_SHIFT) == 0;
}

// A keypad digit or point that does not type acts as the navigation key printed on it:
// gives the navigation key's scancode, or SDL_SCANCODE_UNKNOWN for any other key.
SDL_Scancode KeypadNavigation(const SDL_Keysym& key) {
  if (KeypadTypes(key)) return SDL_SCANCODE_UNKNOWN;
  switch (key.scancode) {
    case SDL_SCANCODE_KP_7: return SDL_SCANCODE_HOME;
    case SDL_SCANCODE_KP_8: return SDL_SCANCODE_UP;
    case SDL_SCANCODE_KP_9: return SDL_SCANCODE_PAGEUP;
    case SDL_SCANCODE_KP_4: return SDL_SCANCODE_LEFT;
    case SDL_SCANCODE_KP_6: return SDL_SCANCODE_RIGHT;
    case SDL_SCANCODE_KP_1: return SDL_SCANCODE_END;
    case SDL_SCANCODE_KP_2: return SDL_SCANCODE_DOWN;
    case SDL_SCANCODE_KP_3: return SDL_SCANCODE_PAGEDOWN;
    case SDL_SCANCODE_KP_0: return SDL_SCANCODE_INSERT;
    case SDL_SCANCODE_KP_PERIOD: return SDL_SCANCODE_DELETE;
    default: return SDL_SCANCODE_UNKNOWN;
  }
}

SDL_Scancode Effective(const SDL_Keysym& key) {
  const SDL_Scancode nav = KeypadNavigation(key);
  return nav != SDL_SCANCODE_UNKNOWN ? nav : key.scancode;
}

// SDL numbers the keypad digits 1..9 then 0, like the top row.
int KeypadDigit(SDL_Scancode s) {
  if (s >= SDL_SCANCODE_KP_1 && s <= SDL_SCANCODE_KP_9) return 1 + (s - SDL_SCANCODE_KP_1);
  if (s == SDL_SCANCODE_KP_0) return 0;
  return -1;
}
}  // namespace

int KeyCharacter(const SDL_Keysym& key) {
  switch (key.scancode) {
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_RETURN2:
    case SDL_SCANCODE_KP_ENTER: return 13;
    case SDL_SCANCODE_ESCAPE: return 27;
    case SDL_SCANCODE_BACKSPACE: return 8;
    case SDL_SCANCODE_TAB: return 9;
    case SDL_SCANCODE_SPACE: return 32;
    default: break;
  }
  // Text input leaves out control characters, so Ctrl with a letter is made here.
  const bool ctrl = (key.mod & KMOD_CTRL) != 0, alt = (key.mod & KMOD_ALT) != 0;
  if (ctrl && !alt && key.sym >= SDLK_a && key.sym <= SDLK_z) return 1 + (key.sym - SDLK_a);
  return -1;
}

int ExtendedKeyCode(const SDL_Keysym& key) {
  const SDL_Scancode s = Effective(key);
  if (s >= SDL_SCANCODE_F1 && s <= SDL_SCANCODE_F10) return 59 + (s - SDL_SCANCODE_F1);
  switch (s) {
    case SDL_SCANCODE_HOME: return 71;
    case SDL_SCANCODE_UP: return 72;
    case SDL_SCANCODE_PAGEUP: return 73;
    case SDL_SCANCODE_LEFT: return 75;
    case SDL_SCANCODE_RIGHT: return 77;
    case SDL_SCANCODE_END: return 79;
    case SDL_SCANCODE_DOWN: return 80;
    case SDL_SCANCODE_PAGEDOWN: return 81;
    case SDL_SCANCODE_INSERT: return 82;
    case SDL_SCANCODE_DELETE: return 83;
    default: return -1;
  }
}

int VirtualKey(const SDL_Keysym& key) {
  if (key.sym >= SDLK_a && key.sym <= SDLK_z) return 'A' + (key.sym - SDLK_a);
  const SDL_Scancode s = Effective(key);
  if (s >= SDL_SCANCODE_A && s <= SDL_SCANCODE_Z) return 'A' + (s - SDL_SCANCODE_A);
  if (s >= SDL_SCANCODE_1 && s <= SDL_SCANCODE_9) return '1' + (s - SDL_SCANCODE_1);
  if (s == SDL_SCANCODE_0) return '0';
  if (s >= SDL_SCANCODE_F1 && s <= SDL_SCANCODE_F10) return 112 + (s - SDL_SCANCODE_F1);
  if (const int d = KeypadDigit(s); d >= 0) return 96 + d;  // the keypad digits while they type
  switch (s) {
    case SDL_SCANCODE_BACKSPACE: return 8;
    case SDL_SCANCODE_TAB: return 9;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_RETURN2:
    case SDL_SCANCODE_KP_ENTER: return 13;
    case SDL_SCANCODE_LSHIFT:
    case SDL_SCANCODE_RSHIFT: return 16;
    case SDL_SCANCODE_LCTRL:
    case SDL_SCANCODE_RCTRL: return 17;
    case SDL_SCANCODE_LALT:
    case SDL_SCANCODE_RALT: return 18;
    case SDL_SCANCODE_ESCAPE: return 27;
    case SDL_SCANCODE_SPACE: return 32;
    case SDL_SCANCODE_PAGEUP: return 33;
    case SDL_SCANCODE_PAGEDOWN: return 34;
    case SDL_SCANCODE_END: return 35;
    case SDL_SCANCODE_HOME: return 36;
    case SDL_SCANCODE_LEFT: return 37;
    case SDL_SCANCODE_UP: return 38;
    case SDL_SCANCODE_RIGHT: return 39;
    case SDL_SCANCODE_DOWN: return 40;
    case SDL_SCANCODE_INSERT: return 45;
    case SDL_SCANCODE_DELETE: return 46;
    default: return -1;
  }
}

}  // namespace gk
