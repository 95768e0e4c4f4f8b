// The area search of surface_split over seeded convex surfaces of 3 to 50 whole-number vertices,
// in line mode (a random direction) and in point mode (a random pivot outside the surface), each
// started at an extreme vertex and asked for a random amount between 0 and the whole area. Each
// call is timed on its own; the counters give the median and the 99th percentile (wall clock,
// and CPU time of the thread), the mean and largest number of cuts per call, and how many calls
// gave up (none are expected for convex surfaces).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <numbers>
#include <random>
#include <vector>

#include "sample_stats.h"
#include "surface_split/area_detach.h"
#include "surface_split/convex_samples.h"
#include "surface_split/surface_candidates.h"
#include "surface_split/surface_geometry.h"

namespace {

using surface_split::RealPoint;
using surface_split::State;

constexpr int kSurfaces = 1000;

struct Sample {
  std::vector<RealPoint> surface;  // vertex 1 first
  double angle;
  RealPoint pivot;
  double target;
};

// One surface per seed, turned so that a random extreme vertex comes first.
std::vector<Sample> MakeSamples(int32_t mode) {
  std::vector<Sample> samples;
  for (int s = 0; s < kSurfaces; ++s) {
    std::mt19937_64 rng(uint64_t(s) * 2 + uint64_t(mode));
    Sample sample{surface_split::samples::RandomConvexPolygon(rng, 50), 0, {0, 0}, 0};
    sample.angle = surface_split::samples::Uniform(rng) * 2 * std::numbers::pi;
    if (mode == 1) sample.pivot = surface_split::samples::RandomPivotOutside(rng, sample.surface);
    State = surface_split::SurfaceSplitState{};
    State.CutMode = mode;
    State.CutAngle = sample.angle;
    State.Pivot = sample.pivot;
    State.surfaceCount = int32_t(sample.surface.size());
    for (int32_t i = 1; i <= State.surfaceCount; ++i) State.Surface[i] = sample.surface[std::size_t(i - 1)];
    surface_split::FindCandidates();
    if (State.candidateCount > 0)
      surface_split::RotateToVertex(int32_t(1 + rng() % uint64_t(State.candidateCount)));
    for (int32_t i = 1; i <= State.surfaceCount; ++i) sample.surface[std::size_t(i - 1)] = State.Surface[i];
    sample.target = surface_split::samples::Uniform(rng) *
                    surface_split::PolygonArea(State.surfaceCount, State.Surface);
    samples.push_back(sample);
  }
  return samples;
}

void Load(const Sample& s, int32_t mode) {
  State.CutMode = mode;
  State.CutAngle = s.angle;
  State.Pivot = s.pivot;
  State.surfaceCount = int32_t(s.surface.size());
  for (int32_t i = 1; i <= State.surfaceCount; ++i) State.Surface[i] = s.surface[std::size_t(i - 1)];
  State.cutCount = 0;
}

void BM_DetachArea(benchmark::State& state) {
  const int32_t mode = int32_t(state.range(0));
  const std::vector<Sample> samples = MakeSamples(mode);
  std::vector<double> seconds, cpuSeconds;
  int64_t cuts = 0, calls = 0, gaveUp = 0, mostCuts = 0;
  for (auto _ : state) {
    for (const Sample& s : samples) {
      Load(s, mode);
      const double c0 = ThreadSeconds();
      const auto t0 = std::chrono::steady_clock::now();
      const bool found = surface_split::DetachArea(s.target);
      const auto t1 = std::chrono::steady_clock::now();
      cpuSeconds.push_back(ThreadSeconds() - c0);
      benchmark::DoNotOptimize(State.CutPoints);
      seconds.push_back(std::chrono::duration<double>(t1 - t0).count());
      cuts += State.searchCuts;
      mostCuts = std::max<int64_t>(mostCuts, State.searchCuts);
      ++calls;
      gaveUp += !found;
    }
  }
  state.counters["calls"] = double(calls);
  state.counters["median_us"] = Percentile(seconds, 0.5) * 1e6;
  state.counters["p99_us"] = Percentile(seconds, 0.99) * 1e6;
  state.counters["cpu_median_us"] = Percentile(cpuSeconds, 0.5) * 1e6;
  state.counters["cpu_p99_us"] = Percentile(cpuSeconds, 0.99) * 1e6;
  state.counters["cuts_per_call"] = double(cuts) / double(calls);
  state.counters["most_cuts"] = double(mostCuts);
  state.counters["gave_up"] = double(gaveUp);
}
BENCHMARK(BM_DetachArea)->ArgName("point_mode")->Arg(0)->Arg(1)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
