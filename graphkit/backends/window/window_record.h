// Recording a window run as a player script (--record FILE): what the window thread receives is
// held back and handed to the program at its next input reading, on the program's thread, and
// written down there (and flushed) with the count of readings since the last lines, so that the player, acting
// the same lines at the same reading, gives the program the same input. The clock readings that
// seed the random numbers go in as `clock` lines, the lines read from the console as `console`. A reading takes every key waiting, but of the
// mouse buttons and held keys only one change: a press and its release never meet at one reading.
#pragma once
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

#include "graphkit/backend.h"

namespace gk {

class RunRecorder {
 public:
  ~RunRecorder();
  // Creates the script file; false with `error` set when it cannot.
  bool Open(const std::string& path, std::string& error);

  // ---- the window thread's input, held back until the program's next reading ----
  void Key(uint8_t c);
  void ExtendedKey(uint8_t code);
  void Mouse(int16_t x, int16_t y, int16_t buttons);
  void KeyDown(int virtualKey, bool down);

  // ---- on the program's thread ----
  // Before each input reading: hands the input held back to the kit and writes it down.
  void AtReading(Reading reading);
  void Clock(uint32_t ms);  // a clock reading, written as `clock MS`
  void Console(const std::string& line);  // a line the console read, written as `console "LINE"`
  // Writes a last wait that the replay never reaches, so that it runs to the program's own end,
  // and closes the file. False with `error` set when a write failed during the run.
  bool Close(std::string& error);

 private:
  enum class Kind : uint8_t { Key, Extended, Mouse, Down, Up };
  struct Event {
    Kind kind;
    int16_t a, b, c;
  };
  void Write(const std::string& lines);  // at the current reading, after the wait for it

  std::mutex mutex_;
  std::vector<Event> pending_;  // under mutex_

  std::FILE* file_ = nullptr;
  uint64_t readings_ = 0;   // reading hooks so far
  uint64_t written_ = 0;    // readings_ when lines were last written
  int16_t mouse_[3] = {0, 0, 0};  // the mouse as last written
  int buttonReadsSince_ = 1;      // readings of the buttons since the buttons last changed
  std::vector<Event> taking_;
};

}  // namespace gk
