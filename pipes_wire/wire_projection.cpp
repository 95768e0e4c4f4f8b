#include "wire_projection.h"

#include "graphkit/runtime.h"

namespace pipes_wire {

namespace {

// True when v rounds, halves to even, into a kit coordinate -32768..32767: -32768.5 rounds to
// -32768 and 32767.5 to 32768. False for NaN.
bool RoundsIntoKitRange(double v) { return v >= -32768.5 && v < 32767.5; }

// v to the nearest integer, halves to the even one, for |v| below 2^51: the sum with 1.5 x 2^52
// keeps no fraction bits and rounds as the default rounding mode does, to nearest, halves to even.
int16_t NearestKitCoord(double v) {
  constexpr double kShift = 0x1.8p52;
  return int16_t((v + kShift) - kShift);
}

}  // namespace

ViewPoint ToView(const FlyCamera& camera, Vec3 p) {
  const Vec3 d{p.x - camera.position.x, p.y - camera.position.y, p.z - camera.position.z};
  const Vec3& r = camera.right;
  const Vec3& w = camera.down;
  const Vec3& f = camera.forward;
  return ViewPoint{d.x * r.x + d.y * r.y + d.z * r.z, d.x * w.x + d.y * w.y + d.z * w.z,
                   d.x * f.x + d.y * f.y + d.z * f.z};
}

ScreenSegment ProjectSegment(const FlyCamera& camera, Vec3 p1, Vec3 p2, double cx, double cy, double f) {
  ViewPoint v1 = ToView(camera, p1);
  ViewPoint v2 = ToView(camera, p2);
  if (v1.c < NearDepth && v2.c < NearDepth) return ScreenSegment{false, 0, 0, 0, 0};
  if (v1.c < NearDepth) {
    const double s = (NearDepth - v1.c) / (v2.c - v1.c);
    v1.a = v1.a + (v2.a - v1.a) * s;
    v1.b = v1.b + (v2.b - v1.b) * s;
    v1.c = NearDepth;
  } else if (v2.c < NearDepth) {
    const double s = (NearDepth - v2.c) / (v1.c - v2.c);
    v2.a = v2.a + (v1.a - v2.a) * s;
    v2.b = v2.b + (v1.b - v2.b) * s;
    v2.c = NearDepth;
  }
  return ScreenSegment{true, cx + f * v1.a / v1.c, cy + f * v1.b / v1.c, cx + f * v2.a / v2.c,
                       cy + f * v2.b / v2.c};
}

ScreenLine ToKitLine(ScreenSegment s) {
  if (!s.visible) return ScreenLine{false, 0, 0, 0, 0};
  // The usual case, every value in range, without the kit's cut (which would leave it as it is).
  if (RoundsIntoKitRange(s.x1) && RoundsIntoKitRange(s.y1) && RoundsIntoKitRange(s.x2) && RoundsIntoKitRange(s.y2))
    return ScreenLine{true, NearestKitCoord(s.x1), NearestKitCoord(s.y1), NearestKitCoord(s.x2), NearestKitCoord(s.y2)};
  if (!gk::ClipToKitRange(s.x1, s.y1, s.x2, s.y2)) return ScreenLine{false, 0, 0, 0, 0};
  return ScreenLine{true, gk::ToKitCoord(s.x1), gk::ToKitCoord(s.y1), gk::ToKitCoord(s.x2), gk::ToKitCoord(s.y2)};
}

}  // namespace pipes_wire
