// Clipped Bresenham lines. A line is seen along its major axis: pixel i (0..n) lies at major
// coordinate m0 + i and minor coordinate c0 + s * Offset(i), Offset(i) = floor((2 i d + n) / 2n),
// where n is the major length, d the minor length and s the minor direction. Offset is
// non-decreasing, so the steps whose pixels land on the page form one run found by division.
#include "raster_line.h"

#include <algorithm>
#include <cstdlib>

#include "core/kit_state.h"

namespace gk {

namespace {

struct MajorLine {
  int64_t m0, c0;  // first pixel: the end with the smaller major coordinate
  int64_t n, d;    // major and minor lengths, n >= d >= 0
  int s;           // minor direction, +1 or -1 (+1 when d = 0)
  bool xMajor;
  bool reversed;   // the caller's first end is the far end, for the pattern count
  int majorLimit, minorLimit;  // page size along each axis
};

// ceil(a / b) for b > 0 and any sign of a.
int64_t CeilDiv(int64_t a, int64_t b) { return a >= 0 ? (a + b - 1) / b : -((-a) / b); }

// The offset of step i: floor((2 i d + n) / 2n); 0 for a one-pixel line.
int64_t Offset(const MajorLine& l, int64_t i) { return l.n == 0 ? 0 : (2 * i * l.d + l.n) / (2 * l.n); }

MajorLine Orient(int x1, int y1, int x2, int y2) {
  MajorLine l{};
  l.xMajor = std::abs(x2 - x1) >= std::abs(y2 - y1);
  int64_t a1 = x1, b1 = y1, a2 = x2, b2 = y2;  // major, minor of each end
  if (!l.xMajor) {
    std::swap(a1, b1);
    std::swap(a2, b2);
  }
  l.reversed = a2 < a1;
  if (l.reversed) {
    std::swap(a1, a2);
    std::swap(b1, b2);
  }
  l.m0 = a1;
  l.c0 = b1;
  l.n = a2 - a1;
  l.d = b2 >= b1 ? b2 - b1 : b1 - b2;
  l.s = b2 >= b1 ? 1 : -1;
  l.majorLimit = l.xMajor ? kPageWidth : kPageHeight;
  l.minorLimit = l.xMajor ? kPageHeight : kPageWidth;
  return l;
}

// Steps lo..hi whose major coordinate lies on the page; false when none.
bool MajorSteps(const MajorLine& l, int64_t& lo, int64_t& hi) {
  lo = std::max<int64_t>(0, -l.m0);
  hi = std::min<int64_t>(l.n, l.majorLimit - 1 - l.m0);
  return lo <= hi;
}

// Narrows lo..hi to the steps whose pixel, with the line's minor start moved to c0, lies on the
// page across too; false when none. Offset(i) >= t holds from i = ceil((2nt - n) / 2d) on, and
// Offset(i) <= u up to i = ceil((2n(u + 1) - n) / 2d) - 1.
bool MinorSteps(const MajorLine& l, int64_t c0, int64_t& lo, int64_t& hi) {
  const int64_t last = l.minorLimit - 1;
  const int64_t tlo = l.s > 0 ? -c0 : c0 - last;  // offsets keeping the minor coordinate in 0..last
  const int64_t thi = l.s > 0 ? last - c0 : c0;
  if (thi < 0) return false;
  if (l.d == 0) return tlo <= 0 && lo <= hi;
  if (tlo > 0) lo = std::max(lo, CeilDiv(2 * l.n * tlo - l.n, 2 * l.d));
  hi = std::min(hi, CeilDiv(2 * l.n * (thi + 1) - l.n, 2 * l.d) - 1);
  return lo <= hi;
}

// Writes steps lo..hi (all on the page) of the line with minor start c0.
void Run(uint8_t* page, const MajorLine& l, int64_t c0, int64_t lo, int64_t hi, uint8_t colour,
         uint16_t pattern) {
  const int64_t num = 2 * lo * l.d + l.n;
  const int64_t off = l.n == 0 ? 0 : num / (2 * l.n);
  int r = l.n == 0 ? 0 : int(num - off * 2 * l.n);  // 0 <= r < 2n: the remainder of Offset(step)
  const int twoD = int(2 * l.d), twoN = int(2 * l.n);
  const int64_t major = l.m0 + lo, minor = c0 + l.s * off;
  const int64_t x = l.xMajor ? major : minor, y = l.xMajor ? minor : major;
  uint8_t* p = page + y * kPageWidth + x;
  const int majorStep = l.xMajor ? 1 : kPageWidth;
  const int minorStep = l.s * (l.xMajor ? kPageWidth : 1);
  int64_t count = hi - lo + 1;
  if (pattern == 0xffff) {
    for (;;) {
      *p = colour;
      if (--count == 0) break;
      p += majorStep;
      r += twoD;
      if (r >= twoN) {
        r -= twoN;
        p += minorStep;
      }
    }
    return;
  }
  int64_t j = l.reversed ? l.n - lo : lo;  // pixel number counted from the caller's first end
  const int dj = l.reversed ? -1 : 1;
  for (;;) {
    if ((pattern >> (15 - (j & 15))) & 1) *p = colour;
    if (--count == 0) break;
    j += dj;
    p += majorStep;
    r += twoD;
    if (r >= twoN) {
      r -= twoN;
      p += minorStep;
    }
  }
}

}  // namespace

uint16_t PenPattern(int style, uint16_t userPattern) {
  switch (style) {
    case 0: return 0xffff;
    case 1: return kDottedPattern;
    case 2: return kDashDotPattern;
    case 3: return kDashedPattern;
    case 4: return kDashDotDotPattern;
    case 5: return userPattern;
    default: return 0;
  }
}

PenBand BandOf(int thickness) {
  const int t = std::max(thickness, 1);
  return PenBand{-((t - 1) / 2), t / 2};
}

void StrokeLine(uint8_t* page, int x1, int y1, int x2, int y2, uint8_t colour, uint16_t pattern,
                int thickness) {
  if (pattern == 0) return;
  const MajorLine l = Orient(x1, y1, x2, y2);
  int64_t mlo, mhi;
  if (!MajorSteps(l, mlo, mhi)) return;
  // Only band offsets whose copy of the line can reach the page's minor range are tried.
  const int64_t ca = l.c0 + l.s * Offset(l, mlo), cb = l.c0 + l.s * Offset(l, mhi);
  const PenBand band = BandOf(thickness);
  const int64_t kLo = std::max<int64_t>(band.lo, -std::max(ca, cb));
  const int64_t kHi = std::min<int64_t>(band.hi, l.minorLimit - 1 - std::min(ca, cb));
  for (int64_t k = kLo; k <= kHi; ++k) {
    int64_t lo = mlo, hi = mhi;
    if (MinorSteps(l, l.c0 + k, lo, hi)) Run(page, l, l.c0 + k, lo, hi, colour, pattern);
  }
}

}  // namespace gk
