// Where a page may differ from one colour, band by band of rows, so that clearing a page and
// comparing two pages touch only the parts that were drawn on: a page cleared and drawn again
// with a few lines of text costs a fifth of a page instead of all of it.
#pragma once
#include <cstdint>
#include <vector>

namespace gk {

inline constexpr int kRowsWidth = 800;   // the page's width and height (kit_state.h)
inline constexpr int kRowsHeight = 600;
inline constexpr int kBandRows = 8;      // rows of a band: a mark costs one step per band
inline constexpr int kBands = kRowsHeight / kBandRows;
static_assert(kRowsHeight % kBandRows == 0);

// Every pixel of band b (rows b * kBandRows onwards) outside columns lo[b]..hi[b] has the colour
// `ground`; a band with lo[b] > hi[b] is `ground` throughout. A writer marks what it may change
// before it writes; a mark may cover more than is written, never less.
struct PageRows {
  uint8_t ground = 0;
  int16_t lo[kBands];
  int16_t hi[kBands];

  PageRows() { Reset(0); }
  // The whole page is `colour` (it was just filled with it).
  void Reset(uint8_t colour);
  // Pixels in columns x0..x1 of rows y0..y1 may change; the box is clipped to the page and an
  // empty box marks nothing.
  void Mark(int x0, int y0, int x1, int y1) {
    x0 = x0 < 0 ? 0 : x0;
    y0 = y0 < 0 ? 0 : y0;
    x1 = x1 > kRowsWidth - 1 ? kRowsWidth - 1 : x1;
    y1 = y1 > kRowsHeight - 1 ? kRowsHeight - 1 : y1;
    if (x0 > x1 || y0 > y1) return;
    const auto left = int16_t(x0), right = int16_t(x1);
    for (int b = y0 / kBandRows, last = y1 / kBandRows; b <= last; ++b) {
      if (left < lo[b]) lo[b] = left;
      if (right > hi[b]) hi[b] = right;
    }
  }
};

// Fills the page with `colour`, writing only what may differ from it; the rows then say the
// page is `colour` throughout.
void ClearPage(uint8_t* page, PageRows& rows, uint8_t colour);

// A copy of the last picture shown, to tell whether the next one is the same: both are compared,
// and the copy brought up to date, only where either may differ from a common ground colour.
class PictureCopy {
 public:
  PictureCopy() : pixels_(std::size_t(kRowsWidth) * kRowsHeight) {}
  // True when `page` shows the same picture as the copy held (never on the first call or after
  // Forget); the copy then holds `page`, with its rows.
  bool SameAndTake(const uint8_t* page, const PageRows& rows);
  void Forget() { valid_ = false; }

 private:
  std::vector<uint8_t> pixels_;
  PageRows rows_;
  bool valid_ = false;
};

}  // namespace gk
