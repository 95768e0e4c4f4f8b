// For the window test: pipes_wire's frames in the real window, started as the program starts but
// run for a given number of frames; prints how many ran and the milliseconds from the first
// frame's call to the last frame's return.
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "fly_camera.h"
#include "graphkit/graphkit.h"
#include "graphkit/window.h"
#include "pipe_model/pipe_growth.h"
#include "pipe_model/pipe_model_state.h"
#include "pipes_wire.h"
#include "pipes_wire_state.h"

namespace {

int gFrames = 200;

void RunFrames() {
  using pipes_wire::State;
  State = pipes_wire::PipesWireState{};
  pipe_model::Model = pipe_model::PipeModelState{};
  State.driver = 3;
  State.mode = 6;
  gk::OpenGraphWindow(State.driver, State.mode, "CONDUCTE 3D");
  gk::SeedRandomFromClock();
  State.camera = pipes_wire::kStartCamera;
  pipe_model::Model.MaxPipes = 48;
  pipe_model::Model.VoluntaryTurns = false;
  pipe_model::InitLattice();
  const auto start = std::chrono::steady_clock::now();
  for (int f = 0; f < gFrames; ++f) pipes_wire::RunFrame();
  const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
  std::printf("frames %d ms %.3f\n", gFrames, took.count());
  std::fflush(stdout);
  gk::CloseGraphWindow();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) gFrames = std::atoi(argv[1]);
  return gk::RunInWindow(&RunFrames);
}
