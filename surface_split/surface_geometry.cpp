/*
 * Supplies the angle, point, crossing and polygon calculations behind the cuts. An angle from
 * DirectionAngle can go straight into PolarPoint, and the points that gives can serve as segment
 * ends for IntersectSegments. The polygon routines walk vertices 1..n and wrap at both ends, so
 * callers need not repeat the first vertex. Only IntersectSegments touches shared state: it
 * overwrites State.LastCrossing.
 */
#include "surface_geometry.h"

#include <cmath>
#include <numbers>

namespace surface_split {

namespace {
constexpr double kPi = std::numbers::pi;
}  // namespace

double DirectionAngle(RealPoint A, RealPoint B) {
  const double dx = B.x - A.x;
  const double dy = B.y - A.y;
  if (dx == 0 && dy == 0) return 4 * kPi;
  // Settling the axes by exact comparison keeps a zero dx out of the division below and gives
  // those directions without going through atan.
  if (dx == 0) return dy > 0 ? kPi / 2 : 3 * kPi / 2;
  if (dy == 0) return dx > 0 ? 0.0 : kPi;
  // The absolute value leaves an angle between 0 and π/2, and the signs then place it: dx = -3, dy
  // = -4 gives t = 0.927 and the result π + t = 4.069.
  const double t = std::fabs(std::atan(dy / dx));
  if (dx > 0 && dy > 0) return t;
  if (dx < 0 && dy > 0) return kPi - t;
  if (dx < 0 && dy < 0) return kPi + t;
  return 2 * kPi - t;
}

RealPoint PolarPoint(RealPoint P, double angle, double distance) {
  const double x = P.x + distance * std::cos(angle);
  const double y = P.y + distance * std::sin(angle);
  return RealPoint{x, y};
}

SegmentCrossing IntersectSegments(RealPoint P1, RealPoint P2, RealPoint P3, RealPoint P4) {
  const double s1 = (P1.y - P3.y) * (P4.x - P3.x) - (P1.x - P3.x) * (P4.y - P3.y);
  const double s2 = (P2.y - P3.y) * (P4.x - P3.x) - (P2.x - P3.x) * (P4.y - P3.y);
  const double s3 = (P3.y - P1.y) * (P2.x - P1.x) - (P3.x - P1.x) * (P2.y - P1.y);
  const double s4 = (P4.y - P1.y) * (P2.x - P1.x) - (P4.x - P1.x) * (P2.y - P1.y);
  const double d = (P4.x - P3.x) * (P2.y - P1.y) - (P2.x - P1.x) * (P4.y - P3.y);
  const double nx = (P3.y * P4.x - P4.y * P3.x) * (P2.x - P1.x) - (P1.y * P2.x - P2.y * P1.x) * (P4.x - P3.x);
  const double ny = (P3.y * P4.x - P4.y * P3.x) * (P2.y - P1.y) - (P1.y * P2.x - P2.y * P1.x) * (P4.y - P3.y);
  SegmentCrossing c{RealPoint{0, 0}, false};
  if (d != 0) {
    const double x = nx / d;
    const double y = ny / d;
    c.point = RealPoint{x, y};
    // A zero product means an end lies on the other line, and <= lets it count. Without rounding,
    // s3 - s4 equals d and s1 - s2 equals -d, so the two inequalities already follow from d != 0.
    c.hit = s3 * s4 <= 0 && s1 * s2 <= 0 && s3 != s4 && s1 != s2;
  }
  State.LastCrossing = c.point;
  return c;
}

double PolygonArea(int32_t n, const PointTable& T) {
  double sum = 0;
  for (int32_t i = 1; i <= n; ++i) {
    const int32_t next = i == n ? 1 : i + 1;
    const int32_t prev = i == 1 ? n : i - 1;
    // For (300, 400), (600, 150), (700, 450) the terms are -45000, 15000 and 87500, which sum to
    // 57500.
    const double term = T[i].x * (T[next].y - T[prev].y) / 2;
    sum = sum + term;
  }
  return std::fabs(sum);
}

RealPoint VertexCentroid(int32_t n, const PointTable& T) {
  RealPoint c{0, 0};
  for (int32_t i = 1; i <= n; ++i) {
    c.x = c.x + T[i].x / n;
    c.y = c.y + T[i].y / n;
  }
  return c;
}

bool PointOutsidePolygon(RealPoint p, int32_t n, const PointTable& T) {
  int32_t winding = 0;
  for (int32_t i = 1; i <= n; ++i) {
    const RealPoint a = T[i];
    const RealPoint b = T[i == n ? 1 : i + 1];
    // The cross product (b - a) x (p - a): its sign tells on which side of the line a->b p lies.
    const double side = (b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y);
    const bool withinX = std::fmin(a.x, b.x) <= p.x && p.x <= std::fmax(a.x, b.x);
    const bool withinY = std::fmin(a.y, b.y) <= p.y && p.y <= std::fmax(a.y, b.y);
    // The outline has to be settled before counting, because the row rule below would put some
    // edge points inside and others outside.
    if (side == 0 && withinX && withinY) return false;  // on the edge
    // Each edge owns its end with the smaller y but not the other, so a vertex level with p is not
    // counted twice and horizontal edges never count. The sign of side keeps only crossings at
    // larger x than p. For the square (300, 100) to (500, 300) and p = (420, 170), only the edge
    // at x = 500 counts, giving winding 1.
    if (a.y <= p.y) {
      if (b.y > p.y && side > 0) ++winding;  // the edge crosses p's row going one way
    } else {
      if (b.y <= p.y && side < 0) --winding;  // and going back
    }
  }
  return winding == 0;
}

}  // namespace surface_split
