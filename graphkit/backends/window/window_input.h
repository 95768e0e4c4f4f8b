// The real window's input, on the window thread: SDL events into the kit's key queue, mouse
// state and held keys.
#pragma once
#include <SDL2/SDL_events.h>

#include <cstdint>

namespace gk {

class RunRecorder;

class WindowInput {
 public:
  WindowInput();
  // While recording, input goes to the recorder, which hands it to the program at its readings.
  void RecordTo(RunRecorder* recorder) { recorder_ = recorder; }
  // Feeds one event to the kit: typed characters, extended codes, held keys, the mouse, and
  // the close box as 0 and 107. Other events are left alone. True when the event was input.
  bool Handle(const SDL_Event& e);
  // Every held key up, as when the window loses the keyboard.
  void ReleaseAll();

 private:
  void Press(const SDL_Keysym& key, bool repeat);
  void Release(const SDL_Keysym& key);
  void MouseAt(int32_t x, int32_t y);

  int16_t heldAs_[SDL_NUM_SCANCODES];  // virtual key each held scancode counts for, or -1
  uint8_t downCount_[256] = {};        // held scancodes per virtual key (both Shifts count for one)
  uint32_t buttons_ = 0;               // SDL button mask as of the last mouse event
  RunRecorder* recorder_ = nullptr;

  void Key(uint8_t c);
  void ExtendedKey(uint8_t code);
  void Down(int virtualKey, bool down);
};

}  // namespace gk
