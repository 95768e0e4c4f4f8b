// Circles: rings of the pen's thickness around a midpoint circle, drawn row by row.
//
// The midpoint circle of radius R covers, in each row y (|y| <= R), one run of pixels lo(|y|) <=
// |x| <= hi(|y|) on either side. A ring of thickness t around radius r runs from the circle of
// radius ri = r + band.lo to the one of radius ro = r + band.hi (the pen's band): in row y it is
// the pixels inside the outer circle's outline (|x| <= hi_ro) and not strictly inside the inner
// one's (|x| >= lo_ri, when |y| <= ri). For t = 1 that is the midpoint circle itself; when ri < 0
// it is the filled disc of radius ro, so r = 0 gives one pixel, or a dot of the pen's width.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "core/kit_state.h"
#include "core/trace.h"
#include "graphkit/graphkit.h"
#include "raster_line.h"

namespace gk {

namespace {

// Rows first..first + count - 1 (count <= page height) of one circle outline: lo and hi of |x|.
struct OutlineRows {
  int first = 0;
  int count = 0;
  int lo[kPageHeight];
  int hi[kPageHeight];
};

// Fills rows.lo/hi for the midpoint circle of radius R >= 0, walking its first octant (x >= y)
// from (R, 0) and placing each point (x, y) in row y at column x and in row x at column y.
void TraceOutline(int R, OutlineRows& rows) {
  for (int i = 0; i < rows.count; ++i) {
    rows.lo[i] = R + 1;
    rows.hi[i] = -1;
  }
  const int first = rows.first, last = rows.first + rows.count - 1;
  auto mark = [&](int row, int column) {
    if (row < first || row > last) return;
    int& lo = rows.lo[row - first];
    int& hi = rows.hi[row - first];
    lo = std::min(lo, column);
    hi = std::max(hi, column);
  };
  int x = R, y = 0, err = 1 - R;
  while (x >= y) {
    mark(y, x);
    mark(x, y);
    // Later points have rows y' > y and x' >= y', or x' <= x and y' <= x': none can reach the rows
    // kept once y is past them or x is short of them.
    if (y > last || x < first) break;
    ++y;
    if (err < 0) {
      err += 2 * y + 1;
    } else {
      --x;
      err += 2 * (y - x) + 1;
    }
  }
}

void Span(uint8_t* row, int from, int to, uint8_t colour) {
  from = std::max(from, 0);
  to = std::min(to, kPageWidth - 1);
  if (from <= to) std::memset(row + from, colour, to - from + 1);
}

}  // namespace

// A ring of the pen's thickness (its style is not applied) around radius r at (cx, cy) in the draw
// colour, clipped to the page; a negative radius draws nothing.
void DrawCircle(int16_t cx, int16_t cy, int16_t r) {
  trace::Call("DrawCircle", {cx, cy, r});
  if (r < 0) return;
  KitState& k = Kit();
  const PenBand band = BandOf(k.penThickness);
  const int ro = r + band.hi, ri = r + band.lo;
  const int ylo = std::max(cy - ro, 0), yhi = std::min(cy + ro, kPageHeight - 1);
  if (ylo > yhi || cx + ro < 0 || cx - ro > kPageWidth - 1) return;
  // The rows used, as distances from the centre: first..last, fewer than the page's rows.
  const int first = cy < ylo ? ylo - cy : cy > yhi ? cy - yhi : 0;
  const int last = std::max(std::abs(ylo - cy), std::abs(yhi - cy));
  OutlineRows outerRows, innerRows;
  outerRows.first = innerRows.first = first;
  outerRows.count = innerRows.count = last - first + 1;
  TraceOutline(ro, outerRows);
  if (ri >= 0) TraceOutline(ri, innerRows);
  const uint8_t colour = uint8_t(k.drawColor);
  PageWrite w(cx - ro, ylo, cx + ro, yhi);
  for (int y = ylo; y <= yhi; ++y) {
    const int a = std::abs(y - cy) - first;
    const int outer = outerRows.hi[a];
    const int inner = ri >= 0 && a + first <= ri ? innerRows.lo[a] : 0;
    uint8_t* row = w.Page() + y * kPageWidth;
    if (inner == 0) {
      Span(row, cx - outer, cx + outer, colour);
    } else {
      Span(row, cx - outer, cx - inner, colour);
      Span(row, cx + inner, cx + outer, colour);
    }
  }
}

}  // namespace gk
