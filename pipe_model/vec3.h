// A point or direction in space: three reals x, y, z.
#pragma once

namespace pipe_model {

struct Vec3 {
  double x;
  double y;
  double z;
};

}  // namespace pipe_model
