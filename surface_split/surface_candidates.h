// The vertices of the surface that a cut can start from, and the reordering that makes the
// chosen one vertex 1. Nothing here draws.
#pragma once
#include <cstdint>

#include "surface_split_state.h"

namespace surface_split {

// Empties State.Candidates and appends, in vertex order, every vertex i of State.Surface whose
// segment Q1Q2 = PolarPoint(vertex i, θ + π, CutReach) .. PolarPoint(vertex i, θ, CutReach) meets
// no edge of the surface that does not end at vertex i. θ is DirectionAngle(Pivot, vertex i)
// in point mode (CutMode not 0, as for the cuts), CutAngle in line mode. For a convex surface these are the two vertices
// where a line of the cut direction (line mode) or a tangent from an outside pivot (point mode)
// touches it; a pivot inside a convex surface gives none; a surface of one or two vertices tests
// no edge, so each of its vertices is a candidate. Every edge test overwrites LastCrossing.
void FindCandidates();

// Turns State.Surface one place towards the front (vertex k + 1 becomes vertex k, vertex 1 the
// last) until vertex 1 equals Candidates[c] exactly, making at most surfaceCount attempts; when
// no vertex equals it, the surface ends in its old order. A c outside 1..candidateCount leaves
// the surface as it is.
void RotateToVertex(int32_t c);

}  // namespace surface_split
