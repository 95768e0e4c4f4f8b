// The state of free_rect and its exhaustive search for the largest empty axis-parallel rectangle.
// Nothing here draws: the search works on the global state alone.
#pragma once
#include <cstdint>

#include "graphkit/table.h"

namespace free_rect {

inline constexpr int32_t kPointCapacity = 100;

struct Point2D {
  int32_t x;
  int32_t y;
};

struct Frame {
  int32_t left;
  int32_t top;
  int32_t width;
  int32_t height;
  int32_t right;   // left + width
  int32_t bottom;  // top + height
};

// A closed rectangle, left <= right and top <= bottom.
struct Rect {
  int32_t left;
  int32_t top;
  int32_t right;
  int32_t bottom;
};

struct FreeRectState {
  int32_t PointCount = 0;
  gk::Table<Point2D, kPointCapacity> Points2D{};
  Frame FrameRect{};
  int32_t BestArea = 0;
  Rect BestRect{};
  int16_t driver = 0;
  int16_t mode = 0;
  uint8_t key = 0;
};

extern FreeRectState State;

// True when point k of Points2D lies in the closed rectangle (all four bounds inclusive);
// the rectangle has left <= right and top <= bottom.
bool PointInRect(int32_t k, int32_t left, int32_t top, int32_t right, int32_t bottom);

// Enumerates, from point k on (1..PointCount + 1), every way of cutting the rectangle at the
// points that lie in it: a point in the rectangle splits it into the parts below, above, left
// and right of it, searched in that order. Each leaf (k past PointCount) whose area is strictly
// greater than BestArea replaces BestArea and BestRect. Every leaf is visited.
void SearchEmptyRect(int32_t k, int32_t left, int32_t top, int32_t right, int32_t bottom);

}  // namespace free_rect
