// Detaching an area from the surface: the bisection by successive cuts through the vertex mean
// of the remaining piece, and the ordering of the final cut's crossings along the cut. Nothing
// here draws.
#pragma once
#include <cstdint>

#include "surface_split_state.h"

namespace surface_split {

// The most cuts one DetachArea makes before it gives up.
inline constexpr int32_t kMaxCuts = 200;

// Cuts State.WorkPiece once. The cut passes through C = VertexCentroid(WorkPiece): in line mode
// (CutMode 0) the segment PolarPoint(C, CutAngle + π, CutReach) .. PolarPoint(C, CutAngle,
// CutReach); in point mode (any other CutMode) the segment from Pivot to PolarPoint(Pivot,
// DirectionAngle(Pivot, C), CutReach). Walking the vertices in order from side 1: a vertex equal
// to LastCrossing, the crossing of the previous edge's test in this split (LastCrossing starts
// each split as NaN, so vertex 1 is never skipped), is skipped with the edge that starts at it;
// any other goes to
// PieceA on side 1, to PieceB on side 2; then its edge is tested against the cut, and on a hit
// the side changes and the crossing goes to PieceA, PieceB and CutPoints, in that order. So a
// crossing exactly at a vertex counts once. Returns false, leaving the tables part-filled, when
// one of them would pass kTableCapacity points.
bool SplitPiece();

// Finds the cut that detaches `target` square pixels from the side of vertex 1 of State.Surface
// and leaves its crossings in CutPoints (in the order found): WorkPiece starts as the surface;
// each SplitPiece gives aA = PolygonArea(PieceA); |target - aA| <= AreaTolerance ends the search;
// otherwise target > aA takes PieceA's area off the target and goes on with PieceB, and target
// < aA goes on with PieceA. Returns true when the search ends so.
// It gives up and returns false, with CutPoints and cutCount as they were on entry: at once, with
// no cut, in point mode (CutMode not 0) when Pivot lies inside the surface or on its outline;
// when a cut does not divide the work piece (PieceB empty, or PieceA the whole work piece point
// for point); when a table would pass kTableCapacity points; or after kMaxCuts cuts. State.searchCuts is the
// number of cuts made either way. LastCrossing is left as the latest test left it.
bool DetachArea(double target);

// Reorders CutPoints[1..cutCount] along the cut, ascending by x, or by y when points 1 and 2 have
// the same x (a vertical cut); among equal keys the earlier point comes first. The ordered points
// pass through OrderedPoints and are copied back with their count.
void OrderCutPoints();

}  // namespace surface_split
