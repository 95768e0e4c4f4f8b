// The two grid scans: the columns' values, the steep-side extent of each row, the rows shared
// between two cores in chunks, the chunks merged in row order, and the winner's legs.
#include "ladder_scan.h"

#include <atomic>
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

// True when x lies where the kernels' quick test keeps its margins.
bool InQuickRange(double x) { return x >= 0x1p-200 && x <= 0x1p200; }

// The inputs and the per-column values v, v v and v b of one scan.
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

// The rows go in chunks to whichever thread is free; each chunk keeps its own best, and the
// chunks are merged in row order afterwards.
constexpr int32_t kChunkRows = 50;
constexpr int32_t kChunkCount = kGridSize / kChunkRows;

struct ScanJob {
  const GridColumns* col;
  const int32_t* steepCount;  // null for the first scan
  ScanSimd simd;
  std::atomic<int32_t> nextChunk;
  RowRangeBest chunk[kChunkCount];
};

// The best point of rows iFirst..iLast, by the job's scan and instruction set.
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

// Takes chunks until none is left, storing each chunk's best in its place.
void RunChunks(void* context, int) {
  ScanJob& job = *static_cast<ScanJob*>(context);
  for (int32_t k = job.nextChunk.fetch_add(1, std::memory_order_relaxed); k < kChunkCount;
       k = job.nextChunk.fetch_add(1, std::memory_order_relaxed)) {
    job.chunk[k] = RunKernel(job, k * kChunkRows + 1, (k + 1) * kChunkRows);
  }
}

// The best point of the whole grid: chunks on both cores, then merged in row order.
RowRangeBest RunSplit(ScanJob& job) {
  job.nextChunk.store(0, std::memory_order_relaxed);
  RunOnTwoCores(&RunChunks, &job);
  RowRangeBest best = job.chunk[0];
  for (int32_t k = 1; k < kChunkCount; ++k) best = Merge(best, job.chunk[k]);
  return best;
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
  ScanJob job{&col, nullptr, Resolve(simd), {}, {}};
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
  int32_t columns = 0;
  for (int32_t i = 1; i <= kGridSize; ++i) {
    while (columns < kGridSize && OnSteepSide(i, columns + 1, slope)) ++columns;
    steepCount[i - 1] = columns;
  }
  ScanJob job{&col, steepCount, Resolve(simd), {}, {}};
  return Legs(col, RunSplit(job));
}

}  // namespace ladder_box
