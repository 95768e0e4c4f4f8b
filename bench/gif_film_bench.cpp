// Filming cost: an animated GIF written from 3,000 pictures of a pipes_wire run (seeded at clock
// 2024, after 3,000 frames of growth, the camera flying with A and Right held), every picture or
// every tenth, each shown 2 ms after the one before. Pictures a second (items_per_second: the
// writer's change search and LZW coding, the file included) and bytes per picture.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <vector>

#include "gif_film.h"
#include "graphkit/backend.h"
#include "graphkit/headless.h"
#include "pipes_wire/pipes_wire.h"

namespace {

constexpr int kWarmFrames = 3000;
constexpr int kPictures = 3000;  // frames filmed after the warm-up; a tenth of them for every 10th

// The run's pictures, one per frame after the warm-up, as palette indices.
const std::vector<std::vector<uint8_t>>& RunPictures() {
  static std::vector<std::vector<uint8_t>> pictures;
  if (!pictures.empty()) return pictures;
  gk::HeadlessBackend backend;
  backend.clockMs = 2024;
  int frames = 0;
  backend.onFrame = [&] {
    ++frames;
    if (frames == kWarmFrames) {
      gk::SetKeyDown(65, true);
      gk::SetKeyDown(39, true);
    }
    if (frames > kWarmFrames) pictures.push_back(backend.ShownIndices());
    if (frames == kWarmFrames + kPictures) gk::SetKeyDown(27, true);
  };
  gk::SetBackend(&backend);
  RunPipesWire();
  gk::SetBackend(nullptr);
  gk::ResetInput();
  return pictures;
}

void FilmPipesWire(benchmark::State& state) {
  const std::vector<std::vector<uint8_t>>& pictures = RunPictures();
  const std::size_t every = std::size_t(state.range(0));
  const std::string path = (std::filesystem::temp_directory_path() / "gif_film_bench.gif").string();
  std::string error;
  int64_t added = 0;
  for (auto _ : state) {
    kitplay::GifFilm film;
    if (!film.Start(path, error)) state.SkipWithError(error.c_str());
    uint64_t ms = 0;
    for (std::size_t i = 0; i < pictures.size(); i += every, ms += 2 * every) {
      if (!film.Add(pictures[i].data(), ms, error)) state.SkipWithError(error.c_str());
      ++added;
    }
    if (!film.Finish(ms, error)) state.SkipWithError(error.c_str());
  }
  state.SetItemsProcessed(added);
  const double perFilm = double(pictures.size() / every);
  state.counters["bytes_per_picture"] = double(std::filesystem::file_size(path)) / perFilm;
  std::filesystem::remove(path);
}
BENCHMARK(FilmPipesWire)->ArgName("every")->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
