#include "input_order.h"

namespace gk {

void InputOrder::SetMouse(MouseState s) {
  mouseQueue_.clear();
  buttonsHeld_ = motionStalls_ = 0;
  mouse_ = s;
}

void InputOrder::SetKeyDown(int virtualKey, bool down) {
  if (virtualKey < 0 || virtualKey > 255) return;
  std::erase_if(keyQueue_, [&](const KeyChange& k) { return k.vk == virtualKey; });
  keyDown_[virtualKey] = down;
}

void InputOrder::Clear() {
  mouseQueue_.clear();
  keyQueue_.clear();
  mouse_ = MouseState{};
  buttonsHeld_ = motionStalls_ = 0;
  for (auto& k : keyDown_) k = false;
}

void InputOrder::PushMotion(MouseState s) {
  // A motion folds into a motion that waits last, since no reading could tell them apart.
  const std::size_t n = mouseQueue_.size();
  const MouseState before = n >= 2 ? mouseQueue_[n - 2] : mouse_;
  if (n >= 1 && before.buttons == mouseQueue_.back().buttons) mouseQueue_.back() = s;
  else mouseQueue_.push_back(s);
}

void InputOrder::QueueMouse(MouseState s) {
  const MouseState last = LastQueued();
  if (s == last) return;
  if (s.buttons == last.buttons) {
    PushMotion(s);
  } else {
    // A press or release somewhere else: the move there first, so that a reading of the position
    // before the buttons' reading finds it.
    if (s.x != last.x || s.y != last.y) PushMotion(MouseState{s.x, s.y, last.buttons});
    mouseQueue_.push_back(s);
  }
  while (mouseQueue_.size() > kMaxPending) {
    mouse_ = mouseQueue_.front();
    mouseQueue_.pop_front();
  }
}

void InputOrder::QueueKeyDown(int virtualKey, bool down) {
  if (virtualKey < 0 || virtualKey > 255) return;
  bool last = keyDown_[virtualKey];
  for (const KeyChange& k : keyQueue_)
    if (k.vk == virtualKey) last = k.down;
  if (down == last) return;  // no change (a second key that counts for the same one)
  keyQueue_.push_back(KeyChange{uint8_t(virtualKey), down});
  while (keyQueue_.size() > kMaxPending) {
    keyDown_[keyQueue_.front().vk] = keyQueue_.front().down;
    keyQueue_.pop_front();
  }
}

void InputOrder::TakeMouse(MouseReading reading) {
  const auto takeMotion = [&] {
    while (!mouseQueue_.empty() && mouseQueue_.front().buttons == mouse_.buttons) {
      mouse_ = mouseQueue_.front();
      mouseQueue_.pop_front();
    }
  };
  if (reading == MouseReading::X) takeMotion();
  if (reading != MouseReading::Buttons) return;
  const bool mayChange = buttonsHeld_ == 0;
  if (buttonsHeld_ > 0) --buttonsHeld_;
  if (!mouseQueue_.empty() && mouseQueue_.front().buttons == mouse_.buttons) {
    if (++motionStalls_ < kButtonReadings) return;
    takeMotion();  // nobody reads the position: the change must not wait for it
  }
  motionStalls_ = 0;
  if (mayChange && !mouseQueue_.empty()) {
    mouse_ = mouseQueue_.front();
    mouseQueue_.pop_front();
    buttonsHeld_ = kButtonReadings - 1;
  }
}

void InputOrder::TakeKey(int virtualKey) {
  for (auto it = keyQueue_.begin(); it != keyQueue_.end(); ++it) {
    if (it->vk != virtualKey) continue;
    keyDown_[it->vk] = it->down;
    keyQueue_.erase(it);
    return;
  }
}

}  // namespace gk
