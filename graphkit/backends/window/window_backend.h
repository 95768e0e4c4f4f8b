// The real window on SDL2. A thread of the kit's own makes every SDL call except those on the
// window's OpenGL context: it creates the window, pumps events into the kit's input and repaints
// from the shown page. The program thread meets it only in Open and Close, and on a mutex held
// for at most one repaint when it takes the window for OpenGL.
//
// The pages reach the screen through SDL's software renderer, which lives on the window thread
// for the window's whole life and needs no GLX. The window is made for OpenGL where the X server
// offers it; the program's OpenGL context on it is made current on the program thread at the
// first SelectGLTarget(true); while it is the target the window thread neither converts nor
// presents, so the two never draw at the same time.
//
// Every X error, the loss of the display and the window's destruction by another X client end
// the program with one line on stderr and exit code 1 (window_faults.h); so does a program that
// takes the window for OpenGL where it cannot have it.
//
// Pacing (window_pacing.h): a shown frame returns no sooner than 2 ms after the previous one,
// and a program that waits for a key, keeps reading input while nothing new arrives, or keeps
// showing the same picture, sleeps inside the kit until input arrives (or, while it polls or
// shows the same picture, one display frame passes; six once nothing has changed for a second).
// The window thread sleeps in SDL until an event comes, a repaint falls
// due, or the program thread wakes it because the picture changed.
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
#include "window_pacing.h"
#include "window_record.h"
#include "window_screen.h"

namespace gk {

class WindowBackend final : public Backend {
 public:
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
  void OnScreenChanged() override;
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
  bool GLOwnedWait();
  void DestroyWindow();
  void DropGLContext();
  [[noreturn]] static void EndWithoutWindowGL(const char* reason);

  std::thread thread_;
  std::mutex startMutex_;
  std::condition_variable startChanged_;
  Start start_ = Start::Pending;
  std::string startError_;
  std::atomic<bool> quit_{false};

  SDL_Window* window_ = nullptr;  // written by the window thread before Open returns
  std::string glMissing_;         // why the window is not one for OpenGL; empty when it is
  WindowScreen screen_;
  WindowInput input_;
  RunRecorder* recorder_ = nullptr;
  int frameMs_ = 16;              // shortest time between two repaints: one display refresh

  InputSignal inputSignal_;             // input delivered by the window thread
  ProgramPacing pacing_{inputSignal_};  // program thread only
  WindowWake wake_;                     // the program thread's way to wake the window thread

  std::mutex presentMutex_;       // held by the window thread while it repaints
  bool glOwned_ = false;          // the program's context owns the window (under presentMutex_)
  std::condition_variable glReleased_;  // glOwned_ went false, or the window closes
  SDL_GLContext glContext_ = nullptr;  // program thread only
};

}  // namespace gk
