// The flying camera of pipes_wire: a position and a right-handed frame of directions, moved
// along its own axes and turned by pitch and yaw. Acts on State.camera; draws nothing.
#pragma once

#include "pipe_model/vec3.h"

namespace pipes_wire {

using pipe_model::Vec3;

struct FlyCamera {
  Vec3 position;
  Vec3 right;    // towards screen +x
  Vec3 down;     // towards screen +y
  Vec3 forward;  // the viewing direction; depth is measured along it
};

inline constexpr double MoveStep = 0.05;  // movement per frame and held key

// Looking from +z at the centre of the box, world +x to the left and +y down the screen.
inline constexpr FlyCamera kStartCamera{{0, 0, 20}, {-1, 0, 0}, {0, 1, 0}, {0, 0, -1}};

// position += amount x v, coordinate by coordinate.
void MoveCamera(Vec3 v, double amount);

// Turns the frame by pitch p (towards down) and yaw w (towards right), radians, both from the
// old vectors: right = (cos w right - sin w forward) rescaled to length 1; forward =
// sin w cos p right + sin p down + cos w cos p forward, not rescaled; down = forward x right.
// With both angles 0 this only rescales right and works down out again.
void TurnCamera(double pitch, double yaw);

}  // namespace pipes_wire
