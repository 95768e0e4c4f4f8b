// The input a window or a page delivers, held back so that the program sees every change at a
// reading of its own, in the order it happened. Mouse motion with the buttons unchanged folds
// into one position; a press or a release of a button (or of Shift or Ctrl, which the buttons
// word carries) waits for a reading of the buttons, which takes that one change with its
// position, and the buttons then stay so for kButtonReadings readings of them at least, as
// they would for a click of a hand (a program may look for a press in one loop and again in the
// next); the motion before a change is taken at any reading of the mouse. A held key's press or release waits
// for a reading of that key, one change per reading. Not thread-safe: the caller locks.
#pragma once
#include <cstdint>
#include <deque>

namespace gk {

struct MouseState {
  int16_t x = 0, y = 0, buttons = 0;
  bool operator==(const MouseState&) const = default;
};

class InputOrder {
 public:
  // Changes kept at most; beyond that the oldest is applied at once (a program that never reads
  // the mouse or a key must not make the wait grow without end).
  static constexpr std::size_t kMaxPending = 64;
  static constexpr int kButtonReadings = 2;

  // What the program reads now.
  const MouseState& Mouse() const { return mouse_; }
  bool KeyDown(int virtualKey) const { return keyDown_[uint8_t(virtualKey)]; }

  // Sets the state at once, dropping whatever waits (the player's own state commands).
  void SetMouse(MouseState s);
  void SetKeyDown(int virtualKey, bool down);
  void Clear();

  // A change that arrived.
  void QueueMouse(MouseState s);
  void QueueKeyDown(int virtualKey, bool down);

  // Before a reading of the mouse: the motion that waits ahead of the next press or release; with
  // buttonsReading, also that press or release.
  void TakeMouse(bool buttonsReading);
  // Before a reading of a held key: its oldest waiting change.
  void TakeKey(int virtualKey);

  bool Pending() const { return !mouseQueue_.empty() || !keyQueue_.empty(); }

 private:
  struct KeyChange {
    uint8_t vk;
    bool down;
  };
  void PushMotion(MouseState s);
  MouseState LastQueued() const { return mouseQueue_.empty() ? mouse_ : mouseQueue_.back(); }

  MouseState mouse_;
  int buttonsHeld_ = 0;  // readings of the buttons still due before the next change
  bool keyDown_[256] = {};
  std::deque<MouseState> mouseQueue_;  // each differs from the one before it
  std::deque<KeyChange> keyQueue_;
};

}  // namespace gk
