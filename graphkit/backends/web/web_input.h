// The browser's input on its way into the kit: key presses and releases, the mouse, and the loss
// of the keyboard. Plain C++ over the events' fields, so that it runs the same outside a browser.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace gk {

class SeenInputRecord;

class WebInput {
 public:
  // The keys queued are written down here too (null: not written down).
  void RecordTo(SeenInputRecord* record) { record_ = record; }
  // A keydown: its character or extended code into the key queue (again on each repeat), and the
  // key held for the key-down poll from its first press until its release.
  void Press(std::string_view key, std::string_view code, bool ctrl, bool alt);
  // A keyup: the key held since its press is let go.
  void Release(std::string_view code);
  // Every held key up, as when the page loses the keyboard.
  void ReleaseAll();
  // A mouse event at (x, y) in canvas pixels with the event's buttons (1 left, 2 right, 4 middle,
  // as the browser numbers them) and modifiers.
  void Mouse(int32_t x, int32_t y, int buttons, bool shift, bool ctrl);

 private:
  SeenInputRecord* record_ = nullptr;
  std::map<std::string, int, std::less<>> heldAs_;  // virtual key each held key position counts for
  uint8_t downCount_[256] = {};                     // held positions per virtual key
};

}  // namespace gk
