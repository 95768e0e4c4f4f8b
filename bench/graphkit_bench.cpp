// The kit's drawing verbs on the headless backend, drawing on the shown page (so each call takes
// the page lock as a program's would). Pixel counts are reported as items: items_per_second, and
// time_per_pixel where a verb's cost should grow with its pixels.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "graphkit/backend.h"
#include "graphkit/graphkit.h"
#include "graphkit/headless.h"

namespace {

constexpr int kPageBytes = 800 * 600;

// Opens a fresh headless window for one benchmark and closes it after.
class Window {
 public:
  Window() {
    gk::SetBackend(&backend_);
    int16_t driver = 3, mode = 6;
    gk::OpenGraphWindow(driver, mode, "graphkit bench");
  }
  ~Window() {
    gk::CloseGraphWindow();
    gk::SetBackend(nullptr);
  }

 private:
  gk::HeadlessBackend backend_;
};

void ReportPixels(benchmark::State& state, int64_t pixelsPerIteration) {
  const int64_t pixels = pixelsPerIteration * int64_t(state.iterations());
  state.SetItemsProcessed(pixels);
  // Seconds per pixel (CPU time), printed with a unit prefix: "900p" is 0.9 ns.
  state.counters["time_per_pixel"] =
      benchmark::Counter(double(pixels), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// ClearScreen writes only what may differ from the colour the page was last cleared to: with
// argument 0 the page is cleared to a new colour each time (all of it is written), with 1 a
// 40-character label is drawn before each clear in the same colour, with 2 nothing is.
void BM_ClearScreen(benchmark::State& state) {
  Window w;
  const int kind = int(state.range(0));
  gk::SetFont(0, 0, 2);
  int colour = 0;
  for (auto _ : state) {
    if (kind == 0) gk::SetBackColor(++colour & 0xff);
    if (kind == 1) gk::DrawTextAt(100, 300, "LUNGIMEA SCARII =  12.50  INALTIMEA = 30");
    gk::ClearScreen();
    benchmark::DoNotOptimize(gk::PageData(0)[kPageBytes / 2]);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * kPageBytes);
}

// The floor ClearScreen is measured against.
void BM_Memset480000(benchmark::State& state) {
  std::vector<uint8_t> page(kPageBytes);
  int colour = 0;
  for (auto _ : state) {
    std::memset(page.data(), colour++ & 0xff, page.size());
    benchmark::DoNotOptimize(page.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * kPageBytes);
}

struct Segment {
  int16_t x1, y1, x2, y2;
};

int64_t PixelsOf(const Segment& s) { return std::max(std::abs(s.x2 - s.x1), std::abs(s.y2 - s.y1)) + 1; }

// Lines from border to border through the page in every direction: 600 to 800 pixels each.
std::vector<Segment> LongSegments() {
  std::vector<Segment> out;
  for (int k = 0; k < 64; ++k) {
    const int a = k * 799 / 63, b = k * 599 / 63;
    out.push_back({int16_t(a), 0, int16_t(799 - a), 599});
    out.push_back({0, int16_t(b), 799, int16_t(599 - b)});
  }
  return out;
}

// Lines of 8 to 15 pixels scattered over the page in every direction.
std::vector<Segment> ShortSegments() {
  std::vector<Segment> out;
  uint32_t seed = 12345;
  auto next = [&seed](int n) {
    seed = seed * 1664525u + 1013904223u;
    return int((seed >> 8) % uint32_t(n));
  };
  for (int k = 0; k < 256; ++k) {
    const int x = 20 + next(760), y = 20 + next(560);
    const int len = 7 + next(8);
    const int dx = next(2 * len + 1) - len, dy = (next(2) ? 1 : -1) * (std::abs(dx) == len ? next(len + 1) : len);
    out.push_back({int16_t(x), int16_t(y), int16_t(x + dx), int16_t(y + dy)});
  }
  return out;
}

void DrawSegments(benchmark::State& state, const std::vector<Segment>& segments, int16_t style, int16_t thickness) {
  Window w;
  gk::SetPenStyle(style, 0, thickness);
  int64_t pixels = 0;
  for (const Segment& s : segments) pixels += PixelsOf(s) * thickness;
  int colour = 1;
  for (auto _ : state) {
    gk::SetDrawColor(colour++);
    for (const Segment& s : segments) gk::DrawLine(s.x1, s.y1, s.x2, s.y2);
    benchmark::DoNotOptimize(gk::PageData(0)[300 * 800 + 400]);
  }
  ReportPixels(state, pixels);
}

void BM_LongLineSolid(benchmark::State& state) { DrawSegments(state, LongSegments(), 0, 1); }
void BM_LongLineDashed(benchmark::State& state) { DrawSegments(state, LongSegments(), 3, 1); }
void BM_ShortLineSolid(benchmark::State& state) { DrawSegments(state, ShortSegments(), 0, 1); }
void BM_ThickLine3(benchmark::State& state) { DrawSegments(state, LongSegments(), 0, 3); }
void BM_ThickLine9(benchmark::State& state) { DrawSegments(state, LongSegments(), 0, 9); }

// Lines whose ends lie far outside the page: the cost is their visible pixels.
void BM_FarClippedLine(benchmark::State& state) {
  const std::vector<Segment> segments = {
      {-32768, -32768, 32767, 32767}, {32767, -32768, -32768, 32767}, {-32768, 300, 32767, 300},
      {400, -32768, 400, 32767}};
  Window w;
  for (auto _ : state) {
    for (const Segment& s : segments) gk::DrawLine(s.x1, s.y1, s.x2, s.y2);
    benchmark::DoNotOptimize(gk::PageData(0)[300 * 800 + 400]);
  }
  ReportPixels(state, 600 + 600 + 800 + 600);
}

void BM_DrawCircle(benchmark::State& state) {
  const int16_t r = int16_t(state.range(0)), thickness = int16_t(state.range(1));
  Window w;
  gk::SetPenStyle(0, 0, thickness);
  for (auto _ : state) {
    gk::DrawCircle(400, 300, r);
    benchmark::DoNotOptimize(gk::PageData(0)[300 * 800 + 400 + r]);
  }
  // The outline of a midpoint circle has about 4 * sqrt(2) * r pixels per ring.
  ReportPixels(state, std::max<int64_t>(1, int64_t(5.657 * r) * thickness));
}

void BM_FillBar(benchmark::State& state) {
  const int pattern = int(state.range(0));
  Window w;
  gk::SetFillMode(pattern, 14);
  for (auto _ : state) {
    gk::FillBar(10, 10, 789, 589);
    benchmark::DoNotOptimize(gk::PageData(0)[300 * 800 + 400]);
  }
  ReportPixels(state, 780 * 580);
}

void BM_FillBarSmall(benchmark::State& state) {
  const int pattern = int(state.range(0));
  Window w;
  gk::SetFillMode(pattern, 14);
  for (auto _ : state) {
    gk::FillBar(100, 100, 115, 115);
    benchmark::DoNotOptimize(gk::PageData(0)[108 * 800 + 108]);
  }
  ReportPixels(state, 16 * 16);
}

BENCHMARK(BM_ClearScreen)->Arg(0)->Arg(1)->Arg(2);
BENCHMARK(BM_Memset480000);
BENCHMARK(BM_LongLineSolid);
BENCHMARK(BM_LongLineDashed);
BENCHMARK(BM_ShortLineSolid);
BENCHMARK(BM_ThickLine3);
BENCHMARK(BM_ThickLine9);
BENCHMARK(BM_FarClippedLine);
BENCHMARK(BM_DrawCircle)->Args({3, 3})->Args({50, 1})->Args({250, 1})->Args({250, 3});
BENCHMARK(BM_FillBar)->Arg(1)->Arg(4)->Arg(8);
BENCHMARK(BM_FillBarSmall)->Arg(1)->Arg(7);

}  // namespace

BENCHMARK_MAIN();
