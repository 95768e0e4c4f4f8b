// The player's time limit (--timeout): it covers the whole of the player's work, from reading
// the script and opening the trace to the end of the run.
#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

namespace kitplay {

// Ends the process with status 3, and a message on stderr, when it is not destroyed within the
// time given from its construction. The files being written are ended first (OutputFile): the
// trace so far is kept, a snapshot half written is removed.
class Watchdog {
 public:
  static constexpr double kLongestWait = 100.0 * 365 * 24 * 3600;  // seconds

  explicit Watchdog(double seconds);
  ~Watchdog();  // the work is over: stops counting
  Watchdog(const Watchdog&) = delete;
  Watchdog& operator=(const Watchdog&) = delete;

  // What the message names as the work in hand ("reading the script s.txt"); empty for none.
  void Doing(std::string what);
  // The script line being waited on (0 when none); null for none.
  void Watch(const std::atomic<int64_t>* waitLine);

 private:
  void Run(double seconds);

  std::mutex mutex_;
  std::condition_variable done_;
  bool over_ = false;
  std::string doing_;
  const std::atomic<int64_t>* waitLine_ = nullptr;
  std::thread thread_;  // last: starts once the members above exist
};

}  // namespace kitplay
