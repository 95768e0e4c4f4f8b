// The fast scans, and SolveLadder built on them, against plain loops over the whole grid, bit for
// bit, on every instruction set this machine has.
#include "scan/ladder_scan.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "ladder_solver.h"
#include "scan/ladder_scan_plain.h"

namespace ladder_box {
namespace {

uint64_t Bits(double x) { return std::bit_cast<uint64_t>(x); }

void ExpectSame(const LadderScanBest& got, const PlainBest& want, const char* what) {
  EXPECT_EQ(Bits(got.best), Bits(want.best)) << what << " residual " << got.best << " vs " << want.best;
  EXPECT_EQ(Bits(got.X1), Bits(want.X1)) << what << " X1";
  EXPECT_EQ(Bits(got.Y1), Bits(want.Y1)) << what << " Y1";
  EXPECT_EQ(got.i, want.i) << what << " i";
  EXPECT_EQ(got.j, want.j) << what << " j";
}

// SolveLadder from the plain loops: the first scan with the larger leg as h, impossible whatever
// its err when the ladder cannot reach the corner (LadderReaches, tested on its own); else that
// first scan when it passes the corner on the steep side and the steep scan's ladder does not
// pass it strictly closer, else the steep scan's legs as found when they pass it, else the first
// scan. err = ((b - h) w + h a) / 2; impossible when |err| > 2.
struct PlainSolution {
  double h, w, err;
  bool impossible;
};

PlainSolution PlainSolve(double a, double b, double c, const PlainBest& grid,
                         const PlainBest& steep) {
  const double h = grid.Y1 > grid.X1 ? grid.Y1 : grid.X1;
  const double w = grid.Y1 > grid.X1 ? grid.X1 : grid.Y1;
  const double firstErr = ((b - h) * w + h * a) / 2.0;
  const PlainSolution first{h, w, firstErr, std::fabs(firstErr) > 2.0};
  if (!LadderReaches(a, b, c)) return {h, w, firstErr, true};
  const bool steepSide = grid.i / 100.0 >= grid.j / 100.0 * std::cbrt(b / a);
  const double highErr = ((b - steep.X1) * steep.Y1 + steep.X1 * a) / 2.0;
  const PlainSolution high{steep.X1, steep.Y1, highErr, std::fabs(highErr) > 2.0};
  if (!first.impossible && steepSide && std::fabs(high.err) >= std::fabs(first.err)) return first;
  if (!high.impossible) return high;
  return first;
}

void ExpectSameSolution(double a, double b, double c, const PlainBest& grid,
                        const PlainBest& steep) {
  const LadderSolution got = SolveLadder(a, b, c);
  const PlainSolution want = PlainSolve(a, b, c, grid, steep);
  EXPECT_EQ(Bits(got.h), Bits(want.h)) << "h " << got.h << " vs " << want.h;
  EXPECT_EQ(Bits(got.w), Bits(want.w)) << "w " << got.w << " vs " << want.w;
  EXPECT_EQ(Bits(got.err), Bits(want.err)) << "err " << got.err << " vs " << want.err;
  EXPECT_EQ(LadderIsImpossible(got), want.impossible);
}

// A slider's value at knob offset k of its 380-pixel track.
double Slider(int k) { return std::fmax(k / 380.0 * 200.0, 1.0); }

struct Input {
  double a, b, c;
};

std::vector<Input> TableInputs() {
  const double tangent = std::pow(std::pow(27.0, 2.0 / 3.0) + std::pow(8.0, 2.0 / 3.0), 1.5);
  return {
      {1, 1, 1},       {200, 200, 200}, {1, 200, 200},  {200, 1, 200},  {1, 1, 200},
      {200, 200, 1},   {15, 12, 52},    {15, 12, 20},   {15, 12, 1},    {12, 15, 52},
      {15, 15, 52},    {27, 8, tangent}, {27, 8, std::nextafter(tangent, 100.0)},
      {Slider(17), Slider(225), Slider(317)},  // the first scan settles on the shallow placing
      {Slider(105), Slider(105), Slider(325)},
      {1e-70, 3, 5},   {2, 3, 1e70},    // outside the range of the quick test
      {1, 200, 1},     // too short: the first scan's answer
  };
}

std::vector<ScanSimd> SimdSets() {
  std::vector<ScanSimd> sets;
  for (ScanSimd s : {ScanSimd::Scalar, ScanSimd::Sse2, ScanSimd::Avx2, ScanSimd::Best})
    if (ScanSimdAvailable(s)) sets.push_back(s);
  return sets;
}

TEST(LadderScan, EveryInstructionSetMatchesThePlainLoopsOnTheTable) {
  bool tieAcrossHalves = false;
  for (const Input& in : TableInputs()) {
    const PlainBest grid = PlainScan(in.a, in.b, in.c, false);
    const PlainBest steep = PlainScan(in.a, in.b, in.c, true);
    tieAcrossHalves = tieAcrossHalves || grid.recursAfterHalf || steep.recursAfterHalf;
    {
      SCOPED_TRACE(testing::Message() << in.a << " " << in.b << " " << in.c << " solution");
      ExpectSameSolution(in.a, in.b, in.c, grid, steep);
    }
    for (ScanSimd simd : SimdSets()) {
      SCOPED_TRACE(testing::Message() << in.a << " " << in.b << " " << in.c << " simd "
                                      << int(simd));
      ExpectSame(ScanLadderGrid(in.a, in.b, in.c, simd), grid, "grid");
      ExpectSame(ScanLadderSteepSide(in.a, in.b, in.c, simd), steep, "steep");
    }
  }
  // The table must hold a case where a later half of the rows ties the earlier one.
  EXPECT_TRUE(tieAcrossHalves);
}

TEST(LadderScan, SeededRandomInputsMatchThePlainLoops) {
  std::mt19937_64 random(20240611);
  std::uniform_real_distribution<double> side(1.0, 200.0);
  const std::vector<ScanSimd> sets = SimdSets();
  for (int n = 0; n < 60; ++n) {
    const double a = side(random), b = side(random), c = side(random);
    const ScanSimd simd = sets[std::size_t(n) % sets.size()];
    SCOPED_TRACE(testing::Message() << a << " " << b << " " << c << " simd " << int(simd));
    const PlainBest grid = PlainScan(a, b, c, false);
    const PlainBest steep = PlainScan(a, b, c, true);
    ExpectSame(ScanLadderGrid(a, b, c, simd), grid, "grid");
    ExpectSame(ScanLadderSteepSide(a, b, c, simd), steep, "steep");
    ExpectSameSolution(a, b, c, grid, steep);
  }
}

}  // namespace
}  // namespace ladder_box
