// Keys, mouse and held keys: filled by the backend (any thread), read by the program.
#include <mutex>

#include "core/kit_state.h"
#include "core/trace.h"
#include "graphkit/backend.h"
#include "graphkit/graphkit.h"
#include "input_order.h"
#include "key_queue.h"

namespace gk {

namespace {
std::mutex gQueueMutex;
KeyQueue gQueue;
// Separate from gQueueMutex, and no function here holds both at once, so there is no lock order to
// keep.
std::mutex gStateMutex;
InputOrder gState;  // the mouse and the held keys

bool QueueEmpty() {
  std::lock_guard<std::mutex> lock(gQueueMutex);
  return gQueue.Empty();
}

// Call this with neither mutex held: QueueEmpty locks gQueueMutex itself, and the backend may push
// keys or mouse changes from inside OnReading, which would deadlock on a std::mutex already held.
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
  std::lock_guard<std::mutex> lock(gStateMutex);
  gState.SetMouse(MouseState{x, y, buttons});
}

void SetKeyDown(int virtualKey, bool down) {
  std::lock_guard<std::mutex> lock(gStateMutex);
  gState.SetKeyDown(virtualKey, down);
}

void QueueMouseState(int32_t x, int32_t y, int16_t buttons) {
  // Clamps before narrowing to 16 bits: x = 40000 becomes 799, where a bare cast would wrap to
  // -25536; x = -5 becomes 0.
  const auto clamp = [](int32_t v, int32_t max) { return int16_t(v < 0 ? 0 : v > max ? max : v); };
  std::lock_guard<std::mutex> lock(gStateMutex);
  gState.QueueMouse(MouseState{clamp(x, kPageWidth - 1), clamp(y, kPageHeight - 1), buttons});
}

void QueueKeyDown(int virtualKey, bool down) {
  std::lock_guard<std::mutex> lock(gStateMutex);
  gState.QueueKeyDown(virtualKey, down);
}

void ResetInput() {
  {
    std::lock_guard<std::mutex> lock(gQueueMutex);
    gQueue.Clear();
  }
  std::lock_guard<std::mutex> lock(gStateMutex);
  gState.Clear();
}

// Copies the mouse and all 256 keys under one lock, so they belong to the same moment. It takes
// nothing that is waiting, unlike the program's own readings.
void ReadInputState(int16_t mouse[3], bool keysDown[256]) {
  std::lock_guard<std::mutex> lock(gStateMutex);
  const MouseState& m = gState.Mouse();
  mouse[0] = m.x, mouse[1] = m.y, mouse[2] = m.buttons;
  for (int vk = 0; vk < 256; ++vk) keysDown[vk] = gState.KeyDown(vk);
}

bool InputPending() {
  std::lock_guard<std::mutex> lock(gStateMutex);
  return gState.Pending();
}

bool KeyWaiting() {
  BeforeReading(Reading::KeyWaiting);
  // Looked up again after OnReading, so a key the backend pushes during that call counts.
  const bool waiting = !QueueEmpty();
  if (trace::Inputs()) trace::Result("KeyWaiting", {}, waiting);
  return waiting;
}

// Polls until a key is there or the window closes; in the latter case it returns 0. The test and
// the Pop share one lock, so no other reader can empty the queue between them.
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
    // The lock is already released here, so other threads can push a key during the pause.
    CurrentBackend()->PausePoll();
  }
  if (trace::Inputs()) trace::Result("WaitKey", {}, c);
  return c;
}

namespace {
// The mouse as a reading of it finds it, after it took what waits for it.
MouseState ReadMouse(InputOrder::MouseReading reading) {
  // One lock spans the take and the read, so no other thread's change slips between them.
  std::lock_guard<std::mutex> lock(gStateMutex);
  gState.TakeMouse(reading);
  return gState.Mouse();
}
}  // namespace

int16_t MouseButtons() {
  BeforeReading(Reading::MouseButtons);
  const int16_t v = ReadMouse(InputOrder::MouseReading::Buttons).buttons;
  if (trace::Inputs()) trace::Result("MouseButtons", {}, v);
  return v;
}

int16_t MouseX() {
  BeforeReading(Reading::MouseX);
  const int16_t v = ReadMouse(InputOrder::MouseReading::X).x;
  if (trace::Inputs()) trace::Result("MouseX", {}, v);
  return v;
}

int16_t MouseY() {
  BeforeReading(Reading::MouseY);
  const int16_t v = ReadMouse(InputOrder::MouseReading::Y).y;
  if (trace::Inputs()) trace::Result("MouseY", {}, v);
  return v;
}

int16_t GetAsyncKeyState(int virtualKey) {
  BeforeReading(Reading::KeyDown);
  bool down = false;
  // A code outside 0..255 reads as not held, but is still announced and traced.
  if (virtualKey >= 0 && virtualKey < 256) {
    std::lock_guard<std::mutex> lock(gStateMutex);
    gState.TakeKey(virtualKey);
    down = gState.KeyDown(virtualKey);
  }
  // -32768 sets only the top bit of the 16, so callers can test either v < 0 or v & 0x8000.
  const int16_t v = down ? int16_t(-32768) : int16_t(0);
  if (trace::Inputs()) trace::Result("GetAsyncKeyState", {virtualKey}, v);
  return v;
}

}  // namespace gk
