#include "player.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "graphkit/backend.h"
#include "filming.h"
#include "graphkit/headless.h"
#include "output_file.h"
#include "command_line.h"
#include "watchdog.h"

namespace kitplay {

namespace {

// Thrown from a backend hook to unwind the program's main routine: `end`, the end of the script,
// or a command that cannot be carried out.
struct StopRun {
  int exitCode;
  std::string message;  // empty for a normal end
};

// Readings in a row, with the key queue empty and no frame shown, after which a script waiting
// for a frame ends the run: the program only polls input that nothing will change any more.
// Far more than any of the programs reads between two frames, and few enough to be read in a
// moment; counted, not timed, so the same script always ends at the same reading.
constexpr uint64_t kReadingsWithoutFrame = 100000;

// The headless backend with the program's console on the player's standard output: a write that
// fails (a full disk) ends the run with status 2 and the reason.
class PlayerBackend : public gk::HeadlessBackend {
 public:
  bool ConsoleWrite(std::string_view text) override {
    errno = 0;
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0)
      throw StopRun{2, std::string("cannot write the program's console output: ") +
                           (errno != 0 ? std::strerror(errno) : "a write failed")};
    return true;
  }
};

// The script's walk through the program's run. Every method runs on the program's thread (the
// hooks are called there), so nothing here needs a lock; `waitLine` is read by the watchdog.
class Driver {
 public:
  Driver(const std::vector<Command>& script, std::string outDir)
      : script_(script), outDir_(std::move(outDir)) {}

  PlayerBackend backend;
  Filming filming{[this] { return backend.ShownIndices(); }};
  std::atomic<int64_t> waitLine{0};  // line of the sync command being waited on, 0 when none

  // Acts on the commands before the first sync. False when one of them is `end`.
  bool BeforeStart() {
    while (next_ < script_.size() && !IsSync(script_[next_].op)) {
      if (script_[next_].op == Op::End) return false;
      Act(script_[next_]);
      ++next_;
    }
    Arm();
    return true;
  }

  void OnReading(gk::Reading reading, bool queueEmpty) {
    ++readingHooks_;
    if (readingPending_) ++readingsDone_;
    readingPending_ = true;
    quietReadings_ = queueEmpty ? quietReadings_ + 1 : 0;
    std::string error;
    if (!filming.OnReading(reading == gk::Reading::WaitKeyPoll, queueEmpty, error)) FilmFailed(error);
    Advance(reading == gk::Reading::WaitKeyPoll, queueEmpty);
  }

  void OnFrame() {
    if (readingPending_) ++readingsDone_;
    readingPending_ = false;
    ++framesShown_;
    quietReadings_ = 0;
    std::string error;
    if (!filming.OnFrame(error)) FilmFailed(error);
    Advance(false, false);
  }

  // Ends a film still running when the run ends; false with `error` set when it cannot be written.
  bool EndFilm(std::string& error) { return !filming.Running() || filming.Cut(error); }

 private:
  // Sets the target of the sync command at next_, counted from now.
  void Arm() {
    if (next_ == script_.size()) {
      waitLine = 0;
      return;
    }
    const Command& c = script_[next_];
    // `polls 0` holds until the next reading is about to be made.
    if (c.op == Op::Polls) target_ = c.numbers[0] == 0 ? readingHooks_ + 1 : readingsDone_ + uint64_t(c.numbers[0]);
    if (c.op == Op::Frames) target_ = framesShown_ + uint64_t(c.numbers[0]);
    waitLine = c.line;
  }

  // Runs commands from next_ until a sync command holds. `waitPoll`: this hook is a poll of
  // WaitKey; `queueEmpty`: the queue was empty when the hook began.
  void Advance(bool waitPoll, bool queueEmpty) {
    bool pushed = false;
    while (true) {
      if (next_ == script_.size()) throw StopRun{0, {}};
      const Command& c = script_[next_];
      if (IsSync(c.op)) {
        const bool idleNow = waitPoll && queueEmpty && !pushed;
        if (!Satisfied(c, idleNow)) {
          // Waiting for a key with nothing in the queue, the program can show no frame again,
          // and only a frame would move the script on: the run could only end by the timeout.
          if (c.op == Op::Frames && idleNow)
            throw StopRun{3, "script line " + std::to_string(c.line) +
                                 ": the program waits for a key, the queue is empty and the script "
                                 "waits for a frame that can never come"};
          // The same when it only polls, the queue empty, far longer than any program does
          // between two frames.
          if (c.op == Op::Frames && quietReadings_ >= kReadingsWithoutFrame)
            throw StopRun{3, "script line " + std::to_string(c.line) + ": the program has read input " +
                                 std::to_string(kReadingsWithoutFrame) +
                                 " times with the queue empty and no frame shown, and the script "
                                 "waits for a frame that can never come"};
          return;
        }
        quietReadings_ = 0;
        ++next_;
        Arm();
        continue;
      }
      if (c.op == Op::End) throw StopRun{0, {}};
      if (c.op == Op::Key || c.op == Op::Text || c.op == Op::Close) pushed = true;
      quietReadings_ = 0;
      Act(c);
      ++next_;
      Arm();
    }
  }

  bool Satisfied(const Command& c, bool idleNow) const {
    switch (c.op) {
      case Op::Idle: return idleNow;
      case Op::Polls: return c.numbers[0] == 0 ? readingHooks_ >= target_ : readingsDone_ >= target_;
      case Op::Frames: return framesShown_ >= target_;
      default: return true;
    }
  }

  // Carries out one state command.
  void Act(const Command& c) {
    const std::vector<int64_t>& n = c.numbers;
    switch (c.op) {
      case Op::Clock:
        backend.clockMs = uint32_t(n[0]);
        break;
      case Op::Key:
        // A 0 followed by another number is one two-character key; anything else one character.
        for (std::size_t i = 0; i < n.size(); ++i) {
          if (n[i] == 0 && i + 1 < n.size()) {
            gk::PushExtendedKey(uint8_t(n[i + 1]));
            ++i;
          } else {
            gk::PushKey(uint8_t(n[i]));
          }
        }
        break;
      case Op::Text:
        for (char ch : c.text) gk::PushKey(uint8_t(ch));
        break;
      case Op::Mouse:
        gk::SetMouseState(int16_t(n[0]), int16_t(n[1]), int16_t(n[2]));
        break;
      case Op::Down:
      case Op::Up:
        for (int64_t vk : n) gk::SetKeyDown(int(vk), c.op == Op::Down);
        break;
      case Op::Close:
        gk::PushExtendedKey(107);
        break;
      case Op::Snap:
        Snap(c);
        break;
      case Op::Film:
        StartFilm(c);
        break;
      case Op::Cut: {
        std::string error;
        if (!filming.Cut(error)) FilmFailed(error, c.line);
        break;
      }
      case Op::Hold:
        filming.Hold(n[0]);
        break;
      case Op::Console:
        backend.consoleLines.push_back(c.text);
        break;
      case Op::Pace:
        filming.Pace(n[0], n.size() > 1 ? n[1] : 0);
        break;
      default:
        break;
    }
  }

  [[noreturn]] void FilmFailed(const std::string& error, int64_t line = 0) {
    throw StopRun{2, (line != 0 ? "script line " + std::to_string(line) + ": " : std::string()) +
                         "cannot write the film: " + error};
  }

  // The path of the file that `c` writes under the output folder, its folders made; false, with
  // the reason in `error`, when they cannot be.
  bool OutputPath(const Command& c, std::string& path, std::string& error) const {
    namespace fs = std::filesystem;
    const fs::path p = fs::path(outDir_) / c.text;
    std::error_code ec;
    fs::create_directories(p.parent_path(), ec);
    path = p.string();
    if (ec) error = p.parent_path().string() + ": " + ec.message();
    return !ec;
  }

  void StartFilm(const Command& c) {
    std::string path, error;
    if (OutputPath(c, path, error) &&
        filming.Start(path, c.numbers[0], c.numbers.size() > 1 ? c.numbers[1] : 0, error)) {
      return;
    }
    FilmFailed(error, c.line);
  }

  void Snap(const Command& c) {
    std::string path, error;
    if (OutputPath(c, path, error)) {
      // Removed when unfinished, also when the time limit ends the process meanwhile.
      OutputFile file(path, "png");
      if (file.Open(error)) {
        std::string pngError;
        if (gk::WriteRgbPng(file.Stream(), backend.ShownRgb(), pngError)) {
          if (file.Finish(error)) return;
        } else {
          error = file.WriteFailure();
          if (error.empty()) error = path + ": " + pngError;
        }
      }
    }
    throw StopRun{2, "script line " + std::to_string(c.line) + ": cannot write the snapshot: " + error};
  }

  const std::vector<Command>& script_;
  const std::string outDir_;
  std::size_t next_ = 0;
  uint64_t target_ = 0;        // of the polls or frames command at next_
  uint64_t readingsDone_ = 0;  // input readings the program has completed
  uint64_t readingHooks_ = 0;  // input readings the program has begun
  bool readingPending_ = false;  // the last hook was a reading about to be made
  uint64_t framesShown_ = 0;
  uint64_t quietReadings_ = 0;  // readings in a row with the queue empty, no frame and no command acting
};

}  // namespace

int RunScript(void (*run)(), const std::vector<Command>& script, const RunSettings& settings,
              Watchdog& watchdog) {
  // Written under a temporary name and put in place at the end, or at the time limit: a trace
  // that cannot be written whole leaves the one before as it was.
  OutputFile trace(settings.tracePath, "trace", "the trace");
  if (!settings.tracePath.empty()) {
    watchdog.Doing("opening the trace " + settings.tracePath);
    std::string error;
    if (!trace.Open(error)) {
      std::fprintf(stderr, "%s: cannot write the trace %s\n", PlayerName(), error.c_str());
      return 2;
    }
    std::setvbuf(trace.Stream(), nullptr, _IOFBF, 1 << 20);
  }
  Driver driver(script, settings.outDir);
  driver.backend.onReading = [&driver](gk::Reading r, bool queueEmpty) { driver.OnReading(r, queueEmpty); };
  driver.backend.onFrame = [&driver] { driver.OnFrame(); };
  gk::SetBackend(&driver.backend);

  int status = 0;
  {
    watchdog.Doing("");
    watchdog.Watch(&driver.waitLine);
    try {
      if (driver.BeforeStart()) {
        gk::SetTrace(trace.Stream(), settings.traceInput, settings.traceRandom);
        run();
      }
    } catch (const StopRun& stop) {
      status = stop.exitCode;
      if (!stop.message.empty()) std::fprintf(stderr, "%s: %s\n", PlayerName(), stop.message.c_str());
    }
    gk::SetTrace(nullptr, false);
    std::string filmError;
    if (!driver.EndFilm(filmError)) {
      std::fprintf(stderr, "%s: cannot write the film: %s\n", PlayerName(), filmError.c_str());
      if (status == 0) status = 2;
    }
    watchdog.Watch(nullptr);
  }
  if (trace.Stream() != nullptr) {
    std::string error;
    if (!trace.Finish(error)) {
      std::fprintf(stderr, "%s: cannot write the trace %s\n", PlayerName(), error.c_str());
      if (status == 0) status = 2;
    }
  }
  std::fflush(stdout);
  return status;
}

}  // namespace kitplay
