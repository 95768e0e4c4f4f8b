/*
 * Queues characters and extended codes on each press, repeats included, and counts held positions
 * so that a virtual key shared by two goes up with the last release.
 */
#include "web_input.h"

#include "graphkit/backend.h"
#include "input/seen_input_record.h"
#include "web_keys.h"

namespace gk {

void WebInput::Press(std::string_view key, std::string_view code, bool ctrl, bool alt) {
  if (const int c = WebKeyCharacter(key, code, ctrl, alt); c >= 0) {
    PushKey(uint8_t(c));
    if (record_ != nullptr) record_->Key(uint8_t(c));
  }
  if (const int x = WebExtendedKeyCode(key, code); x >= 0) {
    PushExtendedKey(uint8_t(x));
    if (record_ != nullptr) record_->ExtendedKey(uint8_t(x));
  }
  // Without a code no release could be matched, so such a key types but is never held.
  if (code.empty() || heldAs_.find(code) != heldAs_.end()) return;  // a repeat, or already counted
  const int vk = WebVirtualKey(key, code);
  if (vk < 0) return;
  heldAs_.emplace(std::string(code), vk);
  ++downCount_[vk];
  QueueKeyDown(vk, true);
}

void WebInput::Release(std::string_view code) {
  const auto held = heldAs_.find(code);
  if (held == heldAs_.end()) return;
  const int vk = held->second;
  heldAs_.erase(held);
  // Both Shifts count under 16: releasing one takes 2 to 1 and queues nothing.
  if (--downCount_[vk] == 0) QueueKeyDown(vk, false);
}

void WebInput::ReleaseAll() {
  for (const auto& held : heldAs_) QueueKeyDown(held.second, false);
  heldAs_.clear();
  for (auto& n : downCount_) n = 0;
}

void WebInput::Mouse(int32_t x, int32_t y, int buttons, bool shift, bool ctrl) {
  // The mask keeps higher buttons out of the modifier bits: 31 with Shift gives 7 + 8 = 15.
  const int16_t b = int16_t((buttons & 7) + (shift ? 8 : 0) + (ctrl ? 16 : 0));
  QueueMouseState(x, y, b);
}

}  // namespace gk
