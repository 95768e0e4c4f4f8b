// The real window's waiting: how the program thread sleeps inside its readings and frames while
// nothing happens, and how the window thread, which otherwise sleeps in SDL until an event comes,
// is woken when the picture changes. Neither side wakes on a timer while all is quiet.
#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>

#include "core/kit_state.h"
#include "graphkit/backend.h"

namespace gk {

using PacingClock = std::chrono::steady_clock;

// Input arrivals: counted by the window thread, waited for by the program thread.
class InputSignal {
 public:
  void Arrived();  // after each event that changed the kit's input (any thread)
  uint64_t Count() const { return count_.load(std::memory_order_acquire); }
  // Blocks until Count() differs from `seen` or `deadline` passes; true when input came.
  bool WaitPast(uint64_t seen, PacingClock::time_point deadline);
  void WaitPast(uint64_t seen);  // with no deadline

 private:
  std::atomic<uint64_t> count_{0};
  std::mutex mutex_;
  std::condition_variable changed_;
};

// Wakes the window thread out of SDL_WaitEvent with one event of its own per sleep. The window
// thread arms it when it has nothing left to do, then looks at its work once more and sleeps;
// any thread calls Wake after changing that work. Disarmed (no event is sent) until armed, so
// it is safe before the event loop starts and after SDL is gone.
class WindowWake {
 public:
  void Register();   // window thread, after SDL_Init: reserves the event type
  void Disarm();     // window thread, before SDL shuts down
  // Window thread, before its last look at the work and the sleep; false when no event type
  // could be reserved, and the thread must not sleep without a timeout.
  bool Arm();
  void Wake();       // any thread, after the change that needs the window thread
  bool Is(uint32_t eventType) const { return registered_ && eventType == type_; }

 private:
  std::atomic<bool> pending_{true};  // a wake event is on its way, or the thread is not asleep
  uint32_t type_ = 0;                // written before the window opens
  bool registered_ = false;
};

// The program thread's pacing. A shown frame returns no sooner than kFrameInterval after the
// previous one. Readings that follow one another closely with no input arriving, and frames
// that show the same picture again with no input arriving, are a wait: after a short burst,
// each of them sleeps until input arrives or one display frame passes. Once such a wait has
// gone on for kLongWaitAfter with nothing at all changing (no input, no new picture, nothing
// drawn on the shown page, no clock read), each sleep lasts up to kLongWaitFrames display
// frames instead (about 100 ms): input still ends it at once, and a program that changes
// nothing wakes some ten times a second. On a busy machine each wake-up of a sleeping thread
// costs some 100-200 us of CPU, so their number is what a wait costs.
class ProgramPacing {
 public:
  // Shortest time between the returns of two shown frames: at most 500 frames a second.
  static constexpr PacingClock::duration kFrameInterval = std::chrono::milliseconds(2);
  // Readings in a row, with nothing new and no frame between them, before they start to sleep.
  static constexpr int kPollBurst = 32;
  // A reading that comes longer than this after the previous one starts a new row: the
  // program was busy in between, not waiting.
  static constexpr PacingClock::duration kPollGap = std::chrono::milliseconds(1);
  // Frames in a row that show the same picture, with no input between them, before they start
  // to sleep.
  static constexpr int kFrameBurst = 8;
  // How long a wait lasts before its sleeps grow, and to how many display frames.
  static constexpr PacingClock::duration kLongWaitAfter = std::chrono::seconds(1);
  static constexpr int kLongWaitFrames = 6;

  explicit ProgramPacing(InputSignal& input) : input_(input) {}
  // A new window; `displayFrame` is the time of one display refresh.
  void Start(PacingClock::duration displayFrame);
  // Before each input reading; a WaitKey poll only notes the input it has seen.
  void OnReading(Reading reading);
  // Between two polls of WaitKey: sleeps until input arrives after the last WaitKey poll.
  void PauseForKey();
  // After a shown frame. `picture` is the page now shown with its rows, or null for an OpenGL
  // swap (always counted as new); a page that may differ from the one shown before wakes the
  // window thread.
  void OnFrameShown(const uint8_t* picture, const PageRows* rows, WindowWake& wake);
  // The shown picture changed other than by a frame (drawing on the shown page).
  void PictureChanged() {
    lastPicture_.Forget();
    waiting_ = false;
  }
  // The program read the clock: it may be waiting for a time, so its sleeps stay short.
  void ClockRead() { waiting_ = false; }

 private:
  // How long the next sleep of a wait may last: one display frame, or kLongWaitFrames of them
  // once the wait has lasted kLongWaitAfter.
  PacingClock::duration WaitLength(PacingClock::time_point now);

  InputSignal& input_;
  PacingClock::duration displayFrame_ = std::chrono::milliseconds(16);
  PacingClock::time_point lastFrame_{};    // when the previous shown frame returned
  PacingClock::time_point lastReading_{};  // when the previous input reading returned
  uint64_t readingInput_ = 0;              // input count as the previous reading saw it
  uint64_t frameInput_ = 0;                // input count as the previous frame saw it
  uint64_t keyWaitInput_ = 0;              // input count at the last WaitKey poll
  int idleReadings_ = 0;                   // readings in a row with nothing new and no frame between
  int idleFrames_ = 0;                     // frames in a row with the same picture and no input
  bool waiting_ = false;                   // a wait with nothing changing is going on
  PacingClock::time_point waitStart_{};    // when its first sleep began
  PictureCopy lastPicture_;                // what the previous frame showed, if it is known
  uint64_t* frameCounter_ = nullptr;       // see FrameCounter
};

// The count of shown frames, for measuring tools: when GRAPHKIT_FRAME_COUNTER names a file, the
// count (a 64-bit integer in the machine's byte order at its start) is kept there through a
// shared mapping, so another process reads it at any time and the program makes no call for it.
// Null when the variable is unset or the file cannot be mapped.
uint64_t* FrameCounter();

}  // namespace gk
