// The row kernels four doubles at a time with AVX2. This file alone is built for AVX2; the
// scans call it only when the processor has AVX2.
#include <immintrin.h>

#include "ladder_scan_kernel.h"

namespace ladder_box {

namespace {
struct Avx2Lanes {
  static constexpr int kLanes = 4;
  using Vec = __m256d;
  static Vec Set(double x) { return _mm256_set1_pd(x); }
  static Vec Load(const double* p) { return _mm256_load_pd(p); }
  static void Store(double* p, Vec x) { _mm256_store_pd(p, x); }
  static Vec Add(Vec x, Vec y) { return _mm256_add_pd(x, y); }
  static Vec Sub(Vec x, Vec y) { return _mm256_sub_pd(x, y); }
  static Vec Mul(Vec x, Vec y) { return _mm256_mul_pd(x, y); }
  static Vec Div(Vec x, Vec y) { return _mm256_div_pd(x, y); }
  static Vec Sqrt(Vec x) { return _mm256_sqrt_pd(x); }
  static Vec RoughSqrt(Vec x) { return _mm256_cvtps_pd(_mm_sqrt_ps(_mm256_cvtpd_ps(x))); }
  static Vec Abs(Vec x) { return _mm256_andnot_pd(_mm256_set1_pd(-0.0), x); }
  static int LessMask(Vec x, Vec y) { return _mm256_movemask_pd(_mm256_cmp_pd(x, y, _CMP_LT_OQ)); }
};
}  // namespace

RowRangeBest ScanGridRowsAvx2(const GridColumns& col, int32_t iFirst, int32_t iLast) {
  return ScanGridRowsFor<Avx2Lanes>(col, iFirst, iLast);
}

RowRangeBest ScanSteepRowsAvx2(const GridColumns& col, const int32_t* steepCount, int32_t iFirst,
                               int32_t iLast) {
  return ScanSteepRowsFor<Avx2Lanes>(col, steepCount, iFirst, iLast);
}

}  // namespace ladder_box
