/*
 * Fills State with a frame and then with points placed by it, so the frame has to be made first.
 */
#include "random_picture.h"

#include "graphkit/runtime.h"

namespace free_rect {

const Frame& MakeRandomFrame(int16_t (*screenMaxX)(), int16_t (*screenMaxY)()) {
  Frame& f = State.FrameRect;
  f.left = gk::RandomInt(9) + 1;
  f.top = gk::RandomInt(9) + 1;
  // With a screen maximum of 799 this gives 100 to 848, so right can pass the window's edge.
  f.width = gk::RandomInt(screenMaxX() - 50) + 100;
  f.height = gk::RandomInt(screenMaxY() - 50) + 100;
  f.right = f.left + f.width;
  f.bottom = f.top + f.height;
  return f;
}

const Point2D& MakeRandomPoint(int32_t i) {
  const Frame& f = State.FrameRect;
  const int32_t x = f.left + gk::RandomInt(f.width);
  const int32_t y = f.top + gk::RandomInt(f.height);
  State.Points2D[i] = Point2D{x, y};
  return State.Points2D[i];
}

}  // namespace free_rect
