/*
 * Finds the vertices a cut can start from by testing a long segment through each against the
 * surface's other edges, then turns a chosen one to the front. RotateToVertex reads the list
 * FindCandidates filled, so the search comes first. Its exact comparison works because candidates
 * are unchanged copies of vertices.
 */
#include "surface_candidates.h"

#include <numbers>

#include "surface_geometry.h"

namespace surface_split {

void FindCandidates() {
  SurfaceSplitState& s = State;
  const int32_t n = s.surfaceCount;
  s.candidateCount = 0;
  for (int32_t i = 1; i <= n; ++i) {
    const int32_t next = i == n ? 1 : i + 1;
    const int32_t prev = i == 1 ? n : i - 1;
    int32_t hits = 0;
    int32_t j = next;
    // Starting at next and stopping at prev leaves out the two edges that end at vertex i: with n
    // = 4 and i = 1, edges 2-3 and 3-4 are tested.
    while (j != prev) {
      const int32_t k = j == n ? 1 : j + 1;
      const double theta = s.CutMode != 0 ? DirectionAngle(s.Pivot, s.Surface[i]) : s.CutAngle;
      const RealPoint q1 = PolarPoint(s.Surface[i], theta + std::numbers::pi, CutReach);
      const RealPoint q2 = PolarPoint(s.Surface[i], theta, CutReach);
      if (IntersectSegments(q1, q2, s.Surface[j], s.Surface[k]).hit) ++hits;
      j = k;
    }
    if (hits == 0) s.Candidates[++s.candidateCount] = s.Surface[i];
  }
}

void RotateToVertex(int32_t c) {
  SurfaceSplitState& s = State;
  if (c < 1 || c > s.candidateCount) return;
  const RealPoint wanted = s.Candidates[c];
  const int32_t n = s.surfaceCount;
  for (int32_t attempt = 1; attempt <= n; ++attempt) {
    if (s.Surface[1].x == wanted.x && s.Surface[1].y == wanted.y) return;
    const RealPoint first = s.Surface[1];
    for (int32_t k = 1; k < n; ++k) s.Surface[k] = s.Surface[k + 1];
    s.Surface[n] = first;
  }
}

}  // namespace surface_split
