// Rendered glyphs of the kit's text: 1-bit bitmaps, cached per (font, pixel size, character) so
// that a text drawn again costs no FreeType work.
#pragma once
#include <cstdint>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace gk {

// One rendered character. The pen stands on the baseline at the left edge of the character's
// advance; the bitmap's top left pixel is `left` columns right of the pen and `top` rows above
// the baseline (the row just below the baseline is row 0 of the descent).
struct Glyph {
  int left = 0;
  int top = 0;
  int width = 0;    // columns
  int rows = 0;
  int pitch = 0;    // bytes per row
  int advance = 0;  // whole pixels to the next pen position
  std::vector<uint8_t> bits;  // rows x pitch bytes, bit 7 of each byte leftmost

  bool Ink(int column, int row) const {
    return (bits[std::size_t(row) * std::size_t(pitch) + std::size_t(column >> 3)] & (0x80 >> (column & 7))) != 0;
  }
};

// The characters of one font at one pixel size, and the font's vertical metrics in font units.
struct GlyphSet {
  FT_Face face = nullptr;
  int fontId = -1;
  int pixelSize = 0;
  int unitsPerEm = 0;
  int ascender = 0;   // font units above the baseline, positive
  int descender = 0;  // font units below the baseline, positive
  Glyph glyphs[256];
  bool rendered[256] = {};
};

// The glyph set of face number `face` at `pixelSize` pixels per em, created on first use; null
// when the face has no font. The set lives as long as the process.
GlyphSet* GlyphsOf(int face, int pixelSize);

// Character `c` (a Latin-1 byte, looked up as the same Unicode code point) of the set, rendered
// monochrome on first use; a character the font has no glyph for takes the font's missing-glyph
// shape and its advance, and one that fails to render is an empty glyph of no advance.
const Glyph& GlyphOf(GlyphSet& set, uint8_t c);

}  // namespace gk
