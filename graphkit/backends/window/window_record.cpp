#include "window_record.h"

namespace gk {

RunRecorder::~RunRecorder() {
  if (file_ != nullptr) std::fclose(file_);
}

bool RunRecorder::Open(const std::string& path, std::string& error) {
  file_ = std::fopen(path.c_str(), "wb");
  if (file_ == nullptr) {
    error = "cannot write the recording " + path;
    return false;
  }
  std::fputs("# a window run recorded by GraphKit: replay it with kitplay PROGRAM --script FILE\n", file_);
  return true;
}

void RunRecorder::Key(uint8_t c) {
  std::lock_guard<std::mutex> lock(mutex_);
  pending_.push_back({Kind::Key, c, 0, 0});
}

void RunRecorder::ExtendedKey(uint8_t code) {
  std::lock_guard<std::mutex> lock(mutex_);
  pending_.push_back({Kind::Extended, code, 0, 0});
}

void RunRecorder::Mouse(int16_t x, int16_t y, int16_t buttons) {
  std::lock_guard<std::mutex> lock(mutex_);
  pending_.push_back({Kind::Mouse, x, y, buttons});
}

void RunRecorder::KeyDown(int virtualKey, bool down) {
  std::lock_guard<std::mutex> lock(mutex_);
  pending_.push_back({down ? Kind::Down : Kind::Up, int16_t(virtualKey), 0, 0});
}

void RunRecorder::Write(const std::string& lines) {
  if (lines.empty()) return;
  // Lines before the first wait act before the program starts; `polls 0` holds until the first
  // reading begins, and from there `polls N` reaches the N-th reading after.
  if (written_ == 0 && readings_ > 0) {
    std::fputs("polls 0\n", file_);
    written_ = 1;
  }
  const uint64_t n = readings_ - written_;
  if (n > 0) std::fprintf(file_, "polls %llu\n", static_cast<unsigned long long>(n));
  std::fputs(lines.c_str(), file_);
  // On disk at once: a run that crashes or is killed leaves the script up to its last input.
  std::fflush(file_);
  written_ = readings_;
}

// Every key at any reading. A change of the buttons only at a reading of the buttons, and not at
// the one after the last change: a press or release stays for two readings of the buttons, as the
// kit's ordered input queue keeps it, so a program that reads the buttons sees every one. A change
// of the held keys only at a key-down poll, one a poll. A stream waits behind its first change
// that cannot be taken; the others go on.
void RunRecorder::AtReading(Reading reading) {
  ++readings_;
  taking_.clear();
  const bool buttonsRead = reading == Reading::MouseButtons;
  bool buttonsTaken = false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    bool mouseWaits = false, heldWaits = false;
    int16_t seenButtons = mouse_[2];
    std::vector<Event> waiting;
    for (const Event& e : pending_) {
      bool take = true;
      if (e.kind == Kind::Mouse) {
        const bool change = e.c != seenButtons;
        take = !mouseWaits && (!change || (buttonsRead && buttonReadsSince_ >= 1 && !buttonsTaken));
        mouseWaits = !take;
        if (take && change) buttonsTaken = true;
        if (take) seenButtons = e.c;
      } else if (e.kind == Kind::Down || e.kind == Kind::Up) {
        take = !heldWaits && reading == Reading::KeyDown;
        heldWaits = true;  // one change a poll
      }
      (take ? taking_ : waiting).push_back(e);
    }
    pending_.swap(waiting);
  }
  if (buttonsRead) buttonReadsSince_ = buttonsTaken ? 0 : buttonReadsSince_ + 1;
  std::string lines;
  bool mouseMoved = false;
  int16_t mouse[3] = {mouse_[0], mouse_[1], mouse_[2]};
  for (const Event& e : taking_) {
    switch (e.kind) {
      case Kind::Key:
        PushKey(uint8_t(e.a));
        lines += "key " + std::to_string(e.a) + "\n";
        break;
      case Kind::Extended:
        PushExtendedKey(uint8_t(e.a));
        lines += e.a == 107 ? std::string("close\n") : "key 0 " + std::to_string(e.a) + "\n";
        break;
      case Kind::Mouse:
        mouse[0] = e.a, mouse[1] = e.b, mouse[2] = e.c;
        mouseMoved = true;
        break;
      case Kind::Down:
      case Kind::Up:
        SetKeyDown(e.a, e.kind == Kind::Down);
        lines += (e.kind == Kind::Down ? "down " : "up ") + std::to_string(e.a) + "\n";
        break;
    }
  }
  // Only where the mouse is at the reading counts: one line for all its moves since the last.
  if (mouseMoved && (mouse[0] != mouse_[0] || mouse[1] != mouse_[1] || mouse[2] != mouse_[2])) {
    SetMouseState(mouse[0], mouse[1], mouse[2]);
    lines += "mouse " + std::to_string(mouse[0]) + " " + std::to_string(mouse[1]) + " " + std::to_string(mouse[2]) + "\n";
    for (int i = 0; i < 3; ++i) mouse_[i] = mouse[i];
  }
  Write(lines);
}

void RunRecorder::Clock(uint32_t ms) { Write("clock " + std::to_string(ms) + "\n"); }

void RunRecorder::Console(const std::string& line) {
  std::string quoted = "console \"";
  for (char c : line) {
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  Write(quoted + "\"\n");
}

bool RunRecorder::Close(std::string& error) {
  if (file_ == nullptr) return true;
  // One reading more than the run made: the replay waits for it until the program ends.
  if (written_ == 0) {
    std::fputs("polls 0\n", file_);
    written_ = 1;
  }
  const uint64_t n = readings_ + 1 - written_;
  std::fprintf(file_, "polls %llu\n", static_cast<unsigned long long>(n));
  const bool ok = std::fflush(file_) == 0 && std::ferror(file_) == 0;
  const bool closed = std::fclose(file_) == 0;
  file_ = nullptr;
  if (!ok || !closed) error = "a write of the recording failed";
  return ok && closed;
}

}  // namespace gk
