// The exhaustive search for the largest empty axis-parallel box among the points of a setup.
// Works on the global state alone; nothing here draws.
#pragma once
#include <cstdint>

#include "free_box_state.h"

namespace free_box {

// True when point k of Points3D lies in the closed box (x1, y1, z1) - (x2, y2, z2): all six
// bounds inclusive.
bool PointInBox(int32_t k, double x1, double y1, double z1, double x2, double y2, double z2);

// Enumerates, from point k on (1..PointCount + 1), every way of cutting the box at the points
// that lie in it: a point in the box splits it into six overlapping parts, searched in the order
// z above, z below, y above, y below, x above, x below the point. Each leaf (k past PointCount)
// whose volume is strictly greater than BestVolume replaces BestVolume and BestBox. Every leaf
// is visited.
void SearchEmptyBox(int32_t k, double x1, double y1, double z1, double x2, double y2, double z2);

}  // namespace free_box
