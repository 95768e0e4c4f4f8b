// The row kernels of the two grid scans, written once over a lane type S so that the scalar,
// SSE2 and AVX2 builds do the same IEEE operations in the same order as the plain loops:
//   S::kLanes, S::Vec, S::Set(x), S::Load(p) (p aligned), S::Store(p, x), S::Add, S::Sub,
//   S::Mul, S::Div, S::Sqrt, S::Abs, S::LessMask(x, y) (bit k set when lane k has x < y), and
//   S::RoughSqrt(x) (the square root taken in single precision, correctly rounded there).
// Included by the files that instantiate it, each with a lane type of its own file, so a file
// built for a wider instruction set shares no inline code with the rest.
//
// Quick test. The square root and the division are the slow steps, so when col.quick holds, a
// set of lanes is first tried with r' = the single-precision square root of n = u u + v v and
// t' = (v b r' + u a r') * (1 / c); the exact r, t and residuals are worked out only when some
// lane could beat the best. r' is within 1.6 * 2^-24 of r relatively and the rest adds a few
// units in the last place, so |t - t'| <= 1.62 * 2^-24 t'. A lane is passed over when
// |t' - p| >= best (1 + 2^-48) + 2^-21 t' (second scan: best n (1 + 2^-48) + 2^-21 t'); with
// the rounding of that bound this leaves |t - p| >= best (second scan: >= best n, with room for
// the rounding of |t - p| and of the division by n), so such a lane cannot replace the best.
// The margins hold while every value stays normal, which col.quick ensures (inputs in
// 2^-200..2^200; n lies in 2e-4..800 whatever the inputs).
#pragma once
#include "ladder_scan_rows.h"

namespace ladder_box {

inline constexpr double kQuickWiden = 1.0 + 0x1p-48;
inline constexpr double kQuickSlack = 0x1p-21;

// The lanes of a set in mask (lane k at column j0 + k) that beat best, in column order, as the
// plain loop would meet them: a later lane must beat the best that an earlier lane left.
template <class S>
void TakeLanes(const double* value, int mask, int32_t i, int32_t j0, RowRangeBest& out) {
  for (int k = 0; k < S::kLanes; ++k) {
    if ((mask >> k & 1) != 0 && out.best > value[k]) {
      out.best = value[k];
      out.i = i;
      out.j = j0 + k;
    }
  }
}

// First scan over rows iFirst..iLast: the first point with the smallest |t - p|.
template <class S, bool kQuick>
RowRangeBest ScanGridRowsWith(const GridColumns& col, int32_t iFirst, int32_t iLast) {
  using Vec = typename S::Vec;
  alignas(64) double lane[S::kLanes];
  RowRangeBest out{kStartBest, 0, 0};
  const Vec c = S::Set(col.c);
  const Vec inverseC = S::Set(1.0 / col.c);
  const Vec slack = S::Set(kQuickSlack);
  for (int32_t i = iFirst; i <= iLast; ++i) {
    const double u = i / kGridStep;
    const Vec vu = S::Set(u);
    const Vec uu = S::Set(u * u);
    const Vec ua = S::Set(u * col.a);
    Vec best = S::Set(out.best);
    Vec wideBest = S::Set(out.best * kQuickWiden);
    for (int32_t k = 0; k < kGridSize; k += S::kLanes) {
      const Vec n = S::Add(uu, S::Load(col.vv + k));
      const Vec vb = S::Load(col.vb + k);
      const Vec p = S::Mul(S::Load(col.v + k), vu);
      if constexpr (kQuick) {
        const Vec rq = S::RoughSqrt(n);
        const Vec tq = S::Abs(S::Mul(S::Add(S::Mul(vb, rq), S::Mul(ua, rq)), inverseC));
        const Vec bound = S::Add(wideBest, S::Mul(tq, slack));
        if (S::LessMask(S::Abs(S::Sub(tq, p)), bound) == 0) continue;
      }
      const Vec r = S::Sqrt(n);
      const Vec q5 = S::Mul(ua, r);
      const Vec q6 = S::Mul(vb, r);
      const Vec t = S::Div(S::Add(q6, q5), c);
      const Vec d = S::Abs(S::Sub(t, p));
      const int mask = S::LessMask(d, best);
      if (mask != 0) {
        S::Store(lane, d);
        TakeLanes<S>(lane, mask, i, k + 1, out);
        best = S::Set(out.best);
        wideBest = S::Set(out.best * kQuickWiden);
      }
    }
  }
  return out;
}

// Second scan over rows iFirst..iLast, columns 1..steepCount[i - 1] of each row: the first
// point with the smallest |t - p| / (u u + v v).
template <class S, bool kQuick>
RowRangeBest ScanSteepRowsWith(const GridColumns& col, const int32_t* steepCount, int32_t iFirst,
                               int32_t iLast) {
  using Vec = typename S::Vec;
  alignas(64) double lane[S::kLanes];
  RowRangeBest out{kStartBest, 0, 0};
  const Vec c = S::Set(col.c);
  const Vec inverseC = S::Set(1.0 / col.c);
  const Vec slack = S::Set(kQuickSlack);
  const Vec widen = S::Set(kQuickWiden);
  for (int32_t i = iFirst; i <= iLast; ++i) {
    const int32_t columns = steepCount[i - 1];
    const double u = i / kGridStep;
    const Vec vu = S::Set(u);
    const Vec uu = S::Set(u * u);
    const Vec ua = S::Set(u * col.a);
    Vec best = S::Set(out.best);
    for (int32_t k = 0; k < columns; k += S::kLanes) {
      const Vec n = S::Add(uu, S::Load(col.vv + k));
      const Vec vb = S::Load(col.vb + k);
      const Vec p = S::Mul(S::Load(col.v + k), vu);
      if constexpr (kQuick) {
        const Vec rq = S::RoughSqrt(n);
        const Vec tq = S::Abs(S::Mul(S::Add(S::Mul(vb, rq), S::Mul(ua, rq)), inverseC));
        const Vec bound = S::Add(S::Mul(S::Mul(best, n), widen), S::Mul(tq, slack));
        if (S::LessMask(S::Abs(S::Sub(tq, p)), bound) == 0) continue;
      }
      const Vec r = S::Sqrt(n);
      const Vec q5 = S::Mul(ua, r);
      const Vec q6 = S::Mul(vb, r);
      const Vec t = S::Div(S::Add(q6, q5), c);
      const Vec e = S::Div(S::Abs(S::Sub(t, p)), n);
      int mask = S::LessMask(e, best);
      if (columns - k < S::kLanes) mask &= (1 << (columns - k)) - 1;
      if (mask != 0) {
        S::Store(lane, e);
        TakeLanes<S>(lane, mask, i, k + 1, out);
        best = S::Set(out.best);
      }
    }
  }
  return out;
}

// The kernels with the quick test when col.quick allows it.
template <class S>
RowRangeBest ScanGridRowsFor(const GridColumns& col, int32_t iFirst, int32_t iLast) {
  return col.quick ? ScanGridRowsWith<S, true>(col, iFirst, iLast)
                   : ScanGridRowsWith<S, false>(col, iFirst, iLast);
}

template <class S>
RowRangeBest ScanSteepRowsFor(const GridColumns& col, const int32_t* steepCount, int32_t iFirst,
                              int32_t iLast) {
  return col.quick ? ScanSteepRowsWith<S, true>(col, steepCount, iFirst, iLast)
                   : ScanSteepRowsWith<S, false>(col, steepCount, iFirst, iLast);
}

}  // namespace ladder_box
