// The two grid scans: the columns' values, the steep-side extent of each row, the rows split
// between two cores, the halves merged, and the winner's legs.
#include "ladder_scan.h"

#include <cmath>

#include "ladder_scan_rows.h"
#include "two_cores.h"

namespace ladder_box {

namespace {

// Which kernel runs: Best resolved to what this build and processor have.
ScanSimd Resolve(ScanSimd simd) {
  if (simd != ScanSimd::Best) return simd;
#if defined(__x86_64__)
  return __builtin_cpu_supports("avx2") ? ScanSimd::Avx2 : ScanSimd::Sse2;
#else
  return ScanSimd::Scalar;
#endif
}

bool InQuickRange(double x) { return x >= 0x1p-200 && x <= 0x1p200; }

void FillColumns(GridColumns& col, double a, double b, double c) {
  col.a = a;
  col.b = b;
  col.c = c;
  col.quick = InQuickRange(a) && InQuickRange(b) && InQuickRange(c);
  for (int32_t j = 1; j <= kGridSize; ++j) {
    const double v = j / kGridStep;
    col.v[j - 1] = v;
    col.vv[j - 1] = v * v;
    col.vb[j - 1] = v * b;
  }
}

// The legs of grid point (i, j), computed as the plain loop computes them.
LadderScanBest Legs(const GridColumns& col, const RowRangeBest& found) {
  LadderScanBest out{found.best, 0.0, 0.0, found.i, found.j};
  if (found.i == 0) return out;
  const double u = found.i / kGridStep;
  const double v = found.j / kGridStep;
  const double r = std::sqrt(u * u + v * v);
  const double p = v * u;
  const double q1 = p * col.a;
  const double q2 = p * col.b;
  const double q3 = u * col.a * u;
  const double q4 = v * col.b * v;
  const double q5 = u * col.a * r;
  const double q6 = v * col.b * r;
  const double s = q6 + q5;
  const double t = s / col.c;
  out.X1 = (q2 + q3) / t;
  out.Y1 = (q1 + q4) / t;
  return out;
}

// The earlier rows' best stands unless the later rows' is strictly smaller, as in one loop.
RowRangeBest Merge(const RowRangeBest& earlier, const RowRangeBest& later) {
  return later.best < earlier.best ? later : earlier;
}

struct ScanJob {
  const GridColumns* col;
  const int32_t* steepCount;  // null for the first scan
  ScanSimd simd;
  int32_t splitRow;           // part 0 takes rows 1..splitRow, part 1 the rest
  RowRangeBest part[2];
};

RowRangeBest RunKernel(const ScanJob& job, int32_t iFirst, int32_t iLast) {
  const GridColumns& col = *job.col;
  if (job.steepCount == nullptr) {
    switch (job.simd) {
#if defined(__x86_64__)
      case ScanSimd::Avx2: return ScanGridRowsAvx2(col, iFirst, iLast);
      case ScanSimd::Sse2: return ScanGridRowsSse2(col, iFirst, iLast);
#endif
      default: return ScanGridRowsScalar(col, iFirst, iLast);
    }
  }
  switch (job.simd) {
#if defined(__x86_64__)
    case ScanSimd::Avx2: return ScanSteepRowsAvx2(col, job.steepCount, iFirst, iLast);
    case ScanSimd::Sse2: return ScanSteepRowsSse2(col, job.steepCount, iFirst, iLast);
#endif
    default: return ScanSteepRowsScalar(col, job.steepCount, iFirst, iLast);
  }
}

void RunPart(void* context, int part) {
  ScanJob& job = *static_cast<ScanJob*>(context);
  job.part[part] = part == 0 ? RunKernel(job, 1, job.splitRow)
                             : RunKernel(job, job.splitRow + 1, kGridSize);
}

RowRangeBest RunSplit(ScanJob& job) {
  RunOnTwoCores(&RunPart, &job);
  return Merge(job.part[0], job.part[1]);
}

}  // namespace

bool ScanSimdAvailable(ScanSimd simd) {
#if defined(__x86_64__)
  if (simd == ScanSimd::Avx2) return __builtin_cpu_supports("avx2");
  return true;
#else
  return simd == ScanSimd::Scalar || simd == ScanSimd::Best;
#endif
}

LadderScanBest ScanLadderGrid(double a, double b, double c, ScanSimd simd) {
  GridColumns col;
  FillColumns(col, a, b, c);
  ScanJob job{&col, nullptr, Resolve(simd), kGridSize / 2, {}};
  return Legs(col, RunSplit(job));
}

double SteepSlope(double a, double b) { return std::cbrt(b / a); }

bool OnSteepSide(int32_t i, int32_t j, double slope) {
  const double u = i / kGridStep;
  const double v = j / kGridStep;
  return u >= v * slope;
}

LadderScanBest ScanLadderSteepSide(double a, double b, double c, ScanSimd simd) {
  GridColumns col;
  FillColumns(col, a, b, c);
  const double slope = SteepSlope(a, b);
  // The steep points of a row are a prefix of its columns (v * slope grows with j), and the
  // prefix grows with the row (u grows with i).
  int32_t steepCount[kGridSize];
  int64_t total = 0;
  int32_t columns = 0;
  for (int32_t i = 1; i <= kGridSize; ++i) {
    while (columns < kGridSize && OnSteepSide(i, columns + 1, slope)) ++columns;
    steepCount[i - 1] = columns;
    total += columns;
  }
  // Split where the rows before hold about half of the points.
  int32_t splitRow = 0;
  for (int64_t before = 0; splitRow < kGridSize && 2 * (before + steepCount[splitRow]) <= total;)
    before += steepCount[splitRow++];
  ScanJob job{&col, steepCount, Resolve(simd), splitRow, {}};
  return Legs(col, RunSplit(job));
}

}  // namespace ladder_box
