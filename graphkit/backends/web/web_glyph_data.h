// The glyphs of the web build, rendered at build time by the native kit (web_glyph_export) from
// the same font files, so that text in the page has the same pixels as in the window.
#pragma once
#include <cstdint>

namespace gk::web_glyphs {

// One font file: the FreeType face metrics the kit's text layout reads, in font units.
struct Font {
  int unitsPerEm;
  int maxAdvanceWidth;
  int ascender;   // as FreeType gives it, positive above the baseline
  int descender;  // as FreeType gives it, negative below the baseline
};

struct Glyph {
  int16_t left, top, width, rows, pitch, advance;
  uint32_t bits;  // offset of rows x pitch bytes in kBits
};

// The 256 characters of one font at one pixel size.
struct Set {
  int font;
  int pixelSize;
  const Glyph* glyphs;
};

extern const Font kFonts[];
extern const int kFontCount;
extern const int kFaceFont[4];  // the font of face slots 0-3 (faces 4-15 use slot 0's)
extern const Set kSets[];
extern const int kSetCount;
extern const uint8_t kBits[];

}  // namespace gk::web_glyphs
