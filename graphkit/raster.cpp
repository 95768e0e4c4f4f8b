// Lines, rectangles, bars, circles and pixels on the drawing page.
#include <cstdlib>

#include "graphkit.h"
#include "kit_state.h"
#include "trace.h"

namespace gk {

namespace {
void Put(uint8_t* page, int x, int y, int colour) {
  // Clips each pixel to the page, so callers may pass coordinates off any edge; (3, 2) lands at 2
  // * 800 + 3 = 1603.
  if (x >= 0 && x < kPageWidth && y >= 0 && y < kPageHeight) page[y * kPageWidth + x] = uint8_t(colour);
}

void Line(uint8_t* page, int x1, int y1, int x2, int y2, int colour) {
  const int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
  const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
  // With dy held negative, err weighs the two axes against each other, and both tests use the same
  // e2, so one pass may step diagonally. From (0, 0) to (4, 2) this plots (0, 0), (1, 1), (2, 1),
  // (3, 2) and (4, 2).
  int err = dx + dy;
  for (;;) {
    Put(page, x1, y1, colour);
    if (x1 == x2 && y1 == y2) break;
    const int e2 = 2 * err;
    if (e2 >= dy) { err += dy; x1 += sx; }
    if (e2 <= dx) { err += dx; y1 += sy; }
  }
}
}  // namespace

void DrawLine(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  trace::Call("DrawLine", {x1, y1, x2, y2});
  KitState& k = Kit();
  {
    PageWrite w;
    if (k.penStyle != 6) Line(w.Page(), x1, y1, x2, y2, k.drawColor);
  }
  // The current point moves to the end even when pen style 6 draws nothing.
  k.curX = x2;
  k.curY = y2;
}

void DrawRect(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  trace::Call("DrawRect", {x1, y1, x2, y2});
  KitState& k = Kit();
  PageWrite w;
  if (k.penStyle == 6) return;
  Line(w.Page(), x1, y1, x2, y1, k.drawColor);
  Line(w.Page(), x2, y1, x2, y2, k.drawColor);
  Line(w.Page(), x2, y2, x1, y2, k.drawColor);
  Line(w.Page(), x1, y2, x1, y1, k.drawColor);
}

void FillBar(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  trace::Call("FillBar", {x1, y1, x2, y2});
  KitState& k = Kit();
  // Returning before PageWrite leaves the rows unmarked and the window untold.
  if (k.fillPattern == 9) return;
  const int colour = k.fillPattern == 0 ? k.backColor : k.fillColor;
  PageWrite w;
  for (int y = std::min<int>(y1, y2); y <= std::max<int>(y1, y2); ++y)
    for (int x = std::min<int>(x1, x2); x <= std::max<int>(x1, x2); ++x) Put(w.Page(), x, y, colour);
}

void DrawCircle(int16_t cx, int16_t cy, int16_t r) {
  trace::Call("DrawCircle", {cx, cy, r});
  KitState& k = Kit();
  PageWrite w;
  // Walks one eighth of the circle and mirrors it. Radius 2 plots (2, 0) and (2, 1) with their
  // mirrors, then stops at x = 1, y = 2; a negative radius plots nothing.
  int x = r, y = 0, err = 1 - r;
  while (x >= y) {
    const int pts[8][2] = {{x, y}, {y, x}, {-y, x}, {-x, y}, {-x, -y}, {-y, -x}, {y, -x}, {x, -y}};
    for (auto& p : pts) Put(w.Page(), cx + p[0], cy + p[1], k.drawColor);
    ++y;
    if (err < 0) {
      err += 2 * y + 1;
    } else {
      --x;
      err += 2 * (y - x) + 1;
    }
  }
}

void PlotPixel(int16_t x, int16_t y, int colour) {
  trace::Call("PlotPixel", {x, y, colour});
  PageWrite w;
  Put(w.Page(), x, y, colour & 0xff);
}

}  // namespace gk
