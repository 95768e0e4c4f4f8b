// pipes_gl's whole frames on the headless backend (Mesa's software renderer behind EGL): the
// frame as the program's loop makes it (the input readings, the view, the model's growth, the
// pipes, the box, the flush and the swap, which reads the frame back), at the start and once all
// 28 pipes have grown and stopped. Each frame is timed on the wall clock, because Mesa renders
// on threads of its own; the counters give frames per second and the share of the frame spent
// from the flush to the end of the swap. The "finished" variants wait for the rendering
// (glFinish) before the swap, so that their share is the read-back alone.
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>

#include "graphkit/graphkit.h"
#include "graphkit/headless.h"
#include "pipe_model/pipe_growth.h"
#include "pipe_model/pipe_model_state.h"
#include "pipes_gl/pipes_gl_state.h"
#include "pipes_gl/scene_view.h"

namespace {

using Clock = std::chrono::steady_clock;
using pipe_model::Model;

gk::HeadlessBackend gBackend;

// The program's start: the window, its OpenGL context, the camera and a fresh model.
void Start(uint64_t seed) {
  gk::SetBackend(&gBackend);
  int16_t driver = 3, mode = 6;
  gk::OpenGraphWindow(driver, mode, "bench");
  gk::SeedRandom(seed);
  gk::SelectGLTarget(true);
  pipes_gl::State = pipes_gl::PipesGLState{};
  Model = pipe_model::PipeModelState{};
  Model.MaxPipes = pipes_gl::kMaxPipes;
  Model.VoluntaryTurns = pipes_gl::kVoluntaryTurns;
  pipe_model::InitLattice();
}

// Frames of the model alone until all 28 pipes exist and none grows; the frames it took.
int64_t GrowAll() {
  int64_t frames = 0;
  for (;;) {
    pipe_model::TrySpawnPipe();
    pipe_model::AdvancePipes();
    ++frames;
    bool growing = false;
    for (int i = 0; i < Model.pipeCount; ++i) growing = growing || Model.PipeTable[std::size_t(i)].active == 1;
    if (Model.pipeCount == Model.MaxPipes && !growing) return frames;
  }
}

// One frame as RunPipesGL's loop makes it; gives the seconds from the flush on.
double Frame(bool finishFirst) {
  for (int vk : {gk::kVkUp, gk::kVkDown, gk::kVkLeft, gk::kVkRight}) benchmark::DoNotOptimize(gk::GetAsyncKeyState(vk));
  benchmark::DoNotOptimize(gk::MouseX());
  benchmark::DoNotOptimize(gk::MouseY());
  benchmark::DoNotOptimize(gk::MouseButtons());
  pipes_gl::SetupViewGL();
  pipe_model::TrySpawnPipe();
  pipe_model::AdvancePipes();
  pipes_gl::DrawPipesGL();
  pipes_gl::DrawBoxGL();
  if (finishFirst) glFinish();
  const Clock::time_point present = Clock::now();
  pipes_gl::PresentFrameGL();
  const double seconds = std::chrono::duration<double>(Clock::now() - present).count();
  benchmark::DoNotOptimize(gk::GetAsyncKeyState(gk::kVkEscape));
  return seconds;
}

// range(0): 0 at the start (the model started again every 500 frames, so the pipes stay short),
// 1 with all pipes grown. range(1): 1 waits for the rendering before the swap.
void BM_PipesFrame(benchmark::State& state) {
  const bool grown = state.range(0) != 0, finishFirst = state.range(1) != 0;
  Start(2024);
  int64_t growFrames = 0;
  if (grown) growFrames = GrowAll();
  double total = 0, presenting = 0;
  int64_t frames = 0, sinceStart = 0;
  for (auto _ : state) {
    if (!grown && sinceStart == 500) {
      state.PauseTiming();
      gk::CloseGraphWindow();
      Start(2024 + uint64_t(frames));
      sinceStart = 0;
      state.ResumeTiming();
    }
    const Clock::time_point begin = Clock::now();
    presenting += Frame(finishFirst);
    total += std::chrono::duration<double>(Clock::now() - begin).count();
    ++frames;
    ++sinceStart;
  }
  state.counters["frames_per_s"] = double(frames) / total;
  state.counters["present_share"] = presenting / total;
  state.counters["pipes"] = Model.pipeCount;
  if (grown) state.counters["model_frames_to_grow"] = double(growFrames);
  gk::CloseGraphWindow();
}
BENCHMARK(BM_PipesFrame)
    ->ArgNames({"grown", "finished"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->UseRealTime()
    ->MinTime(2.0)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
