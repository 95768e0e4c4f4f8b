#include "watchdog.h"

#include <algorithm>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>

#include "output_file.h"
#include "command_line.h"

namespace kitplay {

Watchdog::Watchdog(double seconds) : thread_([this, seconds] { Run(seconds); }) {}

Watchdog::~Watchdog() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    over_ = true;
  }
  done_.notify_all();
  thread_.join();
}

void Watchdog::Doing(std::string what) {
  std::lock_guard<std::mutex> lock(mutex_);
  doing_ = std::move(what);
}

void Watchdog::Watch(const std::atomic<int64_t>* waitLine) {
  std::lock_guard<std::mutex> lock(mutex_);
  waitLine_ = waitLine;
}

void Watchdog::Run(double seconds) {
  // The lock stays held from the timeout to the exit.
  std::unique_lock<std::mutex> lock(mutex_);
  // wait_for turns the limit into the clock's nanoseconds, which overflow beyond about 292 years
  // and would make the limit look passed at once: a century is the most waited.
  const auto limit = std::chrono::duration<double>(std::min(seconds, kLongestWait));
  if (done_.wait_for(lock, limit, [this] { return over_; })) return;
  const int64_t line = waitLine_ != nullptr ? waitLine_->load() : 0;
  const std::string unwritten = OutputFile::EndAllForExit();
  std::fflush(stdout);
  std::fprintf(stderr, "%s: timed out after %g s", PlayerName(), seconds);
  if (!doing_.empty()) std::fprintf(stderr, " %s", doing_.c_str());
  if (line > 0) std::fprintf(stderr, "; the script waits at line %" PRId64, line);
  std::fputc('\n', stderr);
  std::fputs(unwritten.c_str(), stderr);
  std::fflush(stderr);
  std::_Exit(3);
}

}  // namespace kitplay
