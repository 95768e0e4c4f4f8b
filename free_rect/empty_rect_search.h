// The exhaustive search for the largest empty axis-parallel rectangle among the points of a
// picture. Nothing here draws: the search works on the global state alone.
#pragma once
#include <cstdint>

#include "free_rect_state.h"

namespace free_rect {

// True when point k of Points2D lies in the closed rectangle (all four bounds inclusive);
// the rectangle has left <= right and top <= bottom.
bool PointInRect(int32_t k, int32_t left, int32_t top, int32_t right, int32_t bottom);

// Enumerates, from point k on (1..PointCount + 1), every way of cutting the rectangle at the
// points that lie in it: a point in the rectangle splits it into the parts below, above, left
// and right of it, searched in that order. Each leaf (k past PointCount) whose area is strictly
// greater than BestArea replaces BestArea and BestRect. Every leaf is visited.
void SearchEmptyRect(int32_t k, int32_t left, int32_t top, int32_t right, int32_t bottom);

}  // namespace free_rect
