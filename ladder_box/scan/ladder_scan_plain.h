// The two grid scans as plain loops, exactly as the solver's arithmetic is written: the reference
// that the fast scans must equal bit for bit (tests) and the speed they are compared with (bench).
#pragma once
#include <cmath>
#include <cstdint>

namespace ladder_box {

struct PlainBest {
  double best = 1e10;
  double X1 = 0;
  double Y1 = 0;
  int32_t i = 0;
  int32_t j = 0;
  bool recursAfterHalf = false;  // the smallest residual is met again in rows 1001..2000
};

// The plain loop; steepOnly scans u >= v cbrt(b / a) alone and divides the residual by u u + v v.
inline PlainBest PlainScan(double a, double b, double c, bool steepOnly) {
  PlainBest o;
  const double slope = std::cbrt(b / a);
  for (int32_t i = 1; i <= 2000; ++i) {
    for (int32_t j = 1; j <= 2000; ++j) {
      const double u = i / 100.0;
      const double v = j / 100.0;
      if (steepOnly && !(u >= v * slope)) continue;
      const double r = std::sqrt(u * u + v * v);
      const double p = v * u;
      const double q1 = p * a;
      const double q2 = p * b;
      const double q3 = u * a * u;
      const double q4 = v * b * v;
      const double q5 = u * a * r;
      const double q6 = v * b * r;
      const double s = q6 + q5;
      const double t = s / c;
      double residual = std::fabs(t - p);
      if (steepOnly) residual = residual / (u * u + v * v);
      if (residual == o.best && i > 1000 && o.i <= 1000) o.recursAfterHalf = true;
      if (o.best > residual) {
        o = PlainBest{residual, (q2 + q3) / t, (q1 + q4) / t, i, j, false};
      }
    }
  }
  return o;
}

}  // namespace ladder_box
