/*
 * A ring buffer in which both pushes drop the oldest entries before appending, so a new character
 * never overwrites one still waiting.
 */
#include "key_queue.h"

namespace gk {

void KeyQueue::MakeRoom(int n) {
  while (count_ + n > kCapacity && count_ > 0) {
    // Once Pop has taken a pair's 0, its code leads with pairLead false and drops alone.
    const int drop = slots_[head_].pairLead && count_ >= 2 ? 2 : 1;
    head_ = (head_ + drop) % kCapacity;
    count_ -= drop;
  }
}

void KeyQueue::Append(uint8_t c, bool pairLead) {
  slots_[(head_ + count_) % kCapacity] = Slot{c, pairLead};
  ++count_;
}

void KeyQueue::Push(uint8_t c) {
  MakeRoom(1);
  Append(c, false);
}

void KeyQueue::PushPair(uint8_t code) {
  MakeRoom(2);
  Append(0, true);
  Append(code, false);
}

uint8_t KeyQueue::Pop() {
  if (count_ == 0) return 0;
  const uint8_t c = slots_[head_].c;
  head_ = (head_ + 1) % kCapacity;
  --count_;
  return c;
}

}  // namespace gk
