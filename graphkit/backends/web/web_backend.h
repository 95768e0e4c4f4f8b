// The browser backend: the program runs on the page's only thread, so every wait of the kit
// (WaitKey's polls, input readings that find nothing new, shown frames) gives the thread back to
// the browser (Asyncify), and the page paints, takes input and stays responsive meanwhile. At each
// such yield the backend tells the page which page to show and a count that grows only when the
// shown bytes changed; the page paints at its next animation frame only when that count moved.
// Input events wait in the page until the program's next reading takes them.
//
// Pacing as in the real window: a shown frame returns no sooner than kFrameMs after the previous
// one on average (a run of frames may go up to kFrameLead ahead before it sleeps, since the
// browser's timers are coarser than a frame). WaitKey, the console, and a program that keeps
// reading input while nothing new arrives and no new picture is shown, sleep until an event
// arrives, with no timer running meanwhile (a program that waits costs the page nothing); only
// while input that arrived before still waits for the readings that take it, or while the
// program keeps showing frames of the same picture, does a sleep end after a display frame at
// the latest. However busy the program, it yields at least every kYieldMs
// in its readings and frames, so the page paints and takes input. An OpenGL program's frames all
// run, but only the last before each of the browser's paints is drawn, and the program yields
// often in between: the canvas shows a new frame at every paint of the display.
#pragma once
#include <cstdint>
#include <string>

#include "graphkit/backend.h"
#include "web_input.h"

namespace gk {

class WebBackend final : public Backend {
 public:
  static constexpr double kFrameMs = 2.0;
  static constexpr double kFrameLead = 4.0;
  static constexpr int kPollBurst = 32;
  static constexpr double kWaitMs = 17.0;  // a display frame: the longest a timed wait sleeps
  static constexpr double kUntilInput = -1;  // a wait that only input (or the console's answer) ends
  // A wait of timed sleeps that has gone on this long with no input and no new picture sleeps
  // up to kLongWaitMs at a time (input still ends it at once).
  static constexpr double kLongWaitAfterMs = 1000.0;
  static constexpr double kLongWaitMs = 6 * kWaitMs;
  static constexpr double kYieldMs = 16.0;
  // OpenGL frames: the one drawn for the browser's next paint starts this long before it.
  static constexpr double kDrawLeadMs = 4.0;
  static constexpr double kGLYieldMs = 3.0;  // the longest OpenGL frames run without a yield

  bool Open(std::string_view title, std::string& error) override;
  void Close() override;
  uint32_t ClockMs() override;
  void OnReading(Reading reading, bool queueEmpty) override;
  void OnFrameShown() override;
  void PausePoll() override;
  bool MakeWindowGLCurrent() override;
  void ReleaseWindowGL() override;
  void SwapWindowGL() override;
  bool ConsoleWrite(std::string_view text) override;
  bool ConsoleReadLine(std::string& line) override;  // waits, yielding, for the page's answer

  // Tells the page what to show now, without yielding.
  void Publish();

 private:
  void Yield(double ms);
  void WaitForInput(double ms);  // until input arrives or ms pass (kUntilInput: until input)
  bool TakeEvents();  // true when any input arrived
  void WaitEnded();   // input arrived or a new picture was shown: a wait starts over
  bool PlayReading();  // a recorded run's actions due at this reading, when the page plays one (true: any)
  void PaceGLFrames();  // after an OpenGL frame: whether the next is drawn, and yields
  void SetGLDrawing(bool on);

  WebInput input_;
  bool glCurrent_ = false;
  bool glDrawing_ = true;  // the OpenGL frame in progress is drawn (the others only set state)
  double lastYield_ = 0;
  int idleReadings_ = 0;
  double lastChange_ = 0;  // when input last arrived or a new picture was shown (page clock)
  uint64_t readingAtFrame_ = 0;  // the readings made when the last frame was shown
  double frameStart_ = 0;  // when the current run of paced frames started
  int64_t frameCount_ = 0; // frames shown since then
};

// Runs a program's main routine in the page, closes a window still open and tells the page that
// the program ended.
int RunInPage(void (*main)());

}  // namespace gk
