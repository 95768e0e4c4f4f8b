#include "seen_input_record.h"

#include "graphkit/backend.h"

namespace gk {

SeenInputRecord::SeenInputRecord(std::string firstLine) : text_(std::move(firstLine)) {}

void SeenInputRecord::Write(const std::string& lines) {
  if (lines.empty()) return;
  // Lines before the first reading act before the program starts; `polls 0` holds until the
  // first reading begins, and from there `polls N` reaches the N-th reading after.
  if (written_ == 0 && readings_ > 0) {
    text_ += "polls 0\n";
    written_ = 1;
  }
  if (readings_ > written_) text_ += "polls " + std::to_string(readings_ - written_) + "\n";
  text_ += lines;
  written_ = readings_;
}

void SeenInputRecord::Flush() {
  std::string lines = keys_;
  keys_.clear();
  int16_t mouse[3];
  bool down[256];
  ReadInputState(mouse, down);
  for (int vk = 0; vk < 256; ++vk) {
    if (down[vk] == down_[vk]) continue;
    lines += (down[vk] ? "down " : "up ") + std::to_string(vk) + "\n";
    down_[vk] = down[vk];
  }
  if (mouse[0] != mouse_[0] || mouse[1] != mouse_[1] || mouse[2] != mouse_[2]) {
    lines += "mouse " + std::to_string(mouse[0]) + " " + std::to_string(mouse[1]) + " " +
             std::to_string(mouse[2]) + "\n";
    for (int i = 0; i < 3; ++i) mouse_[i] = mouse[i];
  }
  Write(lines);
}

void SeenInputRecord::AtReading() {
  Flush();  // what the reading before took
  ++readings_;
}

void SeenInputRecord::Key(uint8_t c) { keys_ += "key " + std::to_string(c) + "\n"; }

void SeenInputRecord::ExtendedKey(uint8_t code) {
  keys_ += code == 107 ? std::string("close\n") : "key 0 " + std::to_string(code) + "\n";
}

void SeenInputRecord::Clock(uint32_t ms) {
  Flush();
  Write("clock " + std::to_string(ms) + "\n");
}

void SeenInputRecord::Console(const std::string& line) {
  Flush();
  std::string quoted = "console \"";
  for (char c : line) {
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  Write(quoted + "\"\n");
}

std::string SeenInputRecord::Ending() const {
  // One reading more than the run made: the replay waits for it until the program ends.
  std::string s;
  uint64_t written = written_;
  if (written == 0) {
    s = "polls 0\n";
    written = 1;
  }
  return s + "polls " + std::to_string(readings_ + 1 - written) + "\n";
}

}  // namespace gk
