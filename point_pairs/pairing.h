// The geometry of point_pairs: orientation, proper crossing of two segments, collinear triples,
// and the sweeps that exchange partners until no two segments cross. Nothing here draws.
#pragma once
#include <cstdint>

#include "point_pairs_state.h"

namespace point_pairs {

// (B.x - A.x) * P.y - (B.y - A.y) * P.x + A.x * B.y - B.x * A.y, in this order of terms: the
// cross product of B - A and P - A, zero when P lies on the line AB, of opposite signs on its
// two sides.
double Orientation(const RealPoint& P, const RealPoint& A, const RealPoint& B);

// True when the segments P1P2 and P3P4 cross properly: the ends of each lie strictly on
// opposite sides of the line of the other. Touching ends and collinear segments give false.
// The second segment's test is made only when the first one passes.
bool SegmentsCross(const RealPoint& P1, const RealPoint& P2, const RealPoint& P3, const RealPoint& P4);

// Looks for three points of AllPoints[1..n] on one line, over the positions i < j < k with i
// outermost and k innermost; the first such triple found is returned in P1, P2, P3 (list
// order) with true. Coincident points make every triple holding them collinear.
bool FindCollinearTriple(int32_t n, RealPoint& P1, RealPoint& P2, RealPoint& P3);

// Exchanges partners of crossing segments until a whole sweep over the pairs i < k finds no
// segment i crossing a later segment k. Segment i joins RedPoints[i] to CyanPoints[Partner[i]];
// Partner holds a permutation of 1..PairCount on entry and on exit. PairCount >= 1.
void UntanglePairs();

}  // namespace point_pairs
