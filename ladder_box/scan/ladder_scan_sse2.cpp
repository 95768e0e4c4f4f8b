// The row kernels two doubles at a time with SSE2, which every x86-64 processor has.
#include <emmintrin.h>

#include "ladder_scan_kernel.h"

namespace ladder_box {

namespace {
struct Sse2Lanes {
  static constexpr int kLanes = 2;
  using Vec = __m128d;
  static Vec Set(double x) { return _mm_set1_pd(x); }
  // p must be 16-byte aligned, here and in Store: the aligned instructions can fault on other
  // addresses.
  static Vec Load(const double* p) { return _mm_load_pd(p); }
  static void Store(double* p, Vec x) { _mm_store_pd(p, x); }
  static Vec Add(Vec x, Vec y) { return _mm_add_pd(x, y); }
  static Vec Sub(Vec x, Vec y) { return _mm_sub_pd(x, y); }
  static Vec Mul(Vec x, Vec y) { return _mm_mul_pd(x, y); }
  static Vec Div(Vec x, Vec y) { return _mm_div_pd(x, y); }
  static Vec Sqrt(Vec x) { return _mm_sqrt_pd(x); }
  // The conversion puts the two floats in the low half and zeros above them, so the four-lane root
  // takes the root of 0 there and the widening reads back the low two.
  static Vec RoughSqrt(Vec x) { return _mm_cvtps_pd(_mm_sqrt_ps(_mm_cvtpd_ps(x))); }
  // -0.0 has the sign bit alone set, and andnot clears that bit of x.
  static Vec Abs(Vec x) { return _mm_andnot_pd(_mm_set1_pd(-0.0), x); }
  // Bit 0 is the lower lane: x = {1, 5} and y = {2, 4} give 1. A NaN lane gives 0.
  static int LessMask(Vec x, Vec y) { return _mm_movemask_pd(_mm_cmplt_pd(x, y)); }
};
}  // namespace

RowRangeBest ScanGridRowsSse2(const GridColumns& col, int32_t iFirst, int32_t iLast) {
  return ScanGridRowsFor<Sse2Lanes>(col, iFirst, iLast);
}

RowRangeBest ScanSteepRowsSse2(const GridColumns& col, const int32_t* steepCount, int32_t iFirst,
                               int32_t iLast) {
  return ScanSteepRowsFor<Sse2Lanes>(col, steepCount, iFirst, iLast);
}

}  // namespace ladder_box
