// Where a text goes: the character cell of a font size, the pixel size the glyphs are rendered
// at, the cell's split at the baseline, the text's width and the pen start for an anchor.
#pragma once
#include <string_view>

#include "font_glyphs.h"

namespace gk {

inline constexpr int kMaxCellHeight = 1024;  // larger cells are drawn at this height

// Cell height in pixels of SetFont's size: 1-5 mean 8 x size, larger sizes the height itself,
// sizes of 0 and below count as 1; at most kMaxCellHeight.
int CellHeight(int size);

// Pixels per em for a cell height, the same for every face: chosen so that face 0, the
// fixed-pitch face, advances half the cell height per character, that is
// RoundHalfEven(cell x unitsPerEm / (2 x advance)) with face 0's advance in font units
// (13 pixels per em for the 16-pixel cell, 8 pixels a character). At least 1.
int PixelSizeForCell(int cellHeight);

// The character cell of a face at a size. The cell is exactly `height` rows; the baseline splits
// it in the ratio of the face's ascender to its descender:
// ascent = RoundHalfEven(height x ascender / (ascender + descender)), descent = height - ascent.
struct TextCell {
  int height = 0;
  int pixelSize = 0;
  int ascent = 0;   // rows of the cell above the baseline
  int descent = 0;  // rows of the cell from the baseline down
};
TextCell TextCellOf(int face, int size);

// Width of a text in pixels: the sum of its characters' advances (no kerning). Renders and caches
// any character not drawn before.
int TextWidth(GlyphSet& glyphs, std::string_view text);

// Pen start relative to the anchor point, which is the top left corner of pixel (x, y). The text's
// box spans the advance width from the pen and the cell's rows around the baseline:
// horizontal 0 puts the box's left edge on the point, 1 the point width / 2 (rounded down) from
// its left edge, 2 its right edge; vertical 0 the cell's top edge, 1 its bottom edge, 2 the
// baseline (the edge below the rows of letters without descent). Other values count as 0.
struct PenStart {
  int x = 0;         // column offset of the pen
  int baseline = 0;  // row offset of the baseline: the first row below it
};
PenStart AnchorOffset(const TextCell& cell, int width, int horizontal, int vertical);

}  // namespace gk
