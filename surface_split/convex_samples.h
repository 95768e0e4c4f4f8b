// Seeded random convex polygons with whole-number vertices inside the drawing area, and random
// cut settings for them: shared by the area search's tests and its benchmark. Plain code of its
// own, independent of the program's geometry.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>
#include <vector>

#include "surface_split_state.h"

namespace surface_split::samples {

struct IntPoint {
  int64_t x;
  int64_t y;
};

inline int64_t Cross(const IntPoint& o, const IntPoint& a, const IntPoint& b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// The strictly convex hull (no three vertices on a line), counter-clockwise in x-right y-up
// terms, by the monotone chain.
inline std::vector<IntPoint> ConvexHull(std::vector<IntPoint> p) {
  std::sort(p.begin(), p.end(), [](const IntPoint& a, const IntPoint& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  p.erase(std::unique(p.begin(), p.end(), [](const IntPoint& a, const IntPoint& b) { return a.x == b.x && a.y == b.y; }),
          p.end());
  if (p.size() < 3) return p;
  std::vector<IntPoint> h(2 * p.size());
  std::size_t k = 0;
  for (std::size_t i = 0; i < p.size(); ++i) {
    while (k >= 2 && Cross(h[k - 2], h[k - 1], p[i]) <= 0) --k;
    h[k++] = p[i];
  }
  for (std::size_t i = p.size() - 1, t = k + 1; i-- > 0;) {
    while (k >= t && Cross(h[k - 2], h[k - 1], p[i]) <= 0) --k;
    h[k++] = p[i];
  }
  h.resize(k - 1);
  return h;
}

inline double Uniform(std::mt19937_64& rng) { return double(rng() >> 11) * 0x1.0p-53; }
inline int64_t UniformInt(std::mt19937_64& rng, int64_t lo, int64_t hi) {
  return lo + int64_t(rng() % uint64_t(hi - lo + 1));
}

// A strictly convex polygon of 3 to maxVertices whole-number vertices inside the drawing area
// (252..797 by 52..597): points on a random ellipse, their hull, a random first vertex and
// orientation.
inline std::vector<RealPoint> RandomConvexPolygon(std::mt19937_64& rng, int maxVertices) {
  for (;;) {
    const int wanted = int(UniformInt(rng, 3, maxVertices));
    const double rx = 20 + Uniform(rng) * 250, ry = 20 + Uniform(rng) * 250;
    const double cx = 252 + rx + Uniform(rng) * (545 - 2 * rx), cy = 52 + ry + Uniform(rng) * (545 - 2 * ry);
    if (545 - 2 * rx < 0 || 545 - 2 * ry < 0) continue;
    std::vector<IntPoint> pts;
    for (int i = 0; i < wanted; ++i) {
      const double a = Uniform(rng) * 2 * std::numbers::pi;
      pts.push_back(IntPoint{int64_t(std::lround(cx + rx * std::cos(a))), int64_t(std::lround(cy + ry * std::sin(a)))});
    }
    std::vector<IntPoint> hull = ConvexHull(pts);
    if (hull.size() < 3) continue;
    if (rng() % 2) std::reverse(hull.begin(), hull.end());
    std::rotate(hull.begin(), hull.begin() + std::ptrdiff_t(rng() % hull.size()), hull.end());
    std::vector<RealPoint> out;
    for (const IntPoint& q : hull) out.push_back(RealPoint{double(q.x), double(q.y)});
    return out;
  }
}

// True when p lies strictly outside the convex polygon, with a margin of a pixel from the line
// of the nearest edge it is outside of.
inline bool OutsideConvex(const std::vector<RealPoint>& poly, RealPoint p) {
  double area2 = 0;
  for (std::size_t i = 0; i < poly.size(); ++i) {
    const RealPoint& a = poly[i];
    const RealPoint& b = poly[(i + 1) % poly.size()];
    area2 += a.x * b.y - b.x * a.y;
  }
  const double sign = area2 > 0 ? 1 : -1;
  for (std::size_t i = 0; i < poly.size(); ++i) {
    const RealPoint& a = poly[i];
    const RealPoint& b = poly[(i + 1) % poly.size()];
    const double cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    if (sign * cross < -length) return true;
  }
  return false;
}

// A whole-number pivot in the window, outside the polygon.
inline RealPoint RandomPivotOutside(std::mt19937_64& rng, const std::vector<RealPoint>& poly) {
  for (;;) {
    const RealPoint p{double(UniformInt(rng, 0, 799)), double(UniformInt(rng, 0, 599))};
    if (OutsideConvex(poly, p)) return p;
  }
}

}  // namespace surface_split::samples
