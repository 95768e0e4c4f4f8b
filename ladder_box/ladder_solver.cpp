// SolveLadder: whether the ladder can reach the corner at all, the scan over all directions, and
// the steep-side scan that replaces it when the first one misses the corner, settles on the
// shallow placing, or passes the corner less closely.
#include "ladder_solver.h"

#include <cmath>

#include "scan/ladder_scan.h"

namespace ladder_box {

LadderSolution MakeLadderSolution(double a, double b, double h, double w) {
  LadderSolution s;
  s.h = h;
  s.w = w;
  s.O = {0.0, 0.0};
  s.A = {a, 0.0};
  s.F = {w, 0.0};
  s.B = {0.0, b};
  s.T = {0.0, h};
  s.C = {a, b};
  s.err = ((s.C.y - s.T.y) * s.F.x + (s.T.y - s.F.y) * s.C.x + (s.F.y - s.C.y) * s.T.x) / 2.0;
  s.impossible = std::fabs(s.err) > 2.0;
  return s;
}

bool LadderIsImpossible(const LadderSolution& s) { return s.impossible; }

bool LadderReaches(double a, double b, double c) {
  const double rootA = std::cbrt(a);
  const double rootB = std::cbrt(b);
  const double sum = rootA * rootA + rootB * rootB;  // a^(2/3) + b^(2/3)
  const double shortest = sum * std::sqrt(sum);
  return c >= shortest * (1.0 - kReachSlack);
}

LadderSolution SolveLadder(double a, double b, double c) {
  // The whole grid; the larger leg becomes the height, equal legs stay as found.
  const LadderScanBest first = ScanLadderGrid(a, b, c);
  double h = first.X1;
  double w = first.Y1;
  if (first.Y1 > first.X1) {
    h = first.Y1;
    w = first.X1;
  }
  LadderSolution plain = MakeLadderSolution(a, b, h, w);

  // Too short to pass over the box: the first scan's answer, with the error line even when its
  // ladder passes near the corner (near the boundary and for small boxes it does).
  if (!LadderReaches(a, b, c)) {
    plain.impossible = true;
    return plain;
  }

  // The steep side alone, by the residual of the direction; the legs as found.
  const LadderScanBest steep = ScanLadderSteepSide(a, b, c);
  const LadderSolution high = MakeLadderSolution(a, b, steep.X1, steep.Y1);

  // The first scan stands when it passes the corner on the steep side and the steep scan's
  // ladder does not pass it strictly closer: a coarse direction near the grid's origin can win
  // the first scan with |err| <= 2 and still miss the height by a percent.
  const bool plainHolds = !LadderIsImpossible(plain) && OnSteepSide(first.i, first.j, SteepSlope(a, b));
  if (plainHolds && !(std::fabs(high.err) < std::fabs(plain.err))) return plain;
  if (!LadderIsImpossible(high)) return high;
  return plain;
}

}  // namespace ladder_box
