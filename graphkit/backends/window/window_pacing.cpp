#include "window_pacing.h"

#include <SDL2/SDL_events.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <thread>

namespace gk {

// ---- InputSignal ----

void InputSignal::Arrived() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    count_.fetch_add(1, std::memory_order_release);
  }
  changed_.notify_all();
}

bool InputSignal::WaitPast(uint64_t seen, PacingClock::time_point deadline) {
  std::unique_lock<std::mutex> lock(mutex_);
  return changed_.wait_until(lock, deadline, [&] { return Count() != seen; });
}

void InputSignal::WaitPast(uint64_t seen) {
  std::unique_lock<std::mutex> lock(mutex_);
  changed_.wait(lock, [&] { return Count() != seen; });
}

// ---- WindowWake ----
// The window thread stores false and then reads its work; a waker changes the work and then
// reads the flag. The fences on both sides make at least one of them see the other's write, so
// a change is never left lying while the window thread sleeps.

void WindowWake::Register() {
  const Uint32 type = SDL_RegisterEvents(1);
  registered_ = type != Uint32(-1);
  type_ = registered_ ? type : 0;
}

void WindowWake::Disarm() { pending_.store(true); }

bool WindowWake::Arm() {
  if (!registered_) return false;
  pending_.store(false);
  std::atomic_thread_fence(std::memory_order_seq_cst);
  return true;
}

void WindowWake::Wake() {
  std::atomic_thread_fence(std::memory_order_seq_cst);
  if (pending_.load(std::memory_order_relaxed) || pending_.exchange(true)) return;
  SDL_Event e{};
  e.type = type_;
  SDL_PushEvent(&e);
}

// ---- ProgramPacing ----

void ProgramPacing::Start(PacingClock::duration displayFrame) {
  displayFrame_ = displayFrame;
  lastFrame_ = PacingClock::time_point{};
  lastReading_ = PacingClock::time_point{};
  readingInput_ = frameInput_ = keyWaitInput_ = input_.Count();
  idleReadings_ = 0;
  idleFrames_ = 0;
  waiting_ = false;
  lastPicture_.Forget();
  frameCounter_ = FrameCounter();
}

PacingClock::duration ProgramPacing::WaitLength(PacingClock::time_point now) {
  if (!waiting_) {
    waiting_ = true;
    waitStart_ = now;
  }
  return now - waitStart_ >= kLongWaitAfter ? kLongWaitFrames * displayFrame_ : displayFrame_;
}

// A reading made right after the previous one, with no input arrived and no frame shown since,
// is part of a wait: after kPollBurst of them in a row each one sleeps until input arrives or a
// display frame (six in a long wait) passes. A frame loop starts a new row with every frame, so
// its polls never sleep (its frames may, below).
void ProgramPacing::OnReading(Reading reading) {
  if (reading == Reading::WaitKeyPoll) {
    keyWaitInput_ = input_.Count();  // taken before WaitKey looks at the queue
    return;
  }
  const PacingClock::time_point now = PacingClock::now();
  const uint64_t count = input_.Count();
  if (count != readingInput_) waiting_ = false;
  if (count != readingInput_ || now - lastReading_ > kPollGap) {
    readingInput_ = count;
    idleReadings_ = 0;
  } else if (++idleReadings_ > kPollBurst && input_.WaitPast(readingInput_, now + WaitLength(now))) {
    readingInput_ = input_.Count();
    idleReadings_ = 0;
    waiting_ = false;
  }
  lastReading_ = PacingClock::now();
}

// A key pushed after the last WaitKey poll looked at the queue has moved the count since.
void ProgramPacing::PauseForKey() { input_.WaitPast(keyWaitInput_); }

// A frame that shows the same picture as the one before, with no input arrived since, is part
// of a wait: after kFrameBurst of them in a row each one returns when input arrives or a display
// frame (six in a long wait) after the previous one (one sleep, not two: the 2 ms lie within
// it). A new picture wakes the window thread before the pause, so that nothing but the clock
// reading follows the time the next frame is paced from.
void ProgramPacing::OnFrameShown(const uint8_t* picture, const PageRows* rows, WindowWake& wake) {
  bool same = false;
  if (picture != nullptr) {
    same = lastPicture_.SameAndTake(picture, *rows);
  } else {
    lastPicture_.Forget();
  }
  if (!same && picture != nullptr) wake.Wake();
  const uint64_t count = input_.Count();
  if (!same || count != frameInput_) {
    idleFrames_ = 0;
    waiting_ = false;
  } else if (++idleFrames_ > kFrameBurst) {
    input_.WaitPast(count, lastFrame_ + WaitLength(PacingClock::now()));
  }
  const PacingClock::time_point due = lastFrame_ + kFrameInterval;
  if (PacingClock::now() < due) std::this_thread::sleep_until(due);
  if (frameCounter_ != nullptr) ++*frameCounter_;
  frameInput_ = input_.Count();
  lastFrame_ = PacingClock::now();
  idleReadings_ = 0;
}

uint64_t* FrameCounter() {
  static uint64_t* const counter = [] () -> uint64_t* {
    const char* path = std::getenv("GRAPHKIT_FRAME_COUNTER");
    if (path == nullptr || *path == 0) return nullptr;
    const int fd = open(path, O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return nullptr;
    void* map = MAP_FAILED;
    if (ftruncate(fd, sizeof(uint64_t)) == 0)
      map = mmap(nullptr, sizeof(uint64_t), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    close(fd);
    return map == MAP_FAILED ? nullptr : static_cast<uint64_t*>(map);
  }();
  return counter;
}

}  // namespace gk
