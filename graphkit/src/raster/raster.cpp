// Lines, rectangle outlines and single pixels on the drawing page, with the current pen.
#include "core/kit_state.h"
#include "core/trace.h"
#include "graphkit/graphkit.h"
#include "raster_line.h"

namespace gk {

// The pen's line from (x1, y1) to (x2, y2); the current position moves to (x2, y2), drawn or not.
void DrawLine(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  trace::Call("DrawLine", {x1, y1, x2, y2});
  KitState& k = Kit();
  const uint16_t pattern = PenPattern(k.penStyle, k.penPattern);
  if (pattern != 0) {
    PageWrite w;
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
  PageWrite w;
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
  PageWrite w;
  w.Page()[y * kPageWidth + x] = uint8_t(colour & 0xff);
}

}  // namespace gk
