// The key queue: at most 31 characters; when full, the oldest character, or the oldest pair
// (0 and a code), gives way whole.
#pragma once
#include <cstddef>
#include <cstdint>

namespace gk {

class KeyQueue {
 public:
  static constexpr int kCapacity = 31;

  void Push(uint8_t c);             // one character
  void PushPair(uint8_t code);      // 0 then code
  bool Empty() const { return count_ == 0; }
  int Size() const { return count_; }
  uint8_t Pop();                    // the oldest character; 0 when empty
  void Clear() { head_ = count_ = 0; }

 private:
  struct Slot {
    uint8_t c;
    bool pairLead;  // a 0 whose code follows it
  };
  void MakeRoom(int n);
  void Append(uint8_t c, bool pairLead);

  Slot slots_[kCapacity] = {};
  int head_ = 0;
  int count_ = 0;
};

}  // namespace gk
