// The largest-empty-box search over seeded setups of 30 points, made as the program makes them.
// Each search is timed on its own; the counters give the median and the 99th percentile over
// all setups (wall clock, and CPU time of the thread), and the calls and leaves of a setup.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdint>
#include <vector>

#include "free_box/empty_box_search.h"
#include "free_box/random_setup.h"
#include "graphkit/runtime.h"
#include "sample_stats.h"

namespace {

using free_box::State;

constexpr int kSetups = 1000;
constexpr int kSetupPoints = 30;

struct Setup {
  free_box::Frame3D frame;
  free_box::Point3D points[kSetupPoints];
};

// The frame box and points of one setup, made by the program's own setup in a window of
// 800 x 600 (ScreenMaxX and ScreenMaxY are 799 and 599).
int16_t MaxX() { return 799; }
int16_t MaxY() { return 599; }

Setup MakeSetup(uint64_t seed) {
  gk::SeedRandom(seed);
  State.PointCount = kSetupPoints;
  free_box::MakeRandomSetup(&MaxX, &MaxY);
  Setup s{};
  s.frame = State.FrameBox;
  for (int i = 0; i < kSetupPoints; ++i) s.points[i] = State.Points3D[i + 1];
  return s;
}

void Load(const Setup& s) {
  State.PointCount = kSetupPoints;
  State.FrameBox = s.frame;
  for (int i = 0; i < kSetupPoints; ++i) State.Points3D[i + 1] = s.points[i];
  State.BestVolume = 0;
}

// Calls and leaves of the search over the loaded setup: the same walk, counted, not timed.
struct Counts {
  uint64_t calls = 0, leaves = 0;
};
void Count(int32_t k, double x1, double y1, double z1, double x2, double y2, double z2, Counts& c) {
  ++c.calls;
  if (k > State.PointCount) {
    ++c.leaves;
    return;
  }
  if (free_box::PointInBox(k, x1, y1, z1, x2, y2, z2)) {
    const free_box::Point3D p = State.Points3D[k];
    Count(k + 1, x1, y1, p.z, x2, y2, z2, c);
    Count(k + 1, x1, y1, z1, x2, y2, p.z, c);
    Count(k + 1, x1, p.y, z1, x2, y2, z2, c);
    Count(k + 1, x1, y1, z1, x2, p.y, z2, c);
    Count(k + 1, p.x, y1, z1, x2, y2, z2, c);
    Count(k + 1, x1, y1, z1, p.x, y2, z2, c);
  } else {
    Count(k + 1, x1, y1, z1, x2, y2, z2, c);
  }
}

void BM_SearchEmptyBox(benchmark::State& state) {
  std::vector<Setup> setups;
  Counts total;
  for (int s = 0; s < kSetups; ++s) {
    setups.push_back(MakeSetup(uint64_t(s)));
    Load(setups.back());
    const free_box::Frame3D& f = State.FrameBox;
    Count(1, f.x0, f.y0, f.z0, f.x1, f.y1, f.z1, total);
  }
  std::vector<double> seconds, cpuSeconds;
  double searchSeconds = 0;
  int64_t rounds = 0;
  for (auto _ : state) {
    for (const Setup& s : setups) {
      Load(s);
      const free_box::Frame3D& f = State.FrameBox;
      const double c0 = ThreadSeconds();
      const auto t0 = std::chrono::steady_clock::now();
      free_box::SearchEmptyBox(1, f.x0, f.y0, f.z0, f.x1, f.y1, f.z1);
      const auto t1 = std::chrono::steady_clock::now();
      const double c1 = ThreadSeconds();
      benchmark::DoNotOptimize(State.BestVolume);
      cpuSeconds.push_back(c1 - c0);
      const double sec = std::chrono::duration<double>(t1 - t0).count();
      seconds.push_back(sec);
      searchSeconds += sec;
    }
    ++rounds;
  }
  const double calls = double(total.calls) * double(rounds);
  state.counters["setups"] = double(seconds.size());
  state.counters["median_ms"] = Percentile(seconds, 0.5) * 1e3;
  state.counters["p99_ms"] = Percentile(seconds, 0.99) * 1e3;
  state.counters["cpu_median_ms"] = Percentile(cpuSeconds, 0.5) * 1e3;
  state.counters["cpu_p99_ms"] = Percentile(cpuSeconds, 0.99) * 1e3;
  state.counters["calls_per_setup"] = double(total.calls) / kSetups;
  state.counters["leaves_per_setup"] = double(total.leaves) / kSetups;
  state.counters["ns_per_call"] = searchSeconds / calls * 1e9;
}
BENCHMARK(BM_SearchEmptyBox)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
