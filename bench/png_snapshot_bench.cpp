// Time to write one 800 x 600 snapshot: a mostly flat picture (what the programs draw) and
// palette noise (the worst case for the compressor).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "graphkit/headless.h"
#include "graphkit/palette.h"

namespace {

std::vector<uint8_t> Picture(bool noise) {
  std::mt19937 random(7);
  std::vector<uint8_t> rgb;
  rgb.reserve(800 * 600 * 3);
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 800; ++x) {
      const bool line = x == y || x == 2 * y || y == 300;
      const gk::Rgb c = gk::kVgaPalette[noise ? random() % 256 : line ? gk::kYellow : gk::kBlue];
      rgb.insert(rgb.end(), {c.r, c.g, c.b});
    }
  return rgb;
}

void WriteSnapshot(benchmark::State& state) {
  const std::vector<uint8_t> rgb = Picture(state.range(0) != 0);
  const std::string path = (std::filesystem::temp_directory_path() / "png_snapshot_bench.png").string();
  std::string error;
  for (auto _ : state)
    if (!gk::WriteRgbPng(path, rgb, error)) state.SkipWithError(error.c_str());
  state.counters["bytes"] = double(std::filesystem::file_size(path));
  std::filesystem::remove(path);
}
BENCHMARK(WriteSnapshot)->ArgName("noise")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
