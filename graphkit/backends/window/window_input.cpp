/*
 * Turns SDL events into typed characters, extended codes, held keys and mouse states. Handle sorts
 * an event by type, and Key, ExtendedKey, Down and MouseAt hand the result to the recorder when
 * there is one, else straight to the kit. Press, Release and ReleaseAll keep heldAs_ and
 * downCount_ in step, and MouseAt reads those counts for its Shift and Ctrl bits.
 */
#include "window_input.h"

#include "core/kit_state.h"
#include "graphkit/backend.h"
#include "window_keys.h"
#include "window_record.h"

namespace gk {

namespace {
constexpr int kCloseCode = 107;
constexpr int kShift = 16, kCtrl = 17;

// A position inside the page: the pointer leaves the window while a button is held.
int16_t Inside(int32_t v, int32_t size) { return int16_t(v < 0 ? 0 : v >= size ? size - 1 : v); }
}  // namespace

// Zero would pass for a held key, and Press would then take every key as already counted.
WindowInput::WindowInput() {
  for (auto& vk : heldAs_) vk = -1;
}

void WindowInput::Key(uint8_t c) {
  if (recorder_ != nullptr) recorder_->Key(c); else PushKey(c);
}

void WindowInput::ExtendedKey(uint8_t code) {
  if (recorder_ != nullptr) recorder_->ExtendedKey(code); else PushExtendedKey(code);
}

void WindowInput::Down(int virtualKey, bool down) {
  if (recorder_ != nullptr) recorder_->KeyDown(virtualKey, down); else QueueKeyDown(virtualKey, down);
}

bool WindowInput::Handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
      Press(e.key.keysym, e.key.repeat != 0);
      return true;
    case SDL_KEYUP:
      Release(e.key.keysym);
      return true;
    case SDL_TEXTINPUT: {
      // Space and control characters come from the key events; text gives the rest as typed.
      uint8_t chars[sizeof e.text.text];
      const std::size_t n = Latin1FromUtf8(e.text.text, chars, sizeof chars);
      for (std::size_t i = 0; i < n; ++i)
        if (chars[i] > 32 && chars[i] != 127) Key(chars[i]);
      return true;
    }
    case SDL_MOUSEMOTION:
      buttons_ = e.motion.state;
      MouseAt(e.motion.x, e.motion.y);
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const uint32_t bit = SDL_BUTTON(e.button.button);
      // A button event changes only its own bit, while a motion event replaces the whole mask.
      buttons_ = e.type == SDL_MOUSEBUTTONDOWN ? (buttons_ | bit) : (buttons_ & ~bit);
      MouseAt(e.button.x, e.button.y);
      return true;
    }
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) ExtendedKey(kCloseCode);
      // The key-ups that follow go to another window, so keys still held would stay down for the
      // program.
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseAll();
      return e.window.event == SDL_WINDOWEVENT_CLOSE || e.window.event == SDL_WINDOWEVENT_FOCUS_LOST;
    case SDL_QUIT:
      ExtendedKey(kCloseCode);
      return true;
    default:
      return false;
  }
}

// Auto-repeat gives characters and extended codes again but never counts as a second hold.
void WindowInput::Press(const SDL_Keysym& key, bool repeat) {
  if (const int c = KeyCharacter(key); c >= 0) Key(uint8_t(c));
  if (const int code = ExtendedKeyCode(key); code >= 0) ExtendedKey(uint8_t(code));
  if (repeat || key.scancode < 0 || key.scancode >= SDL_NUM_SCANCODES) return;
  if (heldAs_[key.scancode] >= 0) return;  // already counted
  const int vk = VirtualKey(key);
  if (vk < 0) return;
  // Remembered for Release, since the modifiers may change in between: keypad 8 pressed with Num
  // Lock on counts as 104, but with Shift down by its release VirtualKey would give 38.
  heldAs_[key.scancode] = int16_t(vk);
  ++downCount_[vk];
  Down(vk, true);
}

void WindowInput::Release(const SDL_Keysym& key) {
  if (key.scancode < 0 || key.scancode >= SDL_NUM_SCANCODES) return;
  const int vk = heldAs_[key.scancode];
  if (vk < 0) return;
  heldAs_[key.scancode] = -1;
  // With both Shifts down the count is 2, so the first release leaves 1 and the key stays held.
  if (--downCount_[vk] == 0) Down(vk, false);
}

void WindowInput::ReleaseAll() {
  for (auto& vk : heldAs_) {
    if (vk >= 0 && downCount_[vk] > 0) {
      // Cleared at the first scancode found, so a second one for the same virtual key sends no
      // second release.
      downCount_[vk] = 0;
      Down(vk, false);
    }
    vk = -1;
  }
  for (auto& n : downCount_) n = 0;
}

void WindowInput::MouseAt(int32_t x, int32_t y) {
  // The bits add up: the left button with Ctrl held gives 1 + 16 = 17.
  int16_t b = 0;
  if (buttons_ & SDL_BUTTON_LMASK) b += 1;
  if (buttons_ & SDL_BUTTON_RMASK) b += 2;
  if (buttons_ & SDL_BUTTON_MMASK) b += 4;
  if (downCount_[kShift] > 0) b += 8;
  if (downCount_[kCtrl] > 0) b += 16;
  if (recorder_ != nullptr) {
    recorder_->Mouse(Inside(x, kPageWidth), Inside(y, kPageHeight), b);
  } else {
    QueueMouseState(x, y, b);
  }
}

}  // namespace gk
