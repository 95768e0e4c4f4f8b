// The state of free_rect: the points of a picture, its frame, the largest empty rectangle found
// and the main loop's variables, with its one global instance. Nothing here draws.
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

}  // namespace free_rect
