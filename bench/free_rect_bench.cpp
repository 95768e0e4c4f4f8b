// The largest-empty-rectangle search over seeded pictures of 100 points, made as the program
// makes them. Each search is timed on its own; the counters give the median and the 99th
// percentile over all pictures, in wall-clock time and in the thread's CPU time (the machine
// is shared), and calls and leaves per second of wall-clock search time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <vector>

#include "free_rect/empty_rect_search.h"
#include "free_rect/random_picture.h"
#include "graphkit/runtime.h"
#include "sample_stats.h"

namespace {

using free_rect::State;

constexpr int kPictures = 1000;

struct Picture {
  free_rect::Frame frame;
  free_rect::Point2D points[free_rect::kPointCapacity];
};

// The frame and the points of one picture, made by the program's own setup in a window of
// 800 x 600 (ScreenMaxX and ScreenMaxY are 799 and 599).
int16_t MaxX() { return 799; }
int16_t MaxY() { return 599; }

Picture MakePicture(uint64_t seed) {
  gk::SeedRandom(seed);
  Picture p{};
  p.frame = free_rect::MakeRandomFrame(&MaxX, &MaxY);
  for (int32_t i = 1; i <= free_rect::kPointCapacity; ++i) p.points[i - 1] = free_rect::MakeRandomPoint(i);
  return p;
}

void Load(const Picture& p) {
  State.PointCount = free_rect::kPointCapacity;
  State.FrameRect = p.frame;
  for (int i = 0; i < free_rect::kPointCapacity; ++i) State.Points2D[i + 1] = p.points[i];
  State.BestArea = 0;
}

// Calls and leaves of the search over the loaded picture: the same walk, counted, not timed.
struct Counts {
  uint64_t calls = 0, leaves = 0;
};
void Count(int32_t k, int32_t left, int32_t top, int32_t right, int32_t bottom, Counts& c) {
  ++c.calls;
  if (k > State.PointCount) {
    ++c.leaves;
    return;
  }
  if (free_rect::PointInRect(k, left, top, right, bottom)) {
    const free_rect::Point2D p = State.Points2D[k];
    Count(k + 1, left, p.y, right, bottom, c);
    Count(k + 1, left, top, right, p.y, c);
    Count(k + 1, left, top, p.x, bottom, c);
    Count(k + 1, p.x, top, right, bottom, c);
  } else {
    Count(k + 1, left, top, right, bottom, c);
  }
}

void BM_SearchEmptyRect(benchmark::State& state) {
  std::vector<Picture> pictures;
  Counts total;
  for (int s = 0; s < kPictures; ++s) {
    pictures.push_back(MakePicture(uint64_t(s)));
    Load(pictures.back());
    const free_rect::Frame& f = State.FrameRect;
    Count(1, f.left, f.top, f.right, f.bottom, total);
  }
  std::vector<double> seconds, cpuSeconds;
  double searchSeconds = 0;
  int64_t rounds = 0;
  for (auto _ : state) {
    for (const Picture& p : pictures) {
      Load(p);
      const free_rect::Frame& f = State.FrameRect;
      const double c0 = ThreadSeconds();
      const auto t0 = std::chrono::steady_clock::now();
      free_rect::SearchEmptyRect(1, f.left, f.top, f.right, f.bottom);
      const auto t1 = std::chrono::steady_clock::now();
      cpuSeconds.push_back(ThreadSeconds() - c0);
      benchmark::DoNotOptimize(State.BestArea);
      const double s = std::chrono::duration<double>(t1 - t0).count();
      seconds.push_back(s);
      searchSeconds += s;
    }
    ++rounds;
  }
  const double calls = double(total.calls) * double(rounds), leaves = double(total.leaves) * double(rounds);
  state.counters["pictures"] = double(seconds.size());
  state.counters["median_ms"] = Percentile(seconds, 0.5) * 1e3;
  state.counters["p99_ms"] = Percentile(seconds, 0.99) * 1e3;
  state.counters["cpu_median_ms"] = Percentile(cpuSeconds, 0.5) * 1e3;
  state.counters["cpu_p99_ms"] = Percentile(cpuSeconds, 0.99) * 1e3;
  state.counters["calls_per_picture"] = double(total.calls) / kPictures;
  state.counters["leaves_per_picture"] = double(total.leaves) / kPictures;
  state.counters["calls_per_s"] = calls / searchSeconds;
  state.counters["leaves_per_s"] = leaves / searchSeconds;
  state.counters["ns_per_call"] = searchSeconds / calls * 1e9;
}
BENCHMARK(BM_SearchEmptyRect)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
