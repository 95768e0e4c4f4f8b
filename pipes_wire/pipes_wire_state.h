// The state of pipes_wire: the window's driver and mode, the flying camera, the page being drawn
// and the mouse position of the previous frame, with one global instance. The pipes themselves
// live in pipe_model's Model. Nothing here draws.
#pragma once
#include <cstdint>

#include "fly_camera.h"

namespace pipes_wire {

struct PipesWireState {
  int16_t driver = 0;
  int16_t mode = 0;
  FlyCamera camera = kStartCamera;
  int16_t drawPage = 0;  // 0 or 1: the page that receives the frame being drawn
  int16_t lastX = 0;     // the mouse position seen in the previous frame
  int16_t lastY = 0;
  double pitch = 0;  // radians, this frame's turn
  double yaw = 0;
};

extern PipesWireState State;

}  // namespace pipes_wire
