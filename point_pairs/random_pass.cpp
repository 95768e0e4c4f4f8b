/*
 * Fills State's tables with one pass's random points and reports each through the callback between
 * draws. The generator is read as red x, red y, cyan x, cyan y, so changing that order changes the
 * points a seed gives.
 */
#include "random_pass.h"

#include "graphkit/runtime.h"

namespace point_pairs {

RealPoint RandomScreenPoint(int16_t (*screenMaxX)(), int16_t (*screenMaxY)()) {
  RealPoint p;
  p.x = gk::RandomInt(screenMaxX());
  p.y = gk::RandomInt(screenMaxY());
  return p;
}

void ScatterPairs(int32_t pairs, int16_t (*screenMaxX)(), int16_t (*screenMaxY)(),
                  void (*made)(const RealPoint& p, bool red)) {
  State.redCount = 0;
  State.cyanCount = 0;
  State.allCount = 0;
  // At most 200, the capacity of the colour tables.
  State.PairCount = pairs;
  for (int32_t pair = 1; pair <= pairs; ++pair) {
    const RealPoint red = RandomScreenPoint(screenMaxX, screenMaxY);
    State.RedPoints[++State.redCount] = red;
    made(red, true);
    const RealPoint cyan = RandomScreenPoint(screenMaxX, screenMaxY);
    State.CyanPoints[++State.cyanCount] = cyan;
    made(cyan, false);
    // Pair k lands at 2k - 1 and 2k: pair 3 at 5 and 6.
    State.AllPoints[++State.allCount] = red;
    State.AllPoints[++State.allCount] = cyan;
  }
}

}  // namespace point_pairs
