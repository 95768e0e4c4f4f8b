/*
 * Checks the plane geometry against hand-worked values, then checks PointOutsidePolygon against a
 * second method on random convex polygons. Tables of cases cover the quadrants, touching and
 * parallel segments, both orientations and polygons of no, one or two vertices. Load turns a point
 * list into the 1-based table the polygon routines read. Comparisons are exact where the
 * arithmetic is, and allow for rounding where sines, cosines or divisions come in. Only the
 * segment test uses the global State, to see the stored crossing.
 */
#include "surface_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "convex_samples.h"

namespace surface_split {
namespace {

constexpr double kPi = std::numbers::pi;

// Vertex 1 comes from element 0. The count is not stored in the table, so callers pass it
// separately.
PointTable Load(const std::vector<RealPoint>& points) {
  PointTable t;
  for (std::size_t i = 0; i < points.size(); ++i) t[i + 1] = points[i];
  return t;
}

TEST(DirectionAngle, EveryDirectionAndEqualPoints) {
  struct Case { RealPoint a, b; double want; };
  // The 3-4-5 directions below share this angle, so they differ only in the quadrant rule. A
  // mistake such as swapping π - t and π + t would show here.
  const double t = std::atan(4.0 / 3.0);
  const Case cases[] = {
      {{0, 0}, {1, 1}, kPi / 4},        {{0, 0}, {-1, 1}, 3 * kPi / 4},
      {{0, 0}, {-1, -1}, 5 * kPi / 4},  {{0, 0}, {1, -1}, 7 * kPi / 4},
      {{0, 0}, {0, 5}, kPi / 2},        {{0, 0}, {0, -5}, 3 * kPi / 2},
      {{0, 0}, {7, 0}, 0},              {{0, 0}, {-3, 0}, kPi},
      {{3, 3}, {3, 3}, 4 * kPi},
      // Not on a diagonal: the quadrant decides how |atan(dy / dx)| is used.
      {{10, 10}, {13, 14}, t},          {{10, 10}, {7, 14}, kPi - t},
      {{10, 10}, {7, 6}, kPi + t},      {{10, 10}, {13, 6}, 2 * kPi - t},
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(DirectionAngle(c.a, c.b), c.want) << c.b.x - c.a.x << "," << c.b.y - c.a.y;
}

TEST(PolarPoint, StepsAlongTheAngleFromPlusXTowardsPlusY) {
  struct Case { RealPoint p; double angle, distance; RealPoint want; };
  const Case cases[] = {
      {{10, 20}, 0, 5, {15, 20}},
      {{10, 20}, kPi / 2, 5, {10, 25}},
      {{10, 20}, kPi, 1000, {-990, 20}},
      {{10, 20}, 4 * kPi, 7, {17, 20}},  // the angle of equal points acts like 0
      {{0, 0}, kPi / 4, std::sqrt(2.0), {1, 1}},
  };
  for (const Case& c : cases) {
    const RealPoint q = PolarPoint(c.p, c.angle, c.distance);
    // The tolerance is needed because π is rounded: sin(kPi) is about 1.2e-16, which a distance of
    // 1000 turns into about 1.2e-13.
    EXPECT_NEAR(q.x, c.want.x, 1e-12) << c.angle;
    EXPECT_NEAR(q.y, c.want.y, 1e-12) << c.angle;
  }
}

TEST(IntersectSegments, HitsCrossingPointsAndLastCrossing) {
  struct Case { const char* what; RealPoint p1, p2, p3, p4; bool hit; RealPoint point; };
  const Case cases[] = {
      {"proper crossing", {0, 0}, {4, 4}, {0, 4}, {4, 0}, true, {2, 2}},
      {"an end on the other segment", {0, 0}, {4, 0}, {2, 0}, {2, 5}, true, {2, 0}},
      {"the other way round", {2, 0}, {2, 5}, {0, 0}, {4, 0}, true, {2, 0}},
      {"shared end", {0, 0}, {4, 0}, {4, 0}, {6, 3}, true, {4, 0}},
      {"lines cross beyond the second segment", {0, 0}, {4, 0}, {5, 1}, {6, 3}, false, {4.5, 0}},
      {"lines cross beyond the first segment", {0, 0}, {1, 1}, {0, 4}, {4, 0}, false, {2, 2}},
      {"collinear", {0, 0}, {4, 0}, {1, 0}, {3, 0}, false, {0, 0}},
      {"parallel", {0, 0}, {4, 0}, {0, 1}, {4, 1}, false, {0, 0}},
  };
  for (const Case& c : cases) {
    State = SurfaceSplitState{};
    // A marker that matches no expected point shows that every call stores its result, including
    // the (0, 0) of parallel lines.
    State.LastCrossing = RealPoint{-7, -7};
    const SegmentCrossing r = IntersectSegments(c.p1, c.p2, c.p3, c.p4);
    EXPECT_EQ(r.hit, c.hit) << c.what;
    // Exact comparison holds because the inputs are small whole numbers and the quotients, such as
    // -36 / -8 = 4.5, have exact binary forms.
    EXPECT_EQ(r.point.x, c.point.x) << c.what;
    EXPECT_EQ(r.point.y, c.point.y) << c.what;
    EXPECT_EQ(State.LastCrossing.x, c.point.x) << c.what;
    EXPECT_EQ(State.LastCrossing.y, c.point.y) << c.what;
  }
}

TEST(PolygonArea, SquareTriangleAndDegenerateTables) {
  struct Case { const char* what; std::vector<RealPoint> points; double area; RealPoint centroid; };
  // With one or two vertices the next and previous vertex are the same, so every term of the area
  // is zero. The shape that is not convex has terms 0, 200, 50, 0 and 0, giving 250, and its
  // vertex mean is (50 / 5, 45 / 5).
  const Case cases[] = {
      {"square, one way", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 100, {5, 5}},
      {"square, the other way", {{0, 10}, {10, 10}, {10, 0}, {0, 0}}, 100, {5, 5}},
      {"triangle", {{300, 400}, {600, 150}, {700, 450}}, 57500, {1600.0 / 3, 1000.0 / 3}},
      {"not convex", {{0, 0}, {20, 0}, {20, 20}, {10, 5}, {0, 20}}, 250, {10, 9}},
      {"empty", {}, 0, {0, 0}},
      {"one vertex", {{3, 4}}, 0, {3, 4}},
      {"two vertices", {{3, 4}, {9, 8}}, 0, {6, 6}},
  };
  for (const Case& c : cases) {
    const PointTable t = Load(c.points);
    const int32_t n = int32_t(c.points.size());
    EXPECT_DOUBLE_EQ(PolygonArea(n, t), c.area) << c.what;
    const RealPoint m = VertexCentroid(n, t);
    EXPECT_DOUBLE_EQ(m.x, c.centroid.x) << c.what;
    EXPECT_DOUBLE_EQ(m.y, c.centroid.y) << c.what;
  }
}

TEST(VertexCentroid, DividesEachTermBeforeAdding) {
  // 1/3 + 1/3 + 3/3 rounds to 1.6666666666666665; (1 + 1 + 3) / 3 to 1.6666666666666667.
  const PointTable t = Load({{1, 3}, {1, 1}, {3, 1}});
  const RealPoint m = VertexCentroid(3, t);
  // EXPECT_DOUBLE_EQ would not do here: it accepts values up to four representable steps apart,
  // and the two results being told apart are neighbours.
  EXPECT_EQ(m.x, 1.6666666666666665);
  EXPECT_EQ(m.y, 1.6666666666666665);
}

TEST(PolygonArea, ReadsOnlyTheCountedVertices) {
  // The fifth vertex is a trap: counting it would give an area of 2400 instead of 100. With a
  // count of 3 the outline closes from (10, 10) back to (0, 0), which halves the square.
  PointTable t = Load({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {500, 500}});
  EXPECT_EQ(PolygonArea(4, t), 100);
  EXPECT_EQ(PolygonArea(3, t), 50);
}

TEST(PointOutsidePolygon, OnTheOutlineOrInsideIsNotOutside) {
  struct Case {
    const char* what;
    std::vector<RealPoint> polygon;
    RealPoint p;
    bool outside;
  };
  const std::vector<RealPoint> square = {{300, 100}, {500, 100}, {500, 300}, {300, 300}};
  // An L whose notch, (450, 250), lies outside it although the vertices surround it.
  const std::vector<RealPoint> ell = {{300, 100}, {400, 100}, {400, 200}, {500, 200}, {500, 300}, {300, 300}};
  // A bow tie crossing itself at (400, 200).
  const std::vector<RealPoint> bowTie = {{300, 100}, {500, 300}, {500, 100}, {300, 300}};
  // The bow tie's lobes wind in opposite ways, +1 on the left and -1 on the right, so inside has
  // to mean any winding but 0. Above the crossing, at (400, 150), the edge from (500, 300) to
  // (500, 100) counts -1 and the edge from (500, 100) to (300, 300) counts +1, which cancel to
  // outside.
  const Case cases[] = {
      {"square, inside", square, {420, 170}, false},
      {"square, on a vertex", square, {500, 300}, false},
      {"square, on an edge", square, {400, 100}, false},
      {"square, on the closing edge", square, {300, 200}, false},
      {"square, a pixel above", square, {400, 99}, true},
      {"square, on the line of an edge beyond its end", square, {600, 100}, true},
      {"square, level with a vertex", square, {200, 300}, true},
      {"ell, in the notch", ell, {450, 150}, true},
      {"ell, in the foot", ell, {450, 250}, false},
      {"bow tie, in a lobe", bowTie, {320, 200}, false},
      {"bow tie, at the crossing", bowTie, {400, 200}, false},
      {"bow tie, above the crossing", bowTie, {400, 150}, true},
      {"one vertex, on it", {{40, 50}}, {40, 50}, false},
      {"one vertex, beside it", {{40, 50}}, {41, 50}, true},
      {"two vertices, between them", {{40, 50}, {60, 50}}, {50, 50}, false},
      {"no vertex", {}, {0, 0}, true},
  };
  for (const Case& c : cases) {
    const PointTable t = Load(c.polygon);
    EXPECT_EQ(PointOutsidePolygon(c.p, int32_t(c.polygon.size()), t), c.outside) << c.what;
  }
}

TEST(PointOutsidePolygon, AgreesWithTheSidesOfRandomConvexPolygons) {
  // For a strictly convex polygon a point is outside exactly when it lies strictly beyond the
  // line of some edge; points are drawn around the polygon, with its vertices and edge midpoints.
  std::mt19937_64 rng(19);
  // The generator starts from a fixed seed, so the round number printed on a failure leads back to
  // the same polygon.
  for (int round = 0; round < 300; ++round) {
    const std::vector<RealPoint> poly = samples::RandomConvexPolygon(rng, 12);
    const PointTable t = Load(poly);
    double area2 = 0, minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
    std::vector<RealPoint> probes;
    for (std::size_t i = 0; i < poly.size(); ++i) {
      const RealPoint& a = poly[i];
      const RealPoint& b = poly[(i + 1) % poly.size()];
      // Adds up to twice the signed area. Its sign gives the orientation, which is needed because
      // the sampler reverses about half of its polygons.
      area2 += a.x * b.y - b.x * a.y;
      minX = std::fmin(minX, a.x), maxX = std::fmax(maxX, a.x), minY = std::fmin(minY, a.y), maxY = std::fmax(maxY, a.y);
      probes.push_back(a);
      // Rounding down keeps the probe on whole numbers, where the side tests are exact. A midpoint
      // that ends in a half may then fall just off the edge, on either side, which makes it a
      // close test.
      probes.push_back(RealPoint{std::floor((a.x + b.x) / 2), std::floor((a.y + b.y) / 2)});
    }
    // Five pixels of room around the bounding box give points outside as well as inside.
    for (int k = 0; k < 40; ++k)
      probes.push_back(RealPoint{double(samples::UniformInt(rng, int64_t(minX) - 5, int64_t(maxX) + 5)),
                                 double(samples::UniformInt(rng, int64_t(minY) - 5, int64_t(maxY) + 5))});
    for (const RealPoint& p : probes) {
      bool beyond = false;
      for (std::size_t i = 0; i < poly.size(); ++i) {
        const RealPoint& a = poly[i];
        const RealPoint& b = poly[(i + 1) % poly.size()];
        const double cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        // A zero cross product does not count as beyond. A point on the line of an edge but past
        // its end is still caught, since in a strictly convex polygon it lies beyond a
        // neighbouring edge.
        beyond = beyond || (area2 > 0 ? cross < 0 : cross > 0);
      }
      // Stops at the first disagreement, so one wrong rule does not print thousands of failures.
      ASSERT_EQ(PointOutsidePolygon(p, int32_t(poly.size()), t), beyond) << round << ": " << p.x << "," << p.y;
    }
  }
}

}  // namespace
}  // namespace surface_split
