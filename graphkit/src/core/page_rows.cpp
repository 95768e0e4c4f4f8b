#include "page_rows.h"

#include <algorithm>
#include <cstring>

namespace gk {

namespace {

// Calls f(offset, length) for the stretches of the page inside columns lo(b)..hi(b) of each
// band b from `first` on, in page order, until f returns false; whole-width bands next to one
// another make one stretch. Returns the band it stopped in, or kBands.
template <typename Span, typename F>
int ForEachStretch(int first, Span span, F f) {
  int runStart = -1;  // the first of a run of whole-width bands
  // The run up to band `end`, if any; false when f stopped in it.
  auto endRun = [&](int end) {
    return runStart < 0 ||
           f(std::size_t(runStart) * kBandRows * kRowsWidth, std::size_t(end - runStart) * kBandRows * kRowsWidth);
  };
  for (int b = first; b < kBands; ++b) {
    int lo = 0, hi = 0;
    span(b, lo, hi);
    if (lo == 0 && hi == kRowsWidth - 1) {
      if (runStart < 0) runStart = b;
      continue;
    }
    if (!endRun(b)) return runStart;
    runStart = -1;
    if (lo > hi) continue;
    for (int y = b * kBandRows; y < (b + 1) * kBandRows; ++y)
      if (!f(std::size_t(y) * kRowsWidth + std::size_t(lo), std::size_t(hi - lo + 1))) return b;
  }
  return endRun(kBands) ? kBands : runStart;
}

}  // namespace

void PageRows::Reset(uint8_t colour) {
  ground = colour;
  for (int b = 0; b < kBands; ++b) {
    lo[b] = kRowsWidth;
    hi[b] = -1;
  }
}

void ClearPage(uint8_t* page, PageRows& rows, uint8_t colour) {
  if (rows.ground != colour) {
    std::memset(page, colour, std::size_t(kRowsWidth) * kRowsHeight);
  } else {
    ForEachStretch(0, [&](int b, int& lo, int& hi) { lo = rows.lo[b], hi = rows.hi[b]; },
                   [&](std::size_t at, std::size_t n) {
                     std::memset(page + at, colour, n);
                     return true;
                   });
  }
  rows.Reset(colour);
}

// With a common ground, outside the union of the two rows' spans both pictures are the ground;
// inside it they are compared and, from the first difference on, copied. With different grounds
// the whole page is.
bool PictureCopy::SameAndTake(const uint8_t* page, const PageRows& rows) {
  uint8_t* copy = pixels_.data();
  const std::size_t size = pixels_.size();
  if (!valid_ || rows.ground != rows_.ground) {
    const bool same = valid_ && std::memcmp(copy, page, size) == 0;
    if (!same) std::memcpy(copy, page, size);
    rows_ = rows;
    valid_ = true;
    return same;
  }
  auto both = [&](int b, int& lo, int& hi) {
    lo = std::min(rows.lo[b], rows_.lo[b]);
    hi = std::max(rows.hi[b], rows_.hi[b]);
  };
  const int differs = ForEachStretch(0, both, [&](std::size_t at, std::size_t n) {
    return std::memcmp(copy + at, page + at, n) == 0;
  });
  if (differs < kBands) {
    ForEachStretch(differs, both, [&](std::size_t at, std::size_t n) {
      std::memcpy(copy + at, page + at, n);
      return true;
    });
  }
  rows_ = rows;
  return differs == kBands;
}

}  // namespace gk
