// The helper thread of RunOnTwoCores: waits for a job, runs its part 1, reports it done.
#include "two_cores.h"

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

namespace ladder_box {

namespace {

struct Helper {
  std::mutex callers;  // one job at a time
  std::mutex m;
  std::condition_variable cv;
  void (*job)(void*, int) = nullptr;
  void* context = nullptr;
  uint64_t posted = 0;    // jobs handed over
  uint64_t finished = 0;  // jobs whose part 1 has returned
  bool stop = false;
  std::thread thread;

  Helper() : thread([this] { Loop(); }) {}

  ~Helper() {
    {
      std::lock_guard<std::mutex> lock(m);
      stop = true;
    }
    cv.notify_all();
    thread.join();
  }

  void Loop() {
    uint64_t seen = 0;
    std::unique_lock<std::mutex> lock(m);
    for (;;) {
      cv.wait(lock, [&] { return stop || posted != seen; });
      if (posted == seen) return;  // stopping with nothing left to run
      seen = posted;
      void (*run)(void*, int) = job;
      void* runContext = context;
      lock.unlock();
      run(runContext, 1);
      lock.lock();
      finished = seen;
      cv.notify_all();
    }
  }
};

Helper& TheHelper() {
  static Helper helper;
  return helper;
}

}  // namespace

void RunOnTwoCores(void (*job)(void* context, int part), void* context) {
  Helper& h = TheHelper();
  std::lock_guard<std::mutex> turn(h.callers);
  uint64_t ticket;
  {
    std::lock_guard<std::mutex> lock(h.m);
    h.job = job;
    h.context = context;
    ticket = ++h.posted;
  }
  h.cv.notify_all();
  job(context, 0);
  std::unique_lock<std::mutex> lock(h.m);
  h.cv.wait(lock, [&] { return h.finished == ticket; });
}

}  // namespace ladder_box
