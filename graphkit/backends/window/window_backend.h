// The real window on SDL2. A thread of the kit's own makes every SDL call except those on the
// window's OpenGL context: it creates the window, pumps events into the kit's input and repaints
// from the shown page. The program thread meets it only in Open and Close, and on a mutex held
// for at most one repaint when it takes the window for OpenGL.
//
// The pages reach the screen through an SDL renderer (OpenGL where offered) that lives on the
// window thread for the window's whole life. The program's OpenGL context is a second context
// on the same window, made current on the program thread; while it is the target the window
// thread neither converts nor presents, so the two never draw at the same time.
//
// Pacing, on the program thread: a shown frame returns no sooner than kFrameInterval after the
// previous one returned, and a program that keeps reading input while nothing new arrives is
// put to sleep inside its readings (see OnReading), until the window thread delivers input or
// kPollSleep passes.
#pragma once
#include <SDL2/SDL_video.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

#include "graphkit/backend.h"
#include "window_input.h"
#include "window_record.h"
#include "window_screen.h"

namespace gk {

class WindowBackend final : public Backend {
 public:
  using Clock = std::chrono::steady_clock;
  // Shortest time between the returns of two shown frames: at most 500 frames a second.
  static constexpr Clock::duration kFrameInterval = std::chrono::milliseconds(2);
  // Readings in a row, with nothing new and no frame between them, before they start to sleep.
  static constexpr int kPollBurst = 32;
  // A reading that comes longer than this after the previous one starts a new row: the
  // program was busy in between, not waiting.
  static constexpr Clock::duration kPollGap = std::chrono::milliseconds(1);
  // The longest a reading sleeps when no input arrives meanwhile.
  static constexpr Clock::duration kPollSleep = std::chrono::milliseconds(1);

  // Records the run (see window_record.h); set before Open, or null.
  void RecordTo(RunRecorder* recorder) {
    recorder_ = recorder;
    input_.RecordTo(recorder);
  }

  bool Open(std::string_view title, std::string& error) override;
  void Close() override;
  uint32_t ClockMs() override;
  void OnReading(Reading reading, bool queueEmpty) override;
  void OnFrameShown() override;
  void PausePoll() override;
  bool MakeWindowGLCurrent() override;
  void ReleaseWindowGL() override;
  void SwapWindowGL() override;
  // While recording, the console's lines are read here, to be written down.
  bool ConsoleReadLine(std::string& line) override;

 private:
  enum class Start { Pending, Ready, Failed };

  void Pace(Reading reading);  // OnReading's wait while nothing new arrives
  void ThreadMain(std::string title);
  bool CreateWindow(const std::string& title, std::string& error);
  void EventLoop();
  void InputArrived();
  void DestroyWindow();
  void DropGLContext();

  std::thread thread_;
  std::mutex startMutex_;
  std::condition_variable startChanged_;
  Start start_ = Start::Pending;
  std::string startError_;
  std::atomic<bool> quit_{false};

  SDL_Window* window_ = nullptr;  // written by the window thread before Open returns
  WindowScreen screen_;
  WindowInput input_;
  RunRecorder* recorder_ = nullptr;
  int frameMs_ = 16;              // shortest time between two repaints: one display refresh

  // Input delivered by the window thread: the count of events that changed it, and a wake-up
  // for a reading asleep in OnReading.
  std::atomic<uint64_t> inputCount_{0};
  std::mutex inputMutex_;
  std::condition_variable inputChanged_;

  // The program thread's pacing state.
  Clock::time_point lastFrame_{};    // when the previous shown frame returned
  Clock::time_point lastReading_{};  // when the previous input reading returned
  uint64_t inputSeen_ = 0;           // inputCount_ as the previous reading saw it
  int idleReadings_ = 0;             // readings in a row with nothing new and no frame between

  std::mutex presentMutex_;       // held by the window thread while it repaints
  bool glOwned_ = false;          // the program's context owns the window (under presentMutex_)
  SDL_GLContext glContext_ = nullptr;  // program thread only
};

}  // namespace gk
