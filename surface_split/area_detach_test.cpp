#include "area_detach.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "convex_samples.h"
#include "surface_candidates.h"
#include "surface_geometry.h"

namespace surface_split {
namespace {

constexpr double kPi = std::numbers::pi;

void LoadSurface(const std::vector<RealPoint>& points) {
  State.surfaceCount = int32_t(points.size());
  for (std::size_t i = 0; i < points.size(); ++i) State.Surface[i + 1] = points[i];
}

void LoadWorkPiece(const std::vector<RealPoint>& points) {
  State.workCount = int32_t(points.size());
  for (std::size_t i = 0; i < points.size(); ++i) State.WorkPiece[i + 1] = points[i];
}

std::vector<RealPoint> Points(const PointTable& t, int32_t n) {
  return std::vector<RealPoint>(t.items.begin(), t.items.begin() + n);
}

// Twice the signed area by the shoelace formula, for the tests' own checks.
double ShoelaceArea(const std::vector<RealPoint>& p) {
  double s = 0;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const RealPoint& a = p[i];
    const RealPoint& b = p[(i + 1) % p.size()];
    s += a.x * b.y - b.x * a.y;
  }
  return std::fabs(s) / 2;
}

// The square after RotateToVertex(1) at π/4, and the triangle of the point-mode example.
const std::vector<RealPoint> kSquare = {{500, 100}, {500, 300}, {300, 300}, {300, 100}};
const std::vector<RealPoint> kTriangle = {{300, 400}, {600, 150}, {700, 450}};

TEST(DetachArea, KnownCutsOfTheSquareAndTheTriangle) {
  struct Case {
    const char* what;
    std::vector<RealPoint> surface;
    int32_t mode;
    double angle;
    RealPoint pivot;
    double target;
    RealPoint a, b;    // ordered cut points, to 2 decimals
    int32_t maxCuts;   // at most this many cuts
  };
  const Case cases[] = {
      {"half the square: the diagonal, at once", kSquare, 0, kPi / 4, {0, 0}, 20000, {300, 100}, {500, 300}, 1},
      {"a corner of 1000", kSquare, 0, kPi / 4, {0, 0}, 1000, {455.28, 100}, {500, 144.72}, 30},
      {"all but 1", kSquare, 0, kPi / 4, {0, 0}, 39999, {300, 298.59}, {301.41, 300}, 30},
      {"triangle from the pivot", kTriangle, 1, 0, {260, 100}, 10000, {409.17, 309.02}, {491.16, 423.89}, 30},
  };
  for (const Case& c : cases) {
    State = SurfaceSplitState{};
    LoadSurface(c.surface);
    State.CutMode = c.mode;
    State.CutAngle = c.angle;
    State.Pivot = c.pivot;
    ASSERT_TRUE(DetachArea(c.target)) << c.what;
    EXPECT_GE(State.searchCuts, 1) << c.what;
    EXPECT_LE(State.searchCuts, c.maxCuts) << c.what;
    OrderCutPoints();
    ASSERT_EQ(State.cutCount, 2) << c.what;
    EXPECT_NEAR(State.CutPoints[1].x, c.a.x, 0.005) << c.what;
    EXPECT_NEAR(State.CutPoints[1].y, c.a.y, 0.005) << c.what;
    EXPECT_NEAR(State.CutPoints[2].x, c.b.x, 0.005) << c.what;
    EXPECT_NEAR(State.CutPoints[2].y, c.b.y, 0.005) << c.what;
  }
}

TEST(DetachArea, TheCornerOf1000IsATriangleOf1000) {
  State = SurfaceSplitState{};
  LoadSurface(kSquare);
  State.CutAngle = kPi / 4;
  ASSERT_TRUE(DetachArea(1000));
  ASSERT_EQ(State.cutCount, 2);
  const double area = ShoelaceArea({{500, 100}, State.CutPoints[1], State.CutPoints[2]});
  EXPECT_NEAR(area, 1000, 0.1);
}

TEST(DetachArea, TargetZeroGivesATinyCutAtVertexOne) {
  State = SurfaceSplitState{};
  LoadSurface(kSquare);
  State.CutAngle = kPi / 4;
  ASSERT_TRUE(DetachArea(0));
  EXPECT_LE(PolygonArea(State.pieceACount, State.PieceA), AreaTolerance);
  OrderCutPoints();
  ASSERT_EQ(State.cutCount, 2);
  for (int32_t i = 1; i <= 2; ++i) {
    EXPECT_NEAR(State.CutPoints[i].x, 500, 0.5);
    EXPECT_NEAR(State.CutPoints[i].y, 100, 0.5);
  }
}

TEST(DetachArea, TheWholeAreaStillFindsACutAtTheFarCorner) {
  State = SurfaceSplitState{};
  LoadSurface(kSquare);
  State.CutAngle = kPi / 4;
  ASSERT_TRUE(DetachArea(40000));
  OrderCutPoints();
  ASSERT_EQ(State.cutCount, 2);
  for (int32_t i = 1; i <= 2; ++i) {
    EXPECT_NEAR(State.CutPoints[i].x, 300, 0.5);
    EXPECT_NEAR(State.CutPoints[i].y, 300, 0.5);
  }
}

// A diamond around (10, 10) cut from a pivot straight to its left: the cut runs exactly along
// y = 10 through the vertices (20, 10) and (0, 10).
const std::vector<RealPoint> kDiamond = {{10, 0}, {20, 10}, {10, 20}, {0, 10}};

TEST(SplitPiece, ACrossingExactlyAtAVertexCountsOnceWhateverAnEarlierTestLeft) {
  // Whatever crossing an earlier test left behind, vertex 1 among them, the split starts afresh.
  const RealPoint leftBefore[] = {{-1, -1}, {10, 0}};
  for (const RealPoint& before : leftBefore) {
    State = SurfaceSplitState{};
    State.CutMode = 1;
    State.Pivot = RealPoint{-100, 10};
    State.LastCrossing = before;
    LoadWorkPiece(kDiamond);
    ASSERT_TRUE(SplitPiece());
    const std::vector<RealPoint> a = Points(State.PieceA, State.pieceACount);
    const std::vector<RealPoint> b = Points(State.PieceB, State.pieceBCount);
    const std::vector<RealPoint> cut = Points(State.CutPoints, State.cutCount);
    ASSERT_EQ(a.size(), 3u) << before.x;
    ASSERT_EQ(b.size(), 3u) << before.x;
    ASSERT_EQ(cut.size(), 2u) << before.x;
    const RealPoint wantA[] = {{10, 0}, {20, 10}, {0, 10}};
    const RealPoint wantB[] = {{20, 10}, {10, 20}, {0, 10}};
    const RealPoint wantCut[] = {{20, 10}, {0, 10}};
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(a[i].x, wantA[i].x) << i;
      EXPECT_EQ(a[i].y, wantA[i].y) << i;
      EXPECT_EQ(b[i].x, wantB[i].x) << i;
      EXPECT_EQ(b[i].y, wantB[i].y) << i;
    }
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(cut[i].x, wantCut[i].x) << i;
      EXPECT_EQ(cut[i].y, wantCut[i].y) << i;
    }
  }
}

TEST(DetachArea, ACutThroughTwoVerticesYieldsTwoCutPoints) {
  State = SurfaceSplitState{};
  State.CutMode = 1;
  State.Pivot = RealPoint{-100, 10};
  State.LastCrossing = RealPoint{-1, -1};
  LoadSurface(kDiamond);
  ASSERT_TRUE(DetachArea(100));
  EXPECT_EQ(State.searchCuts, 1);
  OrderCutPoints();
  ASSERT_EQ(State.cutCount, 2);
  EXPECT_EQ(State.CutPoints[1].x, 0);
  EXPECT_EQ(State.CutPoints[2].x, 20);
}

TEST(OrderCutPoints, AlongXOrAlongYForAVerticalCutFirstOfEqualKeysFirst) {
  struct Case { const char* what; std::vector<RealPoint> in, want; };
  const Case cases[] = {
      {"by x", {{5, 1}, {2, 9}, {7, 3}, {1, 0}}, {{1, 0}, {2, 9}, {5, 1}, {7, 3}}},
      {"vertical: by y", {{4, 8}, {4, 2}, {4, 5}, {4, 1}}, {{4, 1}, {4, 2}, {4, 5}, {4, 8}}},
      {"equal keys keep their order", {{3, 1}, {2, 7}, {2, 5}, {1, 0}}, {{1, 0}, {2, 7}, {2, 5}, {3, 1}}},
      {"points 1 and 2 share x: by y although the rest differ", {{4, 8}, {4, 2}, {1, 5}}, {{4, 2}, {1, 5}, {4, 8}}},
      {"one point", {{9, 9}}, {{9, 9}}},
      {"none", {}, {}},
  };
  for (const Case& c : cases) {
    State = SurfaceSplitState{};
    State.cutCount = int32_t(c.in.size());
    for (std::size_t i = 0; i < c.in.size(); ++i) State.CutPoints[i + 1] = c.in[i];
    OrderCutPoints();
    ASSERT_EQ(State.cutCount, int32_t(c.want.size())) << c.what;
    ASSERT_EQ(State.orderedCount, int32_t(c.want.size())) << c.what;
    for (std::size_t i = 0; i < c.want.size(); ++i) {
      EXPECT_EQ(State.CutPoints[i + 1].x, c.want[i].x) << c.what << " " << i;
      EXPECT_EQ(State.CutPoints[i + 1].y, c.want[i].y) << c.what << " " << i;
    }
  }
}

// ---- the search gives up instead of cutting forever ----

// An L of arms 10 wide: its vertex mean (36.7, 36.7) lies outside it, in the corner between the arms.
const std::vector<RealPoint> kEll = {{0, 0}, {100, 0}, {100, 10}, {10, 10}, {10, 100}, {0, 100}};

// 200 vertices: a zigzag of 198 teeth closed by a top edge, crossed by a level cut at every tooth.
std::vector<RealPoint> Comb() {
  std::vector<RealPoint> p;
  for (int k = 1; k <= 198; ++k) p.push_back(RealPoint{100.0 + 3 * k, k % 2 ? 300.0 : 400.0});
  p.push_back(RealPoint{100.0 + 3 * 199, 200});
  p.push_back(RealPoint{100, 200});
  return p;
}

TEST(DetachArea, GivesUpWhenCutsCannotEndAndKeepsThePreviousCut) {
  struct Case {
    const char* what;
    std::vector<RealPoint> surface;
    int32_t mode;
    double angle;
    RealPoint pivot;
    double target;
    int32_t cuts;  // cuts made before giving up; 0: any number up to kMaxCuts; -1: none
  };
  const Case cases[] = {
      // The ray from a pivot between the arms through the vertex mean meets nothing: PieceB
      // stays empty.
      {"cut misses the piece", kEll, 1, 0, {20, 20}, 500, 1},
      // The first level cut crosses 198 edges: the pieces would need more than 200 points.
      {"tables would overflow", Comb(), 0, 0.001, {0, 0}, 5000, 1},
      // A negative amount can never be reached: the pieces shrink towards vertex 1 until a cut
      // no longer divides them or the cuts run out.
      {"negative target", kSquare, 0, kPi / 4, {0, 0}, -5, 0},
      // A pivot inside the surface or on its outline: no cut is tried (cuts that leave the
      // piece once would cycle without end, or end with a wrong area).
      {"pivot inside", kSquare, 1, 0, {420, 170}, 30000, -1},
      {"pivot on a vertex", kSquare, 1, 0, {500, 300}, 1000, -1},
      {"pivot on an edge", kSquare, 1, 0, {400, 100}, 1000, -1},
      {"pivot on an edge, any point mode", kSquare, -3, 0, {300, 200}, 1000, -1},
  };
  for (const Case& c : cases) {
    State = SurfaceSplitState{};
    LoadSurface(c.surface);
    State.CutMode = c.mode;
    State.CutAngle = c.angle;
    State.Pivot = c.pivot;
    State.cutCount = 2;
    State.CutPoints[1] = RealPoint{1, 2};
    State.CutPoints[2] = RealPoint{3, 4};
    EXPECT_FALSE(DetachArea(c.target)) << c.what;
    if (c.cuts != 0) {
      EXPECT_EQ(State.searchCuts, c.cuts < 0 ? 0 : c.cuts) << c.what;
    }
    EXPECT_LE(State.searchCuts, kMaxCuts) << c.what;
    ASSERT_EQ(State.cutCount, 2) << c.what;
    EXPECT_EQ(State.CutPoints[1].x, 1) << c.what;
    EXPECT_EQ(State.CutPoints[2].y, 4) << c.what;
  }
}

// ---- random convex surfaces against a plain clip ----

// The part of the polygon on the side of the line through `on` with direction `dir` where
// `keep` lies (Sutherland-Hodgman against one half-plane).
std::vector<RealPoint> ClipToSide(const std::vector<RealPoint>& poly, RealPoint on, RealPoint dir, RealPoint keep) {
  auto side = [&](const RealPoint& p) { return dir.x * (p.y - on.y) - dir.y * (p.x - on.x); };
  const double keepSide = side(keep);
  std::vector<RealPoint> out;
  for (std::size_t i = 0; i < poly.size(); ++i) {
    const RealPoint& p = poly[i];
    const RealPoint& q = poly[(i + 1) % poly.size()];
    const double sp = side(p) * keepSide, sq = side(q) * keepSide;
    if (sp >= 0) out.push_back(p);
    if ((sp > 0 && sq < 0) || (sp < 0 && sq > 0)) {
      const double t = sp / (sp - sq);
      out.push_back(RealPoint{p.x + t * (q.x - p.x), p.y + t * (q.y - p.y)});
    }
  }
  return out;
}

double DistanceToSegment(RealPoint p, RealPoint a, RealPoint b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  double t = ((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy);
  t = std::fmax(0, std::fmin(1, t));
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

TEST(DetachArea, RandomConvexSurfacesLoseTheAskedAreaAtTheFinalCut) {
  std::mt19937_64 rng(20240611);
  int checked = 0, maxCuts = 0;
  for (int sample = 0; sample < 600; ++sample) {
    const std::vector<RealPoint> poly = samples::RandomConvexPolygon(rng, 50);
    State = SurfaceSplitState{};
    LoadSurface(poly);
    State.CutMode = sample % 2;
    State.CutAngle = samples::Uniform(rng) * 2 * kPi;
    if (State.CutMode == 1) State.Pivot = samples::RandomPivotOutside(rng, poly);
    FindCandidates();
    ASSERT_GE(State.candidateCount, 1) << sample;
    RotateToVertex(int32_t(1 + rng() % uint64_t(State.candidateCount)));
    const std::vector<RealPoint> surface = Points(State.Surface, State.surfaceCount);
    const double total = PolygonArea(State.surfaceCount, State.Surface);
    const double target = sample % 50 == 7 ? total : samples::Uniform(rng) * total;

    ASSERT_TRUE(DetachArea(target)) << sample;
    maxCuts = std::max(maxCuts, State.searchCuts);
    OrderCutPoints();
    ASSERT_EQ(State.cutCount, 2) << sample;
    const RealPoint a = State.CutPoints[1], b = State.CutPoints[2];

    // The line of the final cut: parallel to the drawn direction, or through the pivot.
    const RealPoint on = State.CutMode == 0 ? a : State.Pivot;
    const RealPoint dir = State.CutMode == 0 ? RealPoint{std::cos(State.CutAngle), std::sin(State.CutAngle)}
                                             : RealPoint{a.x - State.Pivot.x, a.y - State.Pivot.y};
    const double norm = std::hypot(dir.x, dir.y);
    EXPECT_NEAR((dir.x * (b.y - on.y) - dir.y * (b.x - on.x)) / norm, 0, 1e-6) << sample;
    const std::vector<RealPoint> piece = ClipToSide(surface, on, dir, surface[0]);
    EXPECT_NEAR(ShoelaceArea(piece), target, AreaTolerance + 1e-6) << sample << " of " << total;

    for (const RealPoint& p : {a, b}) {
      double nearest = 1e9;
      for (std::size_t i = 0; i < surface.size(); ++i)
        nearest = std::fmin(nearest, DistanceToSegment(p, surface[i], surface[(i + 1) % surface.size()]));
      EXPECT_LT(nearest, 1e-4) << sample;
    }
    ++checked;
  }
  EXPECT_EQ(checked, 600);
  EXPECT_LE(maxCuts, 60);
}

}  // namespace
}  // namespace surface_split
