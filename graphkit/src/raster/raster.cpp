// Lines, rectangle outlines and single pixels on the drawing page, with the current pen.
#include <algorithm>

#include "core/kit_state.h"
#include "core/trace.h"
#include "graphkit/graphkit.h"
#include "raster_line.h"

namespace gk {

namespace {
// The write of a pen line or outline between the corners: their box, widened by the pen's band
// both ways.
PageWrite PenWrite(int x1, int y1, int x2, int y2, int thickness) {
  const PenBand band = BandOf(thickness);
  return PageWrite(std::min(x1, x2) + band.lo, std::min(y1, y2) + band.lo, std::max(x1, x2) + band.hi,
                   std::max(y1, y2) + band.hi);
}
}  // namespace

// The pen's line from (x1, y1) to (x2, y2); the current position moves to (x2, y2), drawn or not.
void DrawLine(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  trace::Call("DrawLine", {x1, y1, x2, y2});
  KitState& k = Kit();
  const uint16_t pattern = PenPattern(k.penStyle, k.penPattern);
  if (pattern != 0) {
    PageWrite w = PenWrite(x1, y1, x2, y2, k.penThickness);
    StrokeLine(w.Page(), x1, y1, x2, y2, uint8_t(k.drawColor), pattern, k.penThickness);
  }
  k.curX = x2;
  k.curY = y2;
}

// Four pen lines: (x1, y1) to (x2, y1) to (x2, y2) to (x1, y2) and back, each starting its pattern
// afresh. With a thick pen the horizontal sides reach over the corners by the band's width, so
// the outline is the outer box less the inner box and its corners are square. The current
// position is left where it was.
void DrawRect(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  trace::Call("DrawRect", {x1, y1, x2, y2});
  KitState& k = Kit();
  const uint16_t pattern = PenPattern(k.penStyle, k.penPattern);
  if (pattern == 0) return;
  const PenBand band = BandOf(k.penThickness);
  const int left = x1 <= x2 ? band.lo : band.hi;  // how far each horizontal side reaches outwards
  const int right = x1 <= x2 ? band.hi : band.lo;
  const uint8_t colour = uint8_t(k.drawColor);
  const int t = k.penThickness;
  // The horizontal sides reach over the corners by the band: the box of the sides, one band wider.
  PageWrite w = PenWrite(std::min(x1, x2) + band.lo, y1, std::max(x1, x2) + band.hi, y2, t);
  uint8_t* page = w.Page();
  StrokeLine(page, x1 + left, y1, x2 + right, y1, colour, pattern, t);
  StrokeLine(page, x2, y1, x2, y2, colour, pattern, t);
  StrokeLine(page, x2 + right, y2, x1 + left, y2, colour, pattern, t);
  StrokeLine(page, x1, y2, x1, y1, colour, pattern, t);
}

// One pixel in colour modulo 256, when it lies on the page; the draw colour is not touched.
void PlotPixel(int16_t x, int16_t y, int colour) {
  trace::Call("PlotPixel", {x, y, colour});
  if (x < 0 || x >= kPageWidth || y < 0 || y >= kPageHeight) return;
  PageWrite w(x, y, x, y);
  w.Page()[y * kPageWidth + x] = uint8_t(colour & 0xff);
}

}  // namespace gk
