// Bars: a rectangle of the page filled with the current fill, as 8 x 8 tiles aligned to the page
// origin. A set bit of the tile paints the fill colour, a clear bit the background colour.
#include "raster_fill.h"

#include <algorithm>
#include <cstring>

#include "core/kit_state.h"
#include "core/trace.h"
#include "graphkit/graphkit.h"

namespace gk {

std::array<uint8_t, 8> FillTile(int pattern, const uint8_t userFill[8]) {
  std::array<uint8_t, 8> tile{};
  for (int r = 0; r < 8; ++r) {
    const uint8_t horizontal = r == 0 ? 0xff : 0x00;
    const uint8_t vertical = 0x80;
    const uint8_t rising = uint8_t(0x01 << r);
    const uint8_t falling = uint8_t(0x80 >> r);
    switch (pattern) {
      case 2: tile[r] = horizontal; break;
      case 3: tile[r] = vertical; break;
      case 4: tile[r] = horizontal | vertical; break;
      case 5: tile[r] = rising; break;
      case 6: tile[r] = falling; break;
      case 7: tile[r] = rising | falling; break;
      case 8: tile[r] = userFill[r]; break;
      default: tile[r] = 0xff; break;
    }
  }
  return tile;
}

// Fills the rectangle between the corners, both included, clipped to the page; pattern 0 is the
// background colour throughout, 1 the fill colour, 9 draws nothing.
void FillBar(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  trace::Call("FillBar", {x1, y1, x2, y2});
  KitState& k = Kit();
  if (k.fillPattern == 9) return;
  const int xlo = std::max<int>(std::min(x1, x2), 0), xhi = std::min<int>(std::max(x1, x2), kPageWidth - 1);
  const int ylo = std::max<int>(std::min(y1, y2), 0), yhi = std::min<int>(std::max(y1, y2), kPageHeight - 1);
  if (xlo > xhi || ylo > yhi) return;
  const int width = xhi - xlo + 1;
  PageWrite w(xlo, ylo, xhi, yhi);
  uint8_t* page = w.Page();
  if (k.fillPattern <= 1) {
    const int colour = k.fillPattern == 0 ? k.backColor : k.fillColor;
    for (int y = ylo; y <= yhi; ++y) std::memset(page + y * kPageWidth + xlo, colour, width);
    return;
  }
  // Each of the (at most) eight tile rows in use is spelled out once over the bar's width, then
  // copied into every page row that uses it.
  const std::array<uint8_t, 8> tile = FillTile(k.fillPattern, k.userFill);
  uint8_t rows[8][kPageWidth];
  const int used = std::min(yhi - ylo + 1, 8);
  for (int y = ylo; y < ylo + used; ++y) {
    const uint8_t bits = tile[y & 7];
    uint8_t* row = rows[y & 7];
    for (int x = xlo; x <= xhi; ++x) row[x - xlo] = uint8_t((bits >> (7 - (x & 7))) & 1 ? k.fillColor : k.backColor);
  }
  for (int y = ylo; y <= yhi; ++y) std::memcpy(page + y * kPageWidth + xlo, rows[y & 7], width);
}

}  // namespace gk
