// A run written down as a player script from what the program's input readings found, for a
// backend that keeps the kit's ordered input (the page): each reading's input is placed by the
// count of readings (`polls N`), so that the player, setting the same state at the same reading,
// gives the program the same input. The keys a reading queued go in as `key` lines; the mouse
// and the held keys as the readings left them, in `mouse`, `down` and `up` lines at the reading
// that took them; the clock readings that seed the random numbers as `clock`, the console's lines
// as `console`. The script grows in memory; Script() is the whole run so far, ending in a wait
// the replay never reaches, so that it runs to the program's own end.
#pragma once
#include <cstdint>
#include <string>

namespace gk {

class SeenInputRecord {
 public:
  explicit SeenInputRecord(std::string firstLine);

  // At the start of each input reading, before the backend queues what arrived for it.
  void AtReading();
  // What the backend queued for the current reading.
  void Key(uint8_t c);
  void ExtendedKey(uint8_t code);
  void Clock(uint32_t ms);
  void Console(const std::string& line);
  // The state the last reading left, written down now (as at the next reading).
  void Flush();

  // The whole script: the lines written so far, then the ending, a wait past the last reading.
  std::string Script() const { return text_ + Ending(); }
  const std::string& Written() const { return text_; }  // only grows
  std::string Ending() const;
  uint64_t Readings() const { return readings_; }

 private:
  void Write(const std::string& lines);

  std::string text_;
  std::string keys_;        // key lines of the current reading, not yet written
  uint64_t readings_ = 0;
  uint64_t written_ = 0;    // readings_ when lines were last written
  int16_t mouse_[3] = {0, 0, 0};  // as last written
  bool down_[256] = {};
};

}  // namespace gk
