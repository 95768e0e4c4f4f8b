// The grid scans behind SolveLadder. Grid point (i, j), i and j in 1..2000, stands for the
// direction (u, v) = (i / 100, j / 100); its residual is |t - p| with p = v u and
// t = r (a u + b v) / c, r = sqrt(u u + v v), each step rounded to a double as written below.
#pragma once
#include <cstdint>

namespace ladder_box {

inline constexpr int32_t kGridSize = 2000;
inline constexpr double kGridStep = 100.0;   // u = i / kGridStep, v = j / kGridStep
inline constexpr double kStartBest = 1e10;  // residual to beat before the first point

// The winning grid point of a scan: its residual, its legs, and where it lies.
struct LadderScanBest {
  double best;  // residual of the point (kStartBest when no point beat it)
  double X1;    // leg on the wall: (p b + u a u) / t
  double Y1;    // leg on the floor: (p a + v b v) / t
  int32_t i;    // grid row, 0 when no point beat kStartBest
  int32_t j;    // grid column, 0 when no point beat kStartBest
};

// Instruction sets the scans can run on; Best is the widest this processor has.
enum class ScanSimd { Scalar, Sse2, Avx2, Best };

// First scan: every grid point, rows i ascending, then j ascending; the first point with the
// smallest |t - p| wins (a point replaces the best only when strictly smaller).
LadderScanBest ScanLadderGrid(double a, double b, double c, ScanSimd simd = ScanSimd::Best);

// cbrt(b / a): directions with u >= v * slope lie on the steep side, that of the higher of the
// two placings of the ladder.
double SteepSlope(double a, double b);
bool OnSteepSide(int32_t i, int32_t j, double slope);

// Second scan: the steep-side points only, in the same order, keeping the first point with the
// smallest |t - p| / (u u + v v) in best; X1 and Y1 as in the first scan.
LadderScanBest ScanLadderSteepSide(double a, double b, double c, ScanSimd simd = ScanSimd::Best);

// Whether this build and processor can run the given instruction set (Best and Scalar always).
bool ScanSimdAvailable(ScanSimd simd);

}  // namespace ladder_box
