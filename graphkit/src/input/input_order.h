// The input a window or a page delivers, held back so that the program sees every change at a
// reading of its own, in the order it happened. Mouse motion with the buttons unchanged folds
// into one position, which a reading of MouseX takes (MouseY reads the position MouseX took, so
// that the x and y a program reads belong together even when input arrives between them). A
// press or a release of a button (or of Shift or Ctrl, which the buttons word carries) waits
// for a reading of the buttons, which takes that one change once the motion before it was taken;
// the buttons then stay so for kButtonReadings readings of them at least, as they would for a
// click of a hand (a program may look for a press in one loop and again in the next). A program
// that reads the buttons alone gets the motion with the change after kButtonReadings readings.
// A held key's press or release waits for a reading of that key, one change per reading. Not
// thread-safe: the caller locks.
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

  enum class MouseReading { X, Y, Buttons };
  // Before a reading of the mouse: what that reading takes of what waits.
  void TakeMouse(MouseReading reading);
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
  int motionStalls_ = 0; // readings of the buttons that found motion not yet taken ahead of a change
  bool keyDown_[256] = {};
  std::deque<MouseState> mouseQueue_;  // each differs from the one before it
  std::deque<KeyChange> keyQueue_;
};

}  // namespace gk
