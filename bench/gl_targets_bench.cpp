// OpenGL targets on the headless backend: what the first OpenGL use in a process costs (the EGL
// display coming up), what each later window pays for its context, a swap of the window's
// context, and the page context's copy into the drawing page for frames of few and of many
// colours; the palette lookup alone over a frame of all-different colours.
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "gl/palette_match.h"
#include "graphkit/graphkit.h"
#include "graphkit/headless.h"

namespace {

gk::HeadlessBackend gBackend;

void Open() {
  gk::SetBackend(&gBackend);
  int16_t driver = 3, mode = 6;
  gk::OpenGraphWindow(driver, mode, "bench");
}

// Runs once, first: the process's first OpenGL context, display and driver start included.
void BM_FirstContextInProcess(benchmark::State& state) {
  for (auto _ : state) {
    Open();
    gk::SelectGLTarget(false);
    gk::CloseGraphWindow();
  }
}
BENCHMARK(BM_FirstContextInProcess)->Iterations(1)->Unit(benchmark::kMillisecond);

// A window that uses the page context once: open, context and framebuffer made, close.
void BM_ContextPerWindow(benchmark::State& state) {
  for (auto _ : state) {
    Open();
    gk::SelectGLTarget(false);
    gk::CloseGraphWindow();
  }
}
BENCHMARK(BM_ContextPerWindow)->Unit(benchmark::kMillisecond);

// Opening and closing a window that never uses OpenGL.
void BM_WindowWithoutGL(benchmark::State& state) {
  for (auto _ : state) {
    Open();
    gk::CloseGraphWindow();
  }
}
BENCHMARK(BM_WindowWithoutGL)->Unit(benchmark::kMicrosecond);

void BM_WindowSwap(benchmark::State& state) {
  Open();
  gk::SelectGLTarget(true);
  glClear(GL_COLOR_BUFFER_BIT);
  for (auto _ : state) gk::SetRedrawMode(2);
  gk::CloseGraphWindow();
}
BENCHMARK(BM_WindowSwap)->Unit(benchmark::kMillisecond);

// Page copies of a frame of eight flat bands, and of a smooth gradient (tens of thousands of
// colours, most of them new to the lookup's cache on every frame).
void BM_PageCopy(benchmark::State& state) {
  const bool gradient = state.range(0) != 0;
  Open();
  gk::SelectGLTarget(false);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, 800, 600, 0, -1, 1);
  if (gradient) {
    glShadeModel(GL_SMOOTH);
    glBegin(GL_QUADS);
    glColor3ub(255, 0, 0);
    glVertex2i(0, 0);
    glColor3ub(0, 255, 0);
    glVertex2i(800, 0);
    glColor3ub(0, 0, 255);
    glVertex2i(800, 600);
    glColor3ub(255, 255, 255);
    glVertex2i(0, 600);
    glEnd();
  } else {
    for (int band = 0; band < 8; ++band) {
      glColor3ub(GLubyte(band * 32), GLubyte(255 - band * 32), GLubyte(band * 17));
      glRecti(band * 100, 0, band * 100 + 100, 600);
    }
  }
  for (auto _ : state) gk::SetRedrawMode(2);
  gk::CloseGraphWindow();
}
BENCHMARK(BM_PageCopy)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The lookup alone over 800 x 600 colours that are all different, a fresh lookup each time.
void BM_MatchDistinctColours(benchmark::State& state) {
  std::vector<uint32_t> colours(800 * 600);
  for (std::size_t i = 0; i < colours.size(); ++i) colours[i] = uint32_t(i * 2654435761u) & 0xffffff;
  static gk::PaletteMatcher matcher;
  for (auto _ : state) {
    matcher = gk::PaletteMatcher();
    int sum = 0;
    for (uint32_t c : colours) sum += matcher.Nearest(uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c));
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_MatchDistinctColours)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
