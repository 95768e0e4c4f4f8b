#include "pipes_gl.h"

#include "graphkit/graphkit.h"
#include "pipe_model/pipe_growth.h"
#include "pipe_model/pipe_model_state.h"
#include "pipes_gl_state.h"
#include "scene_view.h"

using pipes_gl::State;

namespace {

bool Held(int virtualKey) { return gk::GetAsyncKeyState(virtualKey) < 0; }

// The held arrows, each tested once in this order, then the mouse: a move with the right button
// alone turns the camera by a degree per pixel; the position is remembered in any case.
void ReadInput() {
  pipes_gl::OrbitCamera& c = State.camera;
  if (Held(gk::kVkUp)) c.distance -= pipes_gl::kDistanceStep;
  if (Held(gk::kVkDown)) c.distance += pipes_gl::kDistanceStep;
  if (Held(gk::kVkLeft)) c.azimuth -= pipes_gl::kAzimuthStep;
  if (Held(gk::kVkRight)) c.azimuth += pipes_gl::kAzimuthStep;

  const int16_t x = gk::MouseX();
  const int16_t y = gk::MouseY();
  const int16_t b = gk::MouseButtons();
  if (b == gk::kMouseRight) {
    c.azimuth += x - State.lastX;
    c.elevation += y - State.lastY;
  }
  State.lastX = x;
  State.lastY = y;
}

}  // namespace

void RunPipesGL() {
  State = pipes_gl::PipesGLState{};
  State.driver = gk::kDriverPalette256;
  State.mode = gk::kMode800x600;
  gk::OpenGraphWindow(State.driver, State.mode, "CONDUCTE 3D");
  gk::SeedRandomFromClock();
  gk::SelectGLTarget(true);
  State.camera = pipes_gl::kCameraStart;
  pipe_model::Model = pipe_model::PipeModelState{};
  pipe_model::Model.MaxPipes = pipes_gl::kMaxPipes;
  pipe_model::Model.VoluntaryTurns = pipes_gl::kVoluntaryTurns;
  pipe_model::InitLattice();

  do {
    ReadInput();
    pipes_gl::SetupViewGL();
    pipe_model::TrySpawnPipe();
    pipe_model::AdvancePipes();
    pipes_gl::DrawPipesGL();
    pipes_gl::DrawBoxGL();
    pipes_gl::PresentFrameGL();
  } while (!Held(gk::kVkEscape));

  gk::SelectGLTarget(false);
  gk::CloseGraphWindow();
}
