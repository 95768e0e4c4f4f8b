/*
 * Fills State.FrameBox and then scatters the points inside it, all from one stream of draws, so a
 * given seed and screen size repeat the setup.
 */
#include "random_setup.h"

#include "graphkit/runtime.h"

namespace free_box {

void MakeRandomSetup(int16_t (*screenMaxX)(), int16_t (*screenMaxY)()) {
  Frame3D& f = State.FrameBox;
  f.x0 = gk::RandomInt(100);
  f.y0 = gk::RandomInt(100);
  f.z0 = gk::RandomInt(100);
  f.width = gk::RandomInt(screenMaxX() - 100) + 100;
  f.height = gk::RandomInt(screenMaxY() - 100) + 100;
  f.depth = gk::RandomInt(screenMaxY() - 100) + 100;
  f.x1 = f.x0 + f.width;
  f.y1 = f.y0 + f.height;
  f.z1 = f.z0 + f.depth;

  // PointCount must be set beforehand; it decides how many draws follow.
  for (int32_t i = 1; i <= State.PointCount; ++i) {
    const double x = gk::RandomReal() * f.width + f.x0;
    const double y = gk::RandomReal() * f.height + f.y0;
    const double z = gk::RandomReal() * f.depth + f.z0;
    State.Points3D[i] = Point3D{x, y, z};
  }
}

}  // namespace free_box
