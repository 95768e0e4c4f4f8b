// What --record adds to each input reading in the window: the hand-over of held-back input at a
// reading with nothing new (what almost every reading of a frame loop or a wait is), and with one
// mouse move to write. A paced frame loop makes a few thousand readings a second, so the figure
// times those tells the share of a core that recording takes.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>

#include "window_record.h"

namespace {

void RecordReading(benchmark::State& state) {
  const std::string path = (std::filesystem::temp_directory_path() / "window_record_bench.play").string();
  gk::RunRecorder recorder;
  std::string error;
  if (!recorder.Open(path, error)) state.SkipWithError(error.c_str());
  const bool moving = state.range(0) != 0;
  int16_t x = 0;
  for (auto _ : state) {
    if (moving) recorder.Mouse(++x & 511, 300, 0);
    recorder.AtReading(gk::Reading::MouseButtons);
  }
  recorder.Close(error);
  std::filesystem::remove(path);
}
BENCHMARK(RecordReading)->ArgName("mouse_moved")->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
