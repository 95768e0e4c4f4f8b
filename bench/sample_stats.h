// Timing helpers shared by the benchmarks that time each input on its own.
#pragma once
#include <time.h>

#include <algorithm>
#include <cstddef>
#include <vector>

// CPU time of this thread: unlike the wall clock, it leaves out time the scheduler gives to other
// processes on a shared machine.
inline double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The q-quantile (0..1) of the samples: the element at rank floor(q * n), clamped to the last.
inline double Percentile(std::vector<double> v, double q) {
  std::sort(v.begin(), v.end());
  const std::size_t i = std::min(v.size() - 1, std::size_t(q * double(v.size())));
  return v[i];
}
