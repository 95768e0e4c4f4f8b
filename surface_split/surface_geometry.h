// The plane geometry of surface_split: direction angles, points at a distance, the crossing of
// two segments, and the area and vertex mean of a polygon. Nothing here draws; every value is
// computed in the order written in its routine, each step rounded to a double.
#pragma once
#include <cstdint>

#include "surface_split_state.h"

namespace surface_split {

// Direction of the vector from A to B in radians, measured from +x towards +y (clockwise on the
// screen), in [0, 2π): t = |atan(dy / dx)| for dx = B.x - A.x, dy = B.y - A.y both non-zero, then
// t, π - t, π + t or 2π - t by quadrant; the axes give 0, π/2, π, 3π/2. Equal points give 4π,
// which PolarPoint treats like 0.
double DirectionAngle(RealPoint A, RealPoint B);

// (P.x + distance * cos(angle), P.y + distance * sin(angle)).
RealPoint PolarPoint(RealPoint P, double angle, double distance);

struct SegmentCrossing {
  RealPoint point;  // the crossing of the two lines; (0, 0) when they are parallel
  bool hit;         // the closed segments meet
};

// Whether the closed segments P1P2 and P3P4 meet, and where their lines cross. With s1, s2 the
// sides of P1, P2 against the line P3P4 and s3, s4 the sides of P3, P4 against the line P1P2,
// the hit is s3 * s4 <= 0, s1 * s2 <= 0, s3 != s4 and s1 != s2: an end lying on the other
// segment and a shared end are hits, collinear and parallel segments never are. The point is the
// crossing of the lines (nx / d, ny / d), computed also when there is no hit; parallel lines
// (d == 0) give (0, 0) and no hit. Every call stores the point in State.LastCrossing.
SegmentCrossing IntersectSegments(RealPoint P1, RealPoint P2, RealPoint P3, RealPoint P4);

// |sum over i = 1..n of T[i].x * (T[i+1].y - T[i-1].y) / 2|, T[n+1] standing for T[1] and T[0]
// for T[n]; each term halved before it is added to the running sum. Either orientation gives
// the same area; n = 0 gives 0. T is only read.
double PolygonArea(int32_t n, const PointTable& T);

// The mean of the vertices T[1..n] (not the centre of area): (sum of T[i].x / n, sum of
// T[i].y / n), each term divided by n before it is added. n = 0 gives (0, 0).
RealPoint VertexCentroid(int32_t n, const PointTable& T);

// True when p lies on no edge of the polygon T[1..n] (the last edge closing back to T[1]) and
// the polygon does not wind round it (winding number 0): for a simple polygon, strictly outside.
// Exact for whole-number coordinates, as the mouse gives them. n = 0 gives true.
bool PointOutsidePolygon(RealPoint p, int32_t n, const PointTable& T);

}  // namespace surface_split
