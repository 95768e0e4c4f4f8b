#include "area_detach.h"

#include <cmath>
#include <limits>
#include <numbers>

#include "surface_geometry.h"

namespace surface_split {

namespace {

bool Append(PointTable& table, int32_t& count, RealPoint p) {
  if (count == kTableCapacity) return false;
  table[++count] = p;
  return true;
}

bool Same(RealPoint a, RealPoint b) { return a.x == b.x && a.y == b.y; }

// True when the latest split left PieceB empty or PieceA equal to the whole work piece: then the
// next work piece is no smaller than this one (or empty), and the search would go round forever.
bool SplitDidNotDivide(const SurfaceSplitState& s) {
  if (s.pieceBCount == 0) return true;
  if (s.pieceACount != s.workCount) return false;
  for (int32_t i = 1; i <= s.workCount; ++i)
    if (!Same(s.PieceA[i], s.WorkPiece[i])) return false;
  return true;
}

void CopyTable(const PointTable& from, int32_t fromCount, PointTable& to, int32_t& toCount) {
  for (int32_t i = 1; i <= fromCount; ++i) to[i] = from[i];
  toCount = fromCount;
}

}  // namespace

bool SplitPiece() {
  SurfaceSplitState& s = State;
  const RealPoint c = VertexCentroid(s.workCount, s.WorkPiece);
  RealPoint q1, q2;
  if (s.CutMode == 0) {
    q1 = PolarPoint(c, s.CutAngle + std::numbers::pi, CutReach);
    q2 = PolarPoint(c, s.CutAngle, CutReach);
  } else {
    q1 = s.Pivot;
    q2 = PolarPoint(s.Pivot, DirectionAngle(s.Pivot, c), CutReach);
  }
  s.pieceACount = 0;
  s.pieceBCount = 0;
  s.cutCount = 0;
  // Only a crossing found in this split may make a vertex skipped: a point left by an earlier
  // test could equal vertex 1 and drop it with its edge. No vertex equals NaN.
  s.LastCrossing = RealPoint{std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::quiet_NaN()};
  int side = 1;
  const int32_t n = s.workCount;
  for (int32_t i = 1; i <= n; ++i) {
    const RealPoint v = s.WorkPiece[i];
    const RealPoint w = s.WorkPiece[i == n ? 1 : i + 1];
    if (Same(v, s.LastCrossing)) continue;
    if (side == 1) {
      if (!Append(s.PieceA, s.pieceACount, v)) return false;
    } else {
      if (!Append(s.PieceB, s.pieceBCount, v)) return false;
    }
    if (IntersectSegments(q1, q2, v, w).hit) {
      side = side == 1 ? 2 : 1;
      const RealPoint x = s.LastCrossing;
      if (!Append(s.PieceA, s.pieceACount, x)) return false;
      if (!Append(s.PieceB, s.pieceBCount, x)) return false;
      if (!Append(s.CutPoints, s.cutCount, x)) return false;
    }
  }
  return true;
}

bool DetachArea(double target) {
  SurfaceSplitState& s = State;
  PointTable saved;
  int32_t savedCount = 0;
  CopyTable(s.CutPoints, s.cutCount, saved, savedCount);
  s.searchCuts = 0;
  // From a pivot inside the surface or on its outline no cut detaches a piece that grows from
  // vertex 1; whatever the search ended on would not be the area asked for.
  if (s.CutMode != 0 && !PointOutsidePolygon(s.Pivot, s.surfaceCount, s.Surface)) return false;

  CopyTable(s.Surface, s.surfaceCount, s.WorkPiece, s.workCount);
  bool done = false;
  while (!done) {
    if (s.searchCuts == kMaxCuts) break;
    ++s.searchCuts;
    if (!SplitPiece()) break;
    const double aA = PolygonArea(s.pieceACount, s.PieceA);
    if (std::fabs(target - aA) <= AreaTolerance) {
      done = true;
    } else if (SplitDidNotDivide(s)) {
      break;
    } else if (target > aA) {
      target = target - aA;
      CopyTable(s.PieceB, s.pieceBCount, s.WorkPiece, s.workCount);
    } else {
      CopyTable(s.PieceA, s.pieceACount, s.WorkPiece, s.workCount);
    }
  }
  if (!done) CopyTable(saved, savedCount, s.CutPoints, s.cutCount);
  return done;
}

void OrderCutPoints() {
  SurfaceSplitState& s = State;
  const bool byX = s.CutPoints[2].x != s.CutPoints[1].x;
  s.orderedCount = 0;
  while (s.cutCount > 0) {
    int32_t best = 1;
    for (int32_t i = 2; i <= s.cutCount; ++i) {
      const double key = byX ? s.CutPoints[i].x : s.CutPoints[i].y;
      const double bestKey = byX ? s.CutPoints[best].x : s.CutPoints[best].y;
      if (key < bestKey) best = i;
    }
    s.OrderedPoints[++s.orderedCount] = s.CutPoints[best];
    for (int32_t i = best; i < s.cutCount; ++i) s.CutPoints[i] = s.CutPoints[i + 1];
    --s.cutCount;
  }
  CopyTable(s.OrderedPoints, s.orderedCount, s.CutPoints, s.cutCount);
}

}  // namespace surface_split
