// Cell size, pixel size, baseline split, width and anchor of the kit's text.
#include "text_layout.h"

#include "fonts.h"
#include "graphkit/runtime.h"

namespace gk {

// The rule jumps between 5 and 6: size 5 gives 40 rows, size 6 gives 6.
int CellHeight(int size) {
  if (size <= 0) size = 1;
  const int height = size <= 5 ? 8 * size : size;
  return height < kMaxCellHeight ? height : kMaxCellHeight;
}

int PixelSizeForCell(int cellHeight) {
  const LoadedFont font = FontOfFace(0);
  double unitsPerEm = 2048.0, advance = 1229.0;  // Liberation Mono, should nothing load
  if (font.face != nullptr && font.face->units_per_EM > 0 && font.face->max_advance_width > 0) {
    unitsPerEm = font.face->units_per_EM;
    advance = font.face->max_advance_width;
  }
  // For a 24-row cell with the default metrics this is 24 x 2048 / 2458 = 19.997, so 20.
  const int64_t size = RoundHalfEven(double(cellHeight) * unitsPerEm / (2.0 * advance));
  return size >= 1 ? int(size) : 1;
}

TextCell TextCellOf(int face, int size) {
  TextCell cell;
  cell.height = CellHeight(size);
  cell.pixelSize = PixelSizeForCell(cell.height);
  // Without usable metrics the whole cell lies above the baseline and descent comes out as 0.
  cell.ascent = cell.height;
  const GlyphSet* glyphs = GlyphsOf(face, cell.pixelSize);
  // These conditions keep total above zero and ascent between 0 and height.
  if (glyphs != nullptr && glyphs->ascender > 0 && glyphs->descender >= 0) {
    const double total = double(glyphs->ascender) + double(glyphs->descender);
    cell.ascent = int(RoundHalfEven(double(cell.height) * double(glyphs->ascender) / total));
  }
  // Taken as the remainder, since rounding the two parts separately could miss height by a row.
  cell.descent = cell.height - cell.ascent;
  return cell;
}

int TextWidth(GlyphSet& glyphs, std::string_view text) {
  int width = 0;
  for (const char c : text) width += GlyphOf(glyphs, uint8_t(c)).advance;
  return width;
}

PenStart AnchorOffset(const TextCell& cell, int width, int horizontal, int vertical) {
  PenStart pen;
  if (horizontal == 1) pen.x = -(width / 2);
  if (horizontal == 2) pen.x = -width;
  pen.baseline = cell.ascent;
  // With ascent 12 and descent 4 the baseline is row -4 and the cell covers rows -16 to -1.
  if (vertical == 1) pen.baseline = -cell.descent;
  if (vertical == 2) pen.baseline = 0;
  return pen;
}

}  // namespace gk
