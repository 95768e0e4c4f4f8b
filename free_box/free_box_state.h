// The state of free_box: the points and boxes of a setup, the view angles and the frame loop.
// Nothing here draws; the search and the view math read it without the rest of the kit.
#pragma once
#include <cstdint>

#include "graphkit/table.h"

namespace free_box {

inline constexpr int32_t kPointCapacity = 100;

struct Point3D {
  double x;
  double y;
  double z;
};

// The frame box: low corner, high corner and the extents (high minus low) on each axis.
struct Frame3D {
  double x0;
  double y0;
  double z0;
  double x1;
  double y1;
  double z1;
  double width;
  double height;
  double depth;
};

// A closed box: low corner (x1, y1, z1), high corner (x2, y2, z2).
struct Box3D {
  double x1;
  double y1;
  double z1;
  double x2;
  double y2;
  double z2;
};

struct FreeBoxState {
  int32_t PointCount = 0;
  gk::Table<Point3D, kPointCapacity> Points3D{};
  Frame3D FrameBox{};
  double BestVolume = 0;
  Box3D BestBox{};
  double AngleA = 0;  // degrees, turn in the model's x-y plane
  double AngleB = 0;  // degrees, turn of y against z
  double AngleC = 0;  // degrees, turn in the plane of the screen
  int16_t driver = 0;
  int16_t mode = 0;
  int32_t TurnStep = 1;   // +1 or -1
  int16_t FramePage = 0;  // the page that receives the frame being drawn
  uint8_t key = 0;
};

extern FreeBoxState State;

}  // namespace free_box
