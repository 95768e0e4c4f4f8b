// Films what a run shows into an animated GIF, between the script's `film FILE EVERY [MS]` and
// `cut` (`pace EVERY [MS]` changes the two on the way). A shown picture is a frame shown (a page flip, a redraw of the page, an OpenGL frame)
// or, at an input reading, the shown page drawn on since the picture before; the film takes the
// picture at its start and then every EVERY-th. Each picture lasts MS when given; otherwise as
// long as the window would show it, on a clock of the window's own pace: 2 ms a frame, 10 ms a
// poll of WaitKey with nothing queued, 1 ms a reading after 32 in a row with no frame between
// (where the window puts a waiting program to sleep), and the script's `hold MS`.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "gif_film.h"

namespace kitplay {

class Filming {
 public:
  // `shown` gives what the window shows now, as 800 x 600 palette indices.
  explicit Filming(std::function<std::vector<uint8_t>()> shown) : shown_(std::move(shown)) {}

  // Hooks on the program's thread, before the script moves on. False with `error` set when the
  // film cannot be written.
  bool OnReading(bool waitKeyPoll, bool queueEmpty, std::string& error);
  bool OnFrame(std::string& error);

  bool Start(const std::string& path, int64_t every, int64_t fixedMs, std::string& error);
  bool Cut(std::string& error);  // also at the end of the run, when a film is still running
  void Hold(int64_t ms) { clockMs_ += uint64_t(ms); }
  // From now on every EVERY-th picture, each lasting MS (0: the window's pace); the next one
  // taken is the EVERY-th from here.
  void Pace(int64_t every, int64_t fixedMs) {
    every_ = every;
    fixedMs_ = fixedMs;
    count_ = 1;
  }
  bool Running() const { return film_.Running(); }

 private:
  bool Picture(std::string& error);

  std::function<std::vector<uint8_t>()> shown_;
  GifFilm film_;
  uint64_t clockMs_ = 0;     // the film's clock
  int64_t every_ = 1;
  int64_t fixedMs_ = 0;      // 0: the window's pace
  int64_t count_ = 0;        // shown pictures since the film started
  uint64_t versionSeen_ = 0;
  int readingsInRow_ = 0;
};

}  // namespace kitplay
