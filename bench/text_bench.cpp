// DrawTextAt of a typical 40-character label at size 2 (16-pixel cell), glyphs already cached.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "graphkit/backend.h"
#include "graphkit/graphkit.h"
#include "graphkit/headless.h"

namespace {

constexpr const char* kLabel = "LUNGIMEA SCARII =  12.50  INALTIMEA = 30";  // 40 characters

void DrawLabel(benchmark::State& state, int face, int direction) {
  gk::HeadlessBackend backend;
  gk::SetBackend(&backend);
  int16_t driver = 3, mode = 6;
  gk::OpenGraphWindow(driver, mode, "text bench");
  gk::SetFont(face, direction, 2);
  gk::DrawTextAt(100, 300, kLabel);  // first use resolves the face and renders the glyphs
  for (auto _ : state) {
    gk::DrawTextAt(100, 300, kLabel);
    benchmark::DoNotOptimize(gk::PageData(0)[300 * 800 + 105]);
  }
  gk::CloseGraphWindow();
}

void BM_LabelCourier(benchmark::State& state) { DrawLabel(state, 0, 0); }
void BM_LabelArial(benchmark::State& state) { DrawLabel(state, 3, 0); }
void BM_LabelCourierTurned30(benchmark::State& state) { DrawLabel(state, 0, 30); }

BENCHMARK(BM_LabelCourier);
BENCHMARK(BM_LabelArial);
BENCHMARK(BM_LabelCourierTurned30);

}  // namespace

BENCHMARK_MAIN();
