// Keys, mouse and held keys: filled by the backend (any thread), read by the program.
#include <array>
#include <atomic>
#include <mutex>

#include "core/kit_state.h"
#include "core/trace.h"
#include "graphkit/backend.h"
#include "graphkit/graphkit.h"
#include "key_queue.h"

namespace gk {

namespace {
std::mutex gQueueMutex;
KeyQueue gQueue;
std::atomic<int16_t> gMouseX{0}, gMouseY{0}, gMouseButtons{0};
std::array<std::atomic<bool>, 256> gKeyDown{};

bool QueueEmpty() {
  std::lock_guard<std::mutex> lock(gQueueMutex);
  return gQueue.Empty();
}

void BeforeReading(Reading r) {
  if (Kit().open) CurrentBackend()->OnReading(r, QueueEmpty());
}
}  // namespace

void PushKey(uint8_t c) {
  std::lock_guard<std::mutex> lock(gQueueMutex);
  gQueue.Push(c);
}

void PushExtendedKey(uint8_t code) {
  std::lock_guard<std::mutex> lock(gQueueMutex);
  gQueue.PushPair(code);
}

void SetMouseState(int16_t x, int16_t y, int16_t buttons) {
  gMouseX.store(x);
  gMouseY.store(y);
  gMouseButtons.store(buttons);
}

void SetKeyDown(int virtualKey, bool down) {
  if (virtualKey >= 0 && virtualKey < 256) gKeyDown[virtualKey].store(down);
}

void ResetInput() {
  {
    std::lock_guard<std::mutex> lock(gQueueMutex);
    gQueue.Clear();
  }
  SetMouseState(0, 0, 0);
  for (auto& k : gKeyDown) k.store(false);
}

bool KeyWaiting() {
  BeforeReading(Reading::KeyWaiting);
  const bool waiting = !QueueEmpty();
  if (trace::Inputs()) trace::Result("KeyWaiting", {}, waiting);
  return waiting;
}

uint8_t WaitKey() {
  uint8_t c = 0;
  while (Kit().open) {
    BeforeReading(Reading::WaitKeyPoll);
    {
      std::lock_guard<std::mutex> lock(gQueueMutex);
      if (!gQueue.Empty()) {
        c = gQueue.Pop();
        break;
      }
    }
    CurrentBackend()->PausePoll();
  }
  if (trace::Inputs()) trace::Result("WaitKey", {}, c);
  return c;
}

int16_t MouseButtons() {
  BeforeReading(Reading::MouseButtons);
  const int16_t v = gMouseButtons.load();
  if (trace::Inputs()) trace::Result("MouseButtons", {}, v);
  return v;
}

int16_t MouseX() {
  BeforeReading(Reading::MouseX);
  const int16_t v = gMouseX.load();
  if (trace::Inputs()) trace::Result("MouseX", {}, v);
  return v;
}

int16_t MouseY() {
  BeforeReading(Reading::MouseY);
  const int16_t v = gMouseY.load();
  if (trace::Inputs()) trace::Result("MouseY", {}, v);
  return v;
}

int16_t GetAsyncKeyState(int virtualKey) {
  BeforeReading(Reading::KeyDown);
  const bool down = virtualKey >= 0 && virtualKey < 256 && gKeyDown[virtualKey].load();
  const int16_t v = down ? int16_t(-32768) : int16_t(0);
  if (trace::Inputs()) trace::Result("GetAsyncKeyState", {virtualKey}, v);
  return v;
}

}  // namespace gk
