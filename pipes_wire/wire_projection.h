// The projection of one segment through the flying camera: view coordinates, the
// cut at the near plane (depth 2), the screen values and their kit coordinates. Draws nothing.
#pragma once
#include <cstdint>

#include "fly_camera.h"

namespace pipes_wire {

inline constexpr double NearDepth = 2.0;  // parts of a segment nearer than this are cut away

// A point in the camera's frame: a along right, b along down, c (the depth) along forward.
struct ViewPoint {
  double a;
  double b;
  double c;
};

// The projected segment in real screen values, before rounding.
struct ScreenSegment {
  bool visible;  // false when both ends lie at a depth below NearDepth
  double x1;
  double y1;
  double x2;
  double y2;
};

// What DrawLine receives: nothing, or the kit coordinates of both ends.
struct ScreenLine {
  bool drawn;
  int16_t x1;
  int16_t y1;
  int16_t x2;
  int16_t y2;
};

// d = p - position; a = d . right, b = d . down, c = d . forward.
ViewPoint ToView(const FlyCamera& camera, Vec3 p);

// Both ends in view coordinates; an end at a depth below NearDepth (a depth of exactly 2 counts
// as in front) moves along the segment to depth 2; then X = cx + f a / c and Y = cy + f b / c.
// Not visible when both ends lie below NearDepth.
ScreenSegment ProjectSegment(const FlyCamera& camera, Vec3 p1, Vec3 p2, double cx, double cy, double f);

// The segment's kit coordinates: each value to the nearest integer, halves to the even one. A
// segment that reaches beyond the kit's 16-bit coordinates is first cut, in real values, to the
// part that fits by the kit's ClipToKitRange (values inside the range are left exactly as they
// are); not drawn when no part fits or the segment is not visible.
ScreenLine ToKitLine(ScreenSegment s);

}  // namespace pipes_wire
