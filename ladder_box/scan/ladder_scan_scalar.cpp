// The row kernels one double at a time: the fallback of builds without x86 vectors.
#include <cmath>

#include "ladder_scan_kernel.h"

namespace ladder_box {

namespace {
// One lane is a plain double, so Load and Store ask for no more than a double's own alignment.
struct ScalarLanes {
  static constexpr int kLanes = 1;
  using Vec = double;
  static Vec Set(double x) { return x; }
  static Vec Load(const double* p) { return *p; }
  static void Store(double* p, Vec x) { *p = x; }
  static Vec Add(Vec x, Vec y) { return x + y; }
  static Vec Sub(Vec x, Vec y) { return x - y; }
  static Vec Mul(Vec x, Vec y) { return x * y; }
  static Vec Div(Vec x, Vec y) { return x / y; }
  static Vec Sqrt(Vec x) { return std::sqrt(x); }
  // Rounds x to float, takes the root there and widens it, so about 7 decimal digits are right;
  // Sqrt keeps full double precision.
  static Vec RoughSqrt(Vec x) { return double(std::sqrt(float(x))); }
  static Vec Abs(Vec x) { return std::fabs(x); }
  // Bit 0 stands for the single lane. A NaN on either side compares false and gives 0.
  static int LessMask(Vec x, Vec y) { return x < y ? 1 : 0; }
};
}  // namespace

RowRangeBest ScanGridRowsScalar(const GridColumns& col, int32_t iFirst, int32_t iLast) {
  return ScanGridRowsFor<ScalarLanes>(col, iFirst, iLast);
}

RowRangeBest ScanSteepRowsScalar(const GridColumns& col, const int32_t* steepCount, int32_t iFirst,
                                 int32_t iLast) {
  return ScanSteepRowsFor<ScalarLanes>(col, steepCount, iFirst, iLast);
}

}  // namespace ladder_box
