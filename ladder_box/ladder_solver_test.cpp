// SolveLadder: the known cases, the impossibility bound, the higher placing against the exact
// solution of a / w + b / h = 1 with w w + h h = c c, and the fast scans against plain loops.
#include "ladder_solver.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>

#include "graphkit/runtime.h"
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

// The larger height h = c sin(q) with a / (c cos q) + b / (c sin q) = 1, by bisection on the
// angle q between the tangent angle (tan q = cbrt(b / a)) and a right angle, where the left side
// rises; false when even the tangent angle leaves the ladder short of the corner.
bool ExactHeight(double a, double b, double c, long double& h) {
  const long double A = a, B = b, C = c;
  auto excess = [&](long double q) { return A / (C * cosl(q)) + B / (C * sinl(q)) - 1.0L; };
  long double low = atanl(cbrtl(B / A));
  long double high = acosl(0.0L);
  if (excess(low) > 0) return false;
  for (int k = 0; k < 200; ++k) {
    const long double mid = (low + high) / 2;
    (excess(mid) > 0 ? high : low) = mid;
  }
  h = C * sinl(low);
  return true;
}

// Knob offsets where the first scan wins on a coarse direction near the grid's origin that passes
// the corner within |err| <= 2 yet misses the height by up to a percent.
TEST(LadderSolver, CoarseFirstScanDirectionsGiveWayToACloserSteepOne) {
  const int knobs[][3] = {{42, 20, 88}, {12, 64, 105}};
  for (const auto& k : knobs) {
    const double a = k[0] / 380.0 * 200.0, b = k[1] / 380.0 * 200.0, c = k[2] / 380.0 * 200.0;
    long double h;
    ASSERT_TRUE(ExactHeight(a, b, c, h)) << a << " " << b << " " << c;
    const LadderSolution s = SolveLadder(a, b, c);
    EXPECT_FALSE(LadderIsImpossible(s));
    EXPECT_LE(std::fabs((long double)s.h - h), h * 0.001L)
        << a << " " << b << " " << c << " h " << s.h << " exact " << (double)h;
  }
}

TEST(LadderSolver, SolvableSliderSettingsGiveTheHigherPlacing) {
  std::mt19937_64 random(7311);
  std::uniform_int_distribution<int> knob(0, 380);
  auto slider = [&] { return std::fmax(knob(random) / 380.0 * 200.0, 1.0); };
  int solvable = 0;
  while (solvable < 150) {
    const double a = slider(), b = slider(), c = slider();
    long double h;
    if (!ExactHeight(a, b, c, h)) continue;
    ++solvable;
    const LadderSolution s = SolveLadder(a, b, c);
    EXPECT_FALSE(LadderIsImpossible(s)) << a << " " << b << " " << c << " err " << s.err;
    EXPECT_LE(std::fabs((long double)s.h - h), h * 0.001L)
        << a << " " << b << " " << c << " h " << s.h << " exact " << (double)h;
  }
}

}  // namespace
}  // namespace ladder_box
