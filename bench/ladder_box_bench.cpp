// The ladder grid scans: fast (vector kernels on two cores) against plain loops, each timed on
// the same 1,000 seeded inputs in 1..200; counters give the median and the 99th percentile of
// one call in milliseconds.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "ladder_box/ladder_solver.h"
#include "ladder_box/scan/ladder_scan.h"
#include "ladder_box/scan/ladder_scan_plain.h"
#include "sample_stats.h"

namespace {

constexpr int kInputs = 1000;

struct Input {
  double a, b, c;
};

const std::vector<Input>& Inputs() {
  // Built on the first call and kept, so every benchmark gets the same triples; the fixed seed
  // repeats them from run to run.
  static const std::vector<Input> inputs = [] {
    std::mt19937_64 random(424242);
    std::uniform_real_distribution<double> side(1.0, 200.0);
    std::vector<Input> v(kInputs);
    // Braces evaluate left to right, so the draws go to a, b and c in that order.
    for (Input& in : v) in = {side(random), side(random), side(random)};
    return v;
  }();
  return inputs;
}

// Times each call on its own rather than the whole pass, since a percentile needs one sample per
// input. Inputs() is evaluated before the first clock reading, so making the inputs never counts
// in a sample.
template <class Call>
void TimeEach(benchmark::State& state, Call call) {
  std::vector<double> ms;
  ms.reserve(kInputs);
  for (auto _ : state) {
    // Keeps the reserved capacity, so push_back doesn't reallocate; the counters describe the last
    // pass only.
    ms.clear();
    for (const Input& in : Inputs()) {
      const auto start = std::chrono::steady_clock::now();
      // Uses the result, so the compiler can't drop the call as dead code.
      benchmark::DoNotOptimize(call(in));
      const auto stop = std::chrono::steady_clock::now();
      ms.push_back(std::chrono::duration<double, std::milli>(stop - start).count());
    }
  }
  state.counters["median_ms"] = Percentile(ms, 0.5);
  state.counters["p99_ms"] = Percentile(ms, 0.99);
  state.counters["inputs"] = double(ms.size());
}

void BM_FastGridScan(benchmark::State& state) {
  TimeEach(state, [](const Input& in) { return ladder_box::ScanLadderGrid(in.a, in.b, in.c).X1; });
}
void BM_FastSteepScan(benchmark::State& state) {
  TimeEach(state,
           [](const Input& in) { return ladder_box::ScanLadderSteepSide(in.a, in.b, in.c).X1; });
}
void BM_SolveLadder(benchmark::State& state) {
  TimeEach(state, [](const Input& in) { return ladder_box::SolveLadder(in.a, in.b, in.c).h; });
}
// The last argument picks the scan: false here pairs with BM_FastGridScan, true below with
// BM_FastSteepScan.
void BM_PlainGridScan(benchmark::State& state) {
  TimeEach(state, [](const Input& in) { return ladder_box::PlainScan(in.a, in.b, in.c, false).X1; });
}
void BM_PlainSteepScan(benchmark::State& state) {
  TimeEach(state, [](const Input& in) { return ladder_box::PlainScan(in.a, in.b, in.c, true).X1; });
}

// One iteration is already 1,000 calls, so the time column shows a whole pass while the counters
// are per call.
BENCHMARK(BM_FastGridScan)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FastSteepScan)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SolveLadder)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainGridScan)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainSteepScan)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
