// Text through FreeType, monochrome, in the draw colour, with nothing painted behind the letters.
#include <algorithm>
#include <cmath>

#include "core/kit_state.h"
#include "core/trace.h"
#include "font_glyphs.h"
#include "graphkit/graphkit.h"
#include "text_layout.h"

namespace gk {

namespace {

// Draws the glyphs straight, pen starting at column penX on the baseline row edge `baseline`.
void DrawStraight(uint8_t* page, GlyphSet& glyphs, std::string_view text, int penX, int baseline,
                  uint8_t colour) {
  for (const char c : text) {
    const Glyph& g = GlyphOf(glyphs, uint8_t(c));
    const int left = penX + g.left, top = baseline - g.top;
    const int row0 = std::max(0, -top), row1 = std::min(g.rows, kPageHeight - top);
    const int col0 = std::max(0, -left), col1 = std::min(g.width, kPageWidth - left);
    for (int row = row0; row < row1; ++row) {
      uint8_t* line = page + (top + row) * kPageWidth + left;
      const uint8_t* bits = g.bits.data() + std::size_t(row) * std::size_t(g.pitch);
      // Eight columns a byte; a byte without ink is passed over whole.
      for (int col = col0; col < col1;) {
        const unsigned byte = bits[col >> 3];
        if (byte == 0) {
          col = (col | 7) + 1;
          continue;
        }
        const int end = std::min(col1, (col | 7) + 1);
        for (; col < end; ++col)
          if (byte & (0x80u >> (col & 7))) line[col] = colour;
      }
    }
    penX += g.advance;
  }
}

// The box DrawStraight may write: the union of the glyphs' bitmaps.
PageWrite StraightWrite(GlyphSet& glyphs, std::string_view text, int penX, int baseline) {
  int x0 = kPageWidth, y0 = kPageHeight, x1 = -1, y1 = -1;
  for (const char c : text) {
    const Glyph& g = GlyphOf(glyphs, uint8_t(c));
    if (g.rows > 0 && g.width > 0) {
      x0 = std::min(x0, penX + g.left);
      x1 = std::max(x1, penX + g.left + g.width - 1);
      y0 = std::min(y0, baseline - g.top);
      y1 = std::max(y1, baseline - g.top + g.rows - 1);
    }
    penX += g.advance;
  }
  return PageWrite(x0, y0, x1, y1);
}

// Draws the glyphs turned by the angle whose cosine and sine are given, counter-clockwise on the
// screen about the anchor (ax, ay); pen and baseline are relative to the anchor. Each page pixel
// near a glyph takes the glyph pixel under its centre turned back.
void DrawTurned(uint8_t* page, GlyphSet& glyphs, std::string_view text, int ax, int ay, int penX,
                int baseline, double cosA, double sinA, uint8_t colour) {
  for (const char c : text) {
    const Glyph& g = GlyphOf(glyphs, uint8_t(c));
    const int u0 = penX + g.left, v0 = baseline - g.top;
    penX += g.advance;
    if (g.rows == 0) continue;
    double minX = 1e300, maxX = -1e300, minY = 1e300, maxY = -1e300;
    const int corners[4][2] = {{u0, v0}, {u0 + g.width, v0}, {u0, v0 + g.rows}, {u0 + g.width, v0 + g.rows}};
    for (const auto& p : corners) {
      const double sx = double(p[0]) * cosA + double(p[1]) * sinA;
      const double sy = double(p[1]) * cosA - double(p[0]) * sinA;
      minX = std::min(minX, sx);
      maxX = std::max(maxX, sx);
      minY = std::min(minY, sy);
      maxY = std::max(maxY, sy);
    }
    const int x0 = std::max(0, ax + int(std::floor(minX)) - 1);
    const int x1 = std::min(kPageWidth - 1, ax + int(std::ceil(maxX)));
    const int y0 = std::max(0, ay + int(std::floor(minY)) - 1);
    const int y1 = std::min(kPageHeight - 1, ay + int(std::ceil(maxY)));
    for (int y = y0; y <= y1; ++y) {
      const double dy = double(y - ay) + 0.5;
      for (int x = x0; x <= x1; ++x) {
        const double dx = double(x - ax) + 0.5;
        const int col = int(std::floor(dx * cosA - dy * sinA)) - u0;
        const int row = int(std::floor(dx * sinA + dy * cosA)) - v0;
        if (col >= 0 && col < g.width && row >= 0 && row < g.rows && g.Ink(col, row))
          page[y * kPageWidth + x] = colour;
      }
    }
  }
}

}  // namespace

// Draws at most 255 bytes of text, each a Latin-1 character, with the current face, size,
// direction and anchor (see text_layout.h for the cell and the anchor point). Direction is in
// degrees counter-clockwise on the screen; multiples of 360 draw the glyphs straight, multiples
// of 90 turn them exactly.
void DrawTextAt(int16_t x, int16_t y, std::string_view text) {
  if (text.size() > 255) text = text.substr(0, 255);
  trace::Text("DrawTextAt", {x, y}, text);
  KitState& k = Kit();
  const TextCell cell = TextCellOf(k.fontFace, k.fontSize);
  GlyphSet* glyphs = GlyphsOf(k.fontFace, cell.pixelSize);
  if (glyphs == nullptr || text.empty()) return;
  const int width = TextWidth(*glyphs, text);  // renders every glyph before the page is held
  const PenStart pen = AnchorOffset(cell, width, k.anchorH, k.anchorV);
  const uint8_t colour = uint8_t(k.drawColor);
  int turn = k.fontDirection % 360;
  if (turn < 0) turn += 360;
  if (turn == 0) {
    PageWrite w = StraightWrite(*glyphs, text, x + pen.x, y + pen.baseline);
    DrawStraight(w.Page(), *glyphs, text, x + pen.x, y + pen.baseline, colour);
    return;
  }
  double cosA = 0.0, sinA = 0.0;
  switch (turn) {
    case 90: sinA = 1.0; break;
    case 180: cosA = -1.0; break;
    case 270: sinA = -1.0; break;
    default: {
      const double radians = double(turn) * 3.14159265358979323846 / 180.0;
      cosA = std::cos(radians);
      sinA = std::sin(radians);
    }
  }
  PageWrite w;
  DrawTurned(w.Page(), *glyphs, text, x, y, pen.x, pen.baseline, cosA, sinA, colour);
}

}  // namespace gk
