// What the scans hand to their row kernels, and the kernels of each instruction set.
#pragma once
#include <cstdint>

#include "ladder_scan.h"

namespace ladder_box {

// Inputs of one scan and the per-column values, column j at index j - 1: v = j / 100, v v and
// v b, each rounded as the plain loop rounds it.
struct GridColumns {
  double a;
  double b;
  double c;
  bool quick;  // a, b and c all in 2^-200..2^200: the kernels may use their quick test
  alignas(64) double v[kGridSize];
  alignas(64) double vv[kGridSize];
  alignas(64) double vb[kGridSize];
};

// Best point of a range of rows: residual and place (0, 0 when none beat kStartBest).
struct RowRangeBest {
  double best;
  int32_t i;
  int32_t j;
};

// Kernels: first scan over rows iFirst..iLast, and second scan over the first steepCount[i - 1]
// columns of each row i. The Sse2 and Avx2 ones exist only in x86-64 builds.
RowRangeBest ScanGridRowsScalar(const GridColumns& col, int32_t iFirst, int32_t iLast);
RowRangeBest ScanSteepRowsScalar(const GridColumns& col, const int32_t* steepCount, int32_t iFirst,
                                 int32_t iLast);
RowRangeBest ScanGridRowsSse2(const GridColumns& col, int32_t iFirst, int32_t iLast);
RowRangeBest ScanSteepRowsSse2(const GridColumns& col, const int32_t* steepCount, int32_t iFirst,
                               int32_t iLast);
RowRangeBest ScanGridRowsAvx2(const GridColumns& col, int32_t iFirst, int32_t iLast);
RowRangeBest ScanSteepRowsAvx2(const GridColumns& col, const int32_t* steepCount, int32_t iFirst,
                               int32_t iLast);

}  // namespace ladder_box
