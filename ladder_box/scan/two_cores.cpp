// The helper thread of RunOnTwoCores: waits for a job, claims it unless the caller has already
// withdrawn it, runs its part 1 and reports it done.
#include "two_cores.h"

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

namespace ladder_box {

namespace {

struct Helper {
  std::mutex callers;  // one job at a time
  std::mutex m;        // guards everything below
  std::condition_variable cv;
  void (*job)(void*, int) = nullptr;
  void* context = nullptr;
  uint64_t posted = 0;    // ticket of the last job offered
  uint64_t taken = 0;     // ticket of the last job claimed by the helper or withdrawn
  uint64_t finished = 0;  // ticket of the last job whose part 1 has returned
  bool stop = false;
  std::thread thread;     // last: starts once the fields above exist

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
    std::unique_lock<std::mutex> lock(m);
    for (;;) {
      cv.wait(lock, [&] { return stop || taken != posted; });
      if (taken == posted) return;  // stopping with nothing offered
      taken = posted;
      const uint64_t ticket = taken;
      void (*run)(void*, int) = job;
      void* runContext = context;
      lock.unlock();
      run(runContext, 1);
      lock.lock();
      finished = ticket;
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
  if (h.taken != ticket) {
    h.taken = ticket;  // never begun: withdrawn
    return;
  }
  h.cv.wait(lock, [&] { return h.finished == ticket; });
}

}  // namespace ladder_box
