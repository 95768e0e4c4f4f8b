/*
 * Sets up the window, camera and pipe model, then runs frames until Esc is down at the end of one.
 * Each frame applies keys and mouse to the shared State before it draws, so the picture shows that
 * frame's input. ReadDrag passes its turn to TurnCamera through State.
 */
#include "pipes_wire.h"

#include "fly_camera.h"
#include "graphkit/graphkit.h"
#include "pipe_model/pipe_growth.h"
#include "pipe_model/pipe_model_state.h"
#include "pipes_wire_state.h"
#include "wire_view.h"

using pipes_wire::State;

namespace {

constexpr int16_t kPipesWireMaxPipes = 48;
constexpr double kPixelsPerRadian = 256;  // a drag turns 1/256 radian per pixel

// The sign bit of the reading tells that the key is down: -32768 is held, 0 is not.
bool KeyHeld(int virtualKey) { return gk::GetAsyncKeyState(virtualKey) < 0; }

// Each held key moves the camera along one of its axes; the axes do not change meanwhile.
void MoveOnHeldKeys() {
  using pipes_wire::MoveCamera;
  using pipes_wire::MoveStep;
  if (KeyHeld(gk::kVkUp)) MoveCamera(State.camera.forward, +MoveStep);
  if (KeyHeld(gk::kVkDown)) MoveCamera(State.camera.forward, -MoveStep);
  if (KeyHeld(gk::kVkA)) MoveCamera(State.camera.down, -MoveStep);
  if (KeyHeld(gk::kVkZ)) MoveCamera(State.camera.down, +MoveStep);
  if (KeyHeld(gk::kVkLeft)) MoveCamera(State.camera.right, -MoveStep);
  if (KeyHeld(gk::kVkRight)) MoveCamera(State.camera.right, +MoveStep);
}

// This frame's pitch and yaw from a mouse move with the right button alone held.
void ReadDrag() {
  const int16_t x = gk::MouseX();
  const int16_t y = gk::MouseY();
  const int16_t b = gk::MouseButtons();
  // Cleared first, as RunFrame applies the turn every frame and an old one would repeat.
  State.pitch = 0;
  State.yaw = 0;
  if ((x != State.lastX || y != State.lastY) && b == gk::kMouseRight) {
    State.pitch = (y - State.lastY) / kPixelsPerRadian;
    State.yaw = (x - State.lastX) / kPixelsPerRadian;
  }
  // Stored whatever the buttons, so a drag turns only by the move since the last frame: x from 40
  // to 50 gives a yaw of 10/256.
  State.lastX = x;
  State.lastY = y;
}

}  // namespace

void pipes_wire::RunFrame() {
  MoveOnHeldKeys();
  ReadDrag();
  pipes_wire::TurnCamera(State.pitch, State.yaw);
  pipes_wire::FlipPages();
  pipe_model::TrySpawnPipe();
  pipe_model::AdvancePipes();
  pipes_wire::DrawPipesWire();
  pipes_wire::DrawBoxWire();
}

void RunPipesWire() {
  // Both resets come before the settings below, which they would otherwise wipe.
  State = pipes_wire::PipesWireState{};
  pipe_model::Model = pipe_model::PipeModelState{};
  State.driver = 3;
  State.mode = 6;
  gk::OpenGraphWindow(State.driver, State.mode, "CONDUCTE 3D");
  State.drawPage = 0;
  gk::SeedRandomFromClock();
  State.camera = pipes_wire::kStartCamera;
  pipe_model::Model.MaxPipes = kPipesWireMaxPipes;
  pipe_model::Model.VoluntaryTurns = false;
  pipe_model::InitLattice();
  do {
    pipes_wire::RunFrame();
  } while (!KeyHeld(gk::kVkEscape));
  gk::CloseGraphWindow();
}
