// The state of pipes_gl besides the pipe model (pipe_model::Model): the window's driver and mode,
// the orbiting camera and the mouse position seen in the previous frame. One global instance,
// `State`; RunPipesGL starts from a fresh one.
#pragma once
#include <cstdint>

#include "orbit_camera.h"

namespace pipes_gl {

// The pipe model's settings for this program.
inline constexpr int16_t kMaxPipes = 28;
inline constexpr bool kVoluntaryTurns = true;

struct PipesGLState {
  int16_t driver = 0;
  int16_t mode = 0;
  OrbitCamera camera = kCameraStart;
  int16_t lastX = 0;  // mouse position of the previous frame
  int16_t lastY = 0;
};

extern PipesGLState State;

}  // namespace pipes_gl
