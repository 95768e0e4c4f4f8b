// SolveLadder: the known cases, the impossibility bound, the higher placing against the exact
// solution of a / w + b / h = 1 with w w + h h = c c, and the fast scans against plain loops.
#include "ladder_solver.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <iomanip>
#include <random>
#include <vector>

#include "graphkit/runtime.h"
#include "ladder_solve_memo.h"
#include "scan/ladder_scan.h"

namespace ladder_box {
namespace {

std::string Text(double x) { return gk::FormatReal(x, 3, 3); }

TEST(LadderSolver, KnownCases) {
  struct Case {
    double a, b, c;
    const char *h, *w, *err;
    bool impossible;
  };
  const Case cases[] = {
      {15, 12, 52, "48.000", "20.000", "0.000", false},
      {15, 12, 20, "14.142", "14.142", "90.919", true},  // too short to pass over the box
      {15, 12, 1, "0.707", "0.707", "9.296", true},
      {12, 15, 52, "49.042", "17.288", "-0.000", false},  // the higher of the two placings
      // Too short for the box: the first scan's answer, shown as impossible even where its
      // ladder passes the corner within |err| <= 2.
      {1, 200, 1, "0.707", "0.707", "70.814", true},
      {1, 1, 1, "0.707", "0.707", "0.457", true},
      {1, 1, 2.8, "1.980", "1.980", "0.020", true},  // shortest ladder 2 sqrt(2) = 2.828
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.a << " " << k.b << " " << k.c);
    const LadderSolution s = SolveLadder(k.a, k.b, k.c);
    EXPECT_EQ(Text(s.h), k.h);
    EXPECT_EQ(Text(s.w), k.w);
    EXPECT_EQ(Text(s.err), k.err);
    EXPECT_EQ(LadderIsImpossible(s), k.impossible);
  }
}

TEST(LadderSolver, PointsComeFromTheCalculation) {
  const LadderSolution s = SolveLadder(15, 12, 52);
  const LadderPoint want[6] = {{0, 0}, {15, 0}, {s.w, 0}, {0, 12}, {0, s.h}, {15, 12}};
  const LadderPoint got[6] = {s.O, s.A, s.F, s.B, s.T, s.C};
  for (int k = 0; k < 6; ++k) {
    EXPECT_EQ(got[k].x, want[k].x) << k;
    EXPECT_EQ(got[k].y, want[k].y) << k;
  }
  EXPECT_NEAR(s.h, 48.0, 1e-9);
  EXPECT_NEAR(s.w, 20.0, 1e-9);
  EXPECT_NEAR(s.err, 0.0, 1e-9);
}

TEST(LadderSolver, ErrorBoundOfTwoIsStillPossible) {
  // err = ((b - h) w + h a) / 2 for box a, b and legs h, w.
  struct Case {
    double a, b, h, w, err;
    bool impossible;
  };
  const double justOver = std::nextafter(2.0, 3.0);
  const Case cases[] = {
      {1, 4, 0, 1, 2.0, false},   {0, 0, 4, 1, -2.0, false},
      {1, 2 * justOver, 0, 1, justOver, true}, {0, 0, 6, 1, -3.0, true},
      {15, 12, 48, 20, 0.0, false},
  };
  for (const Case& k : cases) {
    const LadderSolution s = MakeLadderSolution(k.a, k.b, k.h, k.w);
    EXPECT_EQ(s.err, k.err) << k.a << " " << k.b << " " << k.h << " " << k.w;
    EXPECT_EQ(LadderIsImpossible(s), k.impossible) << k.err;
  }
}

TEST(LadderSolver, StartCasesKeepTheFirstScanWithTheLargerLegAsHeight) {
  struct Case {
    double a, b, c;
  };
  for (const Case& k : {Case{15, 12, 52}, Case{15, 12, 20}, Case{15, 12, 1}}) {
    const LadderScanBest first = ScanLadderGrid(k.a, k.b, k.c);
    const LadderSolution s = SolveLadder(k.a, k.b, k.c);
    EXPECT_EQ(s.h, std::fmax(first.X1, first.Y1)) << k.c;
    EXPECT_EQ(s.w, std::fmin(first.X1, first.Y1)) << k.c;
  }
  // Equal legs: h is X1 and w is Y1.
  const LadderScanBest square = ScanLadderGrid(15, 12, 20);
  ASSERT_EQ(square.X1, square.Y1);
  EXPECT_EQ(SolveLadder(15, 12, 20).h, square.X1);
}

// The shortest ladder that passes over the corner: the least of a / cos q + b / sin q over the
// angle q between ladder and floor, met where tan q = cbrt(b / a); in long double.
long double ShortestLadder(double a, double b) {
  const long double q = atanl(cbrtl((long double)b / a));
  return a / cosl(q) + b / sinl(q);
}

// The larger height h = c sin(q) with a / (c cos q) + b / (c sin q) = 1, by bisection on the
// angle q between the tangent angle (tan q = cbrt(b / a)) and a right angle, where the left side
// rises; the tangent height when c is at most the shortest ladder.
long double HigherHeight(double a, double b, double c) {
  const long double A = a, B = b, C = c;
  auto excess = [&](long double q) { return A / (C * cosl(q)) + B / (C * sinl(q)) - 1.0L; };
  long double low = atanl(cbrtl(B / A));
  long double high = acosl(0.0L);
  for (int k = 0; k < 200; ++k) {
    const long double mid = (low + high) / 2;
    (excess(mid) > 0 ? high : low) = mid;
  }
  return C * sinl(low);
}

// A slider's value at knob offset k of its 380-pixel track, as the form computes it.
double Slider(int k) { return std::fmax(k / 380.0 * 200.0, 1.0); }

// Knob offsets where the first scan wins on a coarse direction near the grid's origin that passes
// the corner within |err| <= 2 yet misses the height by up to a percent.
TEST(LadderSolver, CoarseFirstScanDirectionsGiveWayToACloserSteepOne) {
  const int knobs[][3] = {{42, 20, 88}, {12, 64, 105}};
  for (const auto& k : knobs) {
    const double a = Slider(k[0]), b = Slider(k[1]), c = Slider(k[2]);
    ASSERT_GE(c, ShortestLadder(a, b)) << a << " " << b << " " << c;
    const long double h = HigherHeight(a, b, c);
    const LadderSolution s = SolveLadder(a, b, c);
    EXPECT_FALSE(LadderIsImpossible(s));
    EXPECT_LE(std::fabs((long double)s.h - h), h * 0.001L)
        << a << " " << b << " " << c << " h " << s.h << " exact " << (double)h;
  }
}

// Tallies of settings checked against the oracle.
struct ReachCounts {
  int solvable = 0;    // c >= the shortest ladder, up to the slack that counts as reaching
  int unsolvable = 0;  // c below it by more than the slack
};

// One setting against the oracle. Solvable: no error line, and the higher placing within 0.1% of
// its exact height. Unsolvable: the error line, with the first scan's h, w and err as they are.
void CheckReach(double a, double b, double c, ReachCounts& counts) {
  SCOPED_TRACE(testing::Message() << std::setprecision(17) << a << " " << b << " " << c);
  const long double shortest = ShortestLadder(a, b);
  const long double gap = (c - shortest) / shortest;
  ASSERT_TRUE(gap >= -0.99L * kReachSlack || gap <= -1.01L * kReachSlack) << "inside the slack";
  const LadderSolution s = SolveLadder(a, b, c);
  if (gap >= -0.99L * kReachSlack) {
    ++counts.solvable;
    EXPECT_FALSE(LadderIsImpossible(s)) << "err " << s.err;
    const long double h = HigherHeight(a, b, c);
    EXPECT_LE(std::fabs((long double)s.h - h), h * 0.001L) << "h " << s.h << " exact " << (double)h;
    return;
  }
  ++counts.unsolvable;
  EXPECT_TRUE(LadderIsImpossible(s)) << "err " << s.err;
  const LadderScanBest first = ScanLadderGrid(a, b, c);
  const LadderSolution plain =
      MakeLadderSolution(a, b, std::fmax(first.X1, first.Y1), std::fmin(first.X1, first.Y1));
  EXPECT_EQ(std::bit_cast<uint64_t>(s.h), std::bit_cast<uint64_t>(plain.h)) << s.h;
  EXPECT_EQ(std::bit_cast<uint64_t>(s.w), std::bit_cast<uint64_t>(plain.w)) << s.w;
  EXPECT_EQ(std::bit_cast<uint64_t>(s.err), std::bit_cast<uint64_t>(plain.err)) << s.err;
}

TEST(LadderSolver, EveryCombinationOfSliderEndsIsSolvedExactlyWhenTheLadderReaches) {
  const int ends[] = {0, 2, 379, 380};  // knob 1 gives 1.000 as knob 0 does
  ReachCounts counts;
  for (int ka : ends)
    for (int kb : ends)
      for (int kc : ends) CheckReach(Slider(ka), Slider(kb), Slider(kc), counts);
  EXPECT_EQ(counts.solvable, 8);
  EXPECT_EQ(counts.unsolvable, 56);
}

TEST(LadderSolver, LengthsAroundTheShortestLadderAreSolvedExactlyWhenTheyReach) {
  const int knobs[] = {0, 2, 57, 190, 380};
  // Relative steps from the shortest ladder; -1.5e-9 lies beyond the slack, -0.5e-9 within it.
  const long double steps[] = {-1e-2L, -1e-6L, -1.5e-9L, -0.5e-9L, 0.0L, 1e-12L, 1e-6L, 1e-2L};
  ReachCounts counts;
  for (int ka : knobs) {
    for (int kb : knobs) {
      const double a = Slider(ka), b = Slider(kb);
      const long double shortest = ShortestLadder(a, b);
      for (long double step : steps) CheckReach(a, b, double(shortest * (1 + step)), counts);
      // The two knob offsets of c either side of the boundary, when the track reaches it.
      const int kc = int(std::ceil(double(shortest / 200 * 380)));
      if (kc <= 380) {
        CheckReach(a, b, Slider(kc - 1), counts);
        CheckReach(a, b, Slider(kc), counts);
      }
    }
  }
  // Knob offsets exactly on the boundary: 3^2 + 4^2 = 5^2 scaled by 1, 2 and 3 (27, 64, 125).
  for (int m = 1; m <= 3; ++m) {
    CheckReach(Slider(27 * m), Slider(64 * m), Slider(125 * m), counts);
    CheckReach(Slider(64 * m), Slider(27 * m), Slider(125 * m), counts);
  }
  EXPECT_EQ(counts.solvable, 146);
  EXPECT_EQ(counts.unsolvable, 90);
}

TEST(LadderSolver, SeededSettingsNearTheLeftEndsAndTheBoundaryAgreeWithTheOracle) {
  std::mt19937_64 random(9061);
  std::uniform_int_distribution<int> leftKnob(0, 20);
  std::uniform_real_distribution<double> side(1.0, 200.0), power(-8.0, -1.0);
  ReachCounts counts;
  for (int n = 0; n < 60; ++n) {
    const double a = Slider(leftKnob(random)), b = Slider(leftKnob(random));
    CheckReach(a, b, Slider(leftKnob(random)), counts);
  }
  for (int n = 0; n < 60; ++n) {
    const double a = side(random), b = side(random);
    const long double step = std::pow(10.0L, (long double)power(random));
    const long double shortest = ShortestLadder(a, b);
    CheckReach(a, b, double(shortest * (n % 2 == 0 ? 1 + step : 1 - step)), counts);
  }
  EXPECT_EQ(counts.solvable, 35);
  EXPECT_EQ(counts.unsolvable, 85);
}

TEST(LadderSolver, SolvableSliderSettingsGiveTheHigherPlacing) {
  std::mt19937_64 random(7311);
  std::uniform_int_distribution<int> knob(0, 380);
  int solvable = 0;
  while (solvable < 150) {
    const double a = Slider(knob(random)), b = Slider(knob(random)), c = Slider(knob(random));
    if (c < ShortestLadder(a, b)) continue;
    ++solvable;
    const long double h = HigherHeight(a, b, c);
    const LadderSolution s = SolveLadder(a, b, c);
    EXPECT_FALSE(LadderIsImpossible(s)) << a << " " << b << " " << c << " err " << s.err;
    EXPECT_LE(std::fabs((long double)s.h - h), h * 0.001L)
        << a << " " << b << " " << c << " h " << s.h << " exact " << (double)h;
  }
}

TEST(LadderSolveMemo, GivesTheSolveBitForBitAndSolvesAgainOnlyWhenAnInputChanges) {
  auto bits = [](const LadderSolution& s) {
    const double values[] = {s.h, s.w, s.err, s.O.x, s.O.y, s.A.x, s.A.y, s.F.x,
                             s.F.y, s.B.x, s.B.y, s.T.x, s.T.y, s.C.x, s.C.y};
    std::vector<uint64_t> out;
    for (const double v : values) out.push_back(std::bit_cast<uint64_t>(v));
    out.push_back(s.impossible ? 1 : 0);
    return out;
  };
  const double up52 = std::nextafter(52.0, 100.0), up15 = std::nextafter(15.0, 100.0);
  struct Step {
    double a, b, c;
    int64_t solves;  // after this call
  };
  const Step steps[] = {
      {15, 12, 52, 1},   {15, 12, 52, 1}, {15, 12, up52, 2}, {15, 12, 52, 3},
      {up15, 12, 52, 4}, {up15, 12, 52, 4},   {up15, 1, 52, 5},  {up15, 1, 52, 5},
  };
  LadderSolveMemo memo;
  for (const Step& k : steps) {
    SCOPED_TRACE(testing::Message() << std::setprecision(17) << k.a << " " << k.b << " " << k.c);
    EXPECT_EQ(bits(memo.Solve(k.a, k.b, k.c)), bits(SolveLadder(k.a, k.b, k.c)));
    EXPECT_EQ(memo.Solves(), k.solves);
  }
}

}  // namespace
}  // namespace ladder_box
