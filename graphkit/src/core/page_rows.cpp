#include "page_rows.h"

#include <algorithm>
#include <cstring>

namespace gk {

void PageRows::Reset(uint8_t colour) {
  ground = colour;
  for (int y = 0; y < kRowsHeight; ++y) {
    lo[y] = kRowsWidth;
    hi[y] = -1;
  }
}

void PageRows::Mark(int x0, int y0, int x1, int y1) {
  x0 = std::max(x0, 0);
  y0 = std::max(y0, 0);
  x1 = std::min(x1, kRowsWidth - 1);
  y1 = std::min(y1, kRowsHeight - 1);
  if (x0 > x1 || y0 > y1) return;
  for (int y = y0; y <= y1; ++y) {
    lo[y] = std::min(lo[y], int16_t(x0));
    hi[y] = std::max(hi[y], int16_t(x1));
  }
}

void ClearPage(uint8_t* page, PageRows& rows, uint8_t colour) {
  if (rows.ground != colour) {
    std::memset(page, colour, std::size_t(kRowsWidth) * kRowsHeight);
  } else {
    for (int y = 0; y < kRowsHeight; ++y)
      if (rows.lo[y] <= rows.hi[y])
        std::memset(page + y * kRowsWidth + rows.lo[y], colour, std::size_t(rows.hi[y] - rows.lo[y] + 1));
  }
  rows.Reset(colour);
}

// With a common ground, outside the union of the two rows' spans both pictures are the ground;
// inside it they are compared and copied. With different grounds the whole page is.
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
  bool same = true;
  int y = 0;
  for (; y < kRowsHeight && same; ++y) {
    const int lo = std::min(rows.lo[y], rows_.lo[y]), hi = std::max(rows.hi[y], rows_.hi[y]);
    if (lo <= hi) same = std::memcmp(copy + y * kRowsWidth + lo, page + y * kRowsWidth + lo, std::size_t(hi - lo + 1)) == 0;
  }
  if (!same) {
    for (y = y - 1; y < kRowsHeight; ++y) {
      const int lo = std::min(rows.lo[y], rows_.lo[y]), hi = std::max(rows.hi[y], rows_.hi[y]);
      if (lo <= hi) std::memcpy(copy + y * kRowsWidth + lo, page + y * kRowsWidth + lo, std::size_t(hi - lo + 1));
    }
  }
  rows_ = rows;
  return same;
}

}  // namespace gk
