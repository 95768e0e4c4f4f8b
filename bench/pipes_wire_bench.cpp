// pipes_wire's costs: the pipe model alone run until every pipe has stopped, over several seeds,
// and whole frames on the headless backend at the start and with all pipes grown, each beside a
// page clear plus the same lines drawn straight through the kit (the floor a frame can reach).
// Figures are CPU time of the thread.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "graphkit/backend.h"
#include "graphkit/graphkit.h"
#include "graphkit/headless.h"
#include "pipe_model/pipe_growth.h"
#include "pipe_model/pipe_model_state.h"
#include "pipes_wire/pipes_wire.h"
#include "pipes_wire/pipes_wire_state.h"
#include "sample_stats.h"

namespace {

using pipe_model::Model;

// A fresh model with pipes_wire's settings, seeded.
void FreshModel(uint64_t seed) {
  Model = pipe_model::PipeModelState{};
  Model.MaxPipes = 48;
  Model.VoluntaryTurns = false;
  gk::SeedRandom(seed);
  pipe_model::InitLattice();
}

bool AllStopped() {
  if (Model.pipeCount == 0) return false;
  for (int i = 0; i < Model.pipeCount; ++i)
    if (Model.PipeTable[i].active == 1) return false;
  return true;
}

// Frames of the model alone (a spawn attempt and a growth step) until every pipe has stopped.
int64_t RunModelToTheEnd() {
  int64_t frames = 0;
  while (!AllStopped()) {
    pipe_model::TrySpawnPipe();
    pipe_model::AdvancePipes();
    ++frames;
  }
  return frames;
}

void BM_PipeModelToTheEnd(benchmark::State& state) {
  const uint64_t seed = uint64_t(state.range(0));
  int64_t frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    FreshModel(seed);
    state.ResumeTiming();
    frames = RunModelToTheEnd();
    benchmark::DoNotOptimize(Model.pipeCount);
  }
  state.SetItemsProcessed(frames * int64_t(state.iterations()));  // items: model frames
  state.counters["frames"] = double(frames);
  int points = 0;
  for (int i = 0; i < Model.pipeCount; ++i) points += Model.PipeTable[i].pointCount;
  state.counters["pipes"] = Model.pipeCount;
  state.counters["points"] = points;
}

// How long a run of the program lasts: for every clock value 0..999 that SeedRandomFromClock
// could read at the start, the frames of the model alone (one spawn attempt and one growth step,
// as the program's frame makes them) until all 48 pipes have stopped, and the same for clock
// 777. Reported as counters (quartiles, 5th and 95th percentiles, extremes) and printed.
void BM_RunLengthOverClockSeeds(benchmark::State& state) {
  std::vector<double> frames;
  int64_t seed777 = 0;
  for (auto _ : state) {
    frames.clear();
    for (uint64_t seed = 0; seed < 1000; ++seed) {
      FreshModel(seed);
      frames.push_back(double(RunModelToTheEnd()));
    }
    FreshModel(777);
    seed777 = RunModelToTheEnd();
  }
  const double lowest = *std::min_element(frames.begin(), frames.end());
  const double highest = *std::max_element(frames.begin(), frames.end());
  state.counters["min"] = lowest;
  state.counters["p5"] = Percentile(frames, 0.05);
  state.counters["p25"] = Percentile(frames, 0.25);
  state.counters["median"] = Percentile(frames, 0.5);
  state.counters["p75"] = Percentile(frames, 0.75);
  state.counters["p95"] = Percentile(frames, 0.95);
  state.counters["max"] = highest;
  state.counters["clock777"] = double(seed777);
  std::printf("run length over clocks 0..999: min %.0f, 5%% %.0f, median %.0f, 95%% %.0f, max %.0f frames; clock 777: %lld\n",
              lowest, Percentile(frames, 0.05), Percentile(frames, 0.5), Percentile(frames, 0.95), highest,
              static_cast<long long>(seed777));
}

// Opens a headless window for one benchmark and closes it after.
class Window {
 public:
  Window() {
    gk::SetBackend(&backend_);
    int16_t driver = 3, mode = 6;
    gk::OpenGraphWindow(driver, mode, "pipes_wire bench");
  }
  ~Window() {
    gk::CloseGraphWindow();
    gk::SetBackend(nullptr);
  }

 private:
  gk::HeadlessBackend backend_;
};

// The program's state at its start: start camera, fresh model.
void FreshProgram(uint64_t seed) {
  pipes_wire::State = pipes_wire::PipesWireState{};
  FreshModel(seed);
}

// The kit calls of one frame that draw: colours and lines, as traced.
struct Call {
  bool colour;
  int a, b, c, d;
};

std::vector<Call> TraceOneFrame() {
  std::FILE* file = std::tmpfile();
  gk::SetTrace(file, false);
  pipes_wire::RunFrame();
  gk::SetTrace(nullptr, false);
  std::rewind(file);
  std::vector<Call> calls;
  char line[256];
  while (std::fgets(line, sizeof line, file)) {
    Call c{};
    if (std::sscanf(line, "SetDrawColor %d", &c.a) == 1) {
      c.colour = true;
      calls.push_back(c);
    } else if (std::sscanf(line, "DrawLine %d %d %d %d", &c.a, &c.b, &c.c, &c.d) == 4) {
      calls.push_back(c);
    }
  }
  std::fclose(file);
  return calls;
}

// Pixels a line would set if nothing were cut off at the page's edges.
int64_t LinePixels(const std::vector<Call>& calls, int64_t& lines) {
  int64_t pixels = 0;
  lines = 0;
  for (const Call& c : calls) {
    if (c.colour) continue;
    ++lines;
    pixels += std::max(std::abs(c.c - c.a), std::abs(c.d - c.b)) + 1;
  }
  return pixels;
}

// A page clear and the frame's colours and lines drawn straight through the kit, nothing else:
// the floor a frame of these lines can reach.
void ClearAndDraw(const std::vector<Call>& calls) {
  gk::ClearScreen();
  for (const Call& c : calls) {
    if (c.colour)
      gk::SetDrawColor(c.a);
    else
      gk::DrawLine(int16_t(c.a), int16_t(c.b), int16_t(c.c), int16_t(c.d));
  }
}

// One frame of the program, then the same picture as a page clear and its lines straight
// through the kit, each timed by the thread's CPU clock, taking turns so that both see the same
// machine; the program and the model are put back as they were before each frame. Counters:
// the mean of each in microseconds and their ratio.
void FrameBesideFloor(benchmark::State& state, int framesBefore, bool toTheEnd) {
  Window w;
  FreshProgram(uint64_t(state.range(0)));
  if (toTheEnd) RunModelToTheEnd();
  for (int f = 0; f < framesBefore; ++f) pipes_wire::RunFrame();
  const pipes_wire::PipesWireState program = pipes_wire::State;
  const pipe_model::PipeModelState model = Model;
  const std::vector<Call> calls = TraceOneFrame();
  double frameSeconds = 0, floorSeconds = 0;
  for (auto _ : state) {
    pipes_wire::State = program;
    Model = model;
    const double t0 = ThreadSeconds();
    pipes_wire::RunFrame();
    const double t1 = ThreadSeconds();
    ClearAndDraw(calls);
    const double t2 = ThreadSeconds();
    frameSeconds += t1 - t0;
    floorSeconds += t2 - t1;
  }
  int64_t lines = 0;
  const int64_t pixels = LinePixels(calls, lines);
  const double n = double(state.iterations());
  state.counters["lines"] = double(lines);
  state.counters["line_pixels"] = double(pixels);
  state.counters["frame_us"] = frameSeconds / n * 1e6;
  state.counters["floor_us"] = floorSeconds / n * 1e6;
  state.counters["ratio"] = frameSeconds / floorSeconds;
}

// Frame 500 of a run: 48 pipes about half a unit long, no step completes in it.
void BM_FrameAtTheStart(benchmark::State& state) { FrameBesideFloor(state, 499, false); }

// A frame once every pipe has stopped: the model no longer changes, every pipe is drawn.
void BM_FrameAllGrown(benchmark::State& state) { FrameBesideFloor(state, 0, true); }

// The first 1000 frames of a run (pipes appear and grow a unit), each run started afresh.
void BM_FirstThousandFrames(benchmark::State& state) {
  Window w;
  constexpr int kFrames = 1000;
  for (auto _ : state) {
    state.PauseTiming();
    FreshProgram(uint64_t(state.range(0)));
    state.ResumeTiming();
    for (int f = 0; f < kFrames; ++f) pipes_wire::RunFrame();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kFrames);  // items: frames
}

}  // namespace

BENCHMARK(BM_PipeModelToTheEnd)->DenseRange(1, 5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RunLengthOverClockSeeds)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_FirstThousandFrames)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameAtTheStart)->DenseRange(1, 3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameAllGrown)->DenseRange(1, 3)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
