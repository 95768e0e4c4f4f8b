/*
 * Decides crossings by the signs of Orientation and exchanges partners on that basis. The searches
 * work on State's lists, numbered from 1, and only Partner is ever changed.
 */
#include "pairing.h"

#include <utility>

namespace point_pairs {

double Orientation(const RealPoint& P, const RealPoint& A, const RealPoint& B) {
  return (B.x - A.x) * P.y - (B.y - A.y) * P.x + A.x * B.y - B.x * A.y;
}

bool SegmentsCross(const RealPoint& P1, const RealPoint& P2, const RealPoint& P3, const RealPoint& P4) {
  const double d1 = Orientation(P3, P1, P2);
  const double d2 = Orientation(P4, P1, P2);
  if (!(d1 * d2 < 0)) return false;
  const double d3 = Orientation(P1, P3, P4);
  const double d4 = Orientation(P2, P3, P4);
  return d3 * d4 < 0;
}

bool FindCollinearTriple(int32_t n, RealPoint& P1, RealPoint& P2, RealPoint& P3) {
  const auto& all = State.AllPoints;
  for (int32_t i = 1; i <= n - 2; ++i)
    for (int32_t j = i + 1; j <= n - 1; ++j)
      for (int32_t k = j + 1; k <= n; ++k) {
        const RealPoint& a = all[i];
        const RealPoint& b = all[j];
        const RealPoint& c = all[k];
        if ((b.x - a.x) * (c.y - a.y) == (c.x - a.x) * (b.y - a.y)) {
          P1 = a;
          P2 = b;
          P3 = c;
          return true;
        }
      }
  return false;
}

void UntanglePairs() {
  auto& red = State.RedPoints;
  auto& cyan = State.CyanPoints;
  auto& partner = State.Partner;
  const int32_t count = State.PairCount;
  bool clean;
  do {
    clean = true;
    int32_t i = 1;
    while (i != count) {
      int32_t k = i;
      bool crossed = false;
      while (k != count && !crossed) {
        ++k;
        crossed = SegmentsCross(red[i], cyan[partner[i]], red[k], cyan[partner[k]]);
        if (crossed) {
          // In exact arithmetic, uncrossing two segments shortens the total length, so no pairing
          // can return and the sweeps must end.
          std::swap(partner[i], partner[k]);
          clean = false;
        }
      }
      // After an exchange i stays, and its new segment is tested again from i + 1 on.
      if (!crossed) ++i;
    }
  } while (!clean);
}

}  // namespace point_pairs
