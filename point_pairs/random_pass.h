// A pass's points drawn from the generator in point_pairs' order. Nothing here draws: the window's
// size comes from the two calls passed in (the kit's ScreenMaxX and ScreenMaxY in the program,
// fixed values elsewhere), and each point goes to the caller as soon as it is made.
#pragma once
#include <cstdint>

#include "point_pairs_state.h"

namespace point_pairs {

// A point of a pass: x := RandomInt(screenMaxX()), then y := RandomInt(screenMaxY()).
RealPoint RandomScreenPoint(int16_t (*screenMaxX)(), int16_t (*screenMaxY)());

// Empties the point tables and makes `pairs` pairs (PairCount := pairs): for each, a red point
// into RedPoints, then a cyan one into CyanPoints, each handed to made (red true or false) as
// soon as it is stored; then both, red first, into AllPoints.
void ScatterPairs(int32_t pairs, int16_t (*screenMaxX)(), int16_t (*screenMaxY)(),
                  void (*made)(const RealPoint& p, bool red));

}  // namespace point_pairs
