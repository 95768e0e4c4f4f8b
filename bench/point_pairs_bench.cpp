// One pass's work of point_pairs over seeded passes made as the program makes them: the
// collinearity test over the 60 points and, when it finds nothing, the untangling of the 30
// pairs (about half the passes hold a collinear triple). Each pass is timed on its own; the counters give the median and the 99th percentile,
// in wall-clock time and in the thread's CPU time (the machine is shared).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <vector>

#include "graphkit/runtime.h"
#include "point_pairs/pairing.h"
#include "point_pairs/random_pass.h"
#include "sample_stats.h"

namespace {

using point_pairs::RealPoint;
using point_pairs::State;

constexpr int kPasses = 1000;
constexpr int32_t kPairs = 30;

struct Pass {
  RealPoint red[kPairs], cyan[kPairs];
};

// The points of one pass, made by the program's own setup in a window of 800 x 600
// (ScreenMaxX and ScreenMaxY are 799 and 599).
int16_t MaxX() { return 799; }
int16_t MaxY() { return 599; }
void Drop(const RealPoint&, bool) {}

Pass MakePass(uint64_t seed) {
  gk::SeedRandom(seed);
  point_pairs::ScatterPairs(kPairs, &MaxX, &MaxY, &Drop);
  Pass p{};
  for (int i = 0; i < kPairs; ++i) {
    p.red[i] = State.RedPoints[i + 1];
    p.cyan[i] = State.CyanPoints[i + 1];
  }
  return p;
}

void Load(const Pass& p) {
  State.PairCount = kPairs;
  State.allCount = 0;
  for (int32_t i = 1; i <= kPairs; ++i) {
    State.RedPoints[i] = p.red[i - 1];
    State.CyanPoints[i] = p.cyan[i - 1];
    State.AllPoints[++State.allCount] = p.red[i - 1];
    State.AllPoints[++State.allCount] = p.cyan[i - 1];
  }
}

void BM_PointPairsPass(benchmark::State& state) {
  std::vector<Pass> passes;
  for (int s = 0; s < kPasses; ++s) passes.push_back(MakePass(uint64_t(s)));
  std::vector<double> seconds, cpuSeconds, pairingSeconds;
  int64_t collinear = 0;
  for (auto _ : state) {
    collinear = 0;
    for (const Pass& p : passes) {
      Load(p);
      const double c0 = ThreadSeconds();
      const auto t0 = std::chrono::steady_clock::now();
      RealPoint p1, p2, p3;
      const bool found = point_pairs::FindCollinearTriple(State.allCount, p1, p2, p3);
      if (found) {
        ++collinear;
      } else {
        for (int32_t i = 1; i <= State.PairCount; ++i) State.Partner[i] = i;
        point_pairs::UntanglePairs();
      }
      const auto t1 = std::chrono::steady_clock::now();
      cpuSeconds.push_back(ThreadSeconds() - c0);
      benchmark::DoNotOptimize(State.Partner);
      seconds.push_back(std::chrono::duration<double>(t1 - t0).count());
      if (!found) pairingSeconds.push_back(seconds.back());
    }
  }
  state.counters["passes"] = double(seconds.size());
  state.counters["collinear_per_1000"] = double(collinear) * 1000.0 / kPasses;
  state.counters["median_us"] = Percentile(seconds, 0.5) * 1e6;
  state.counters["p99_us"] = Percentile(seconds, 0.99) * 1e6;
  state.counters["cpu_median_us"] = Percentile(cpuSeconds, 0.5) * 1e6;
  state.counters["cpu_p99_us"] = Percentile(cpuSeconds, 0.99) * 1e6;
  // The passes without a collinear triple alone: the whole test and the untangling.
  state.counters["pairing_median_us"] = Percentile(pairingSeconds, 0.5) * 1e6;
  state.counters["pairing_p99_us"] = Percentile(pairingSeconds, 0.99) * 1e6;
}
BENCHMARK(BM_PointPairsPass)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
