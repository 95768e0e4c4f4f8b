// The glyph cache: monochrome FreeType rendering with the hinting meant for 1-bit output.
#include "font_glyphs.h"

#include <cstdlib>
#include <memory>

#include "fonts.h"

namespace gk {

namespace {

// Finds or creates the glyph set for a font and pixel size, then fills in each character the first
// time it is asked for. Sets are held through unique_ptr, so pointers already handed out, `last`
// included, stay valid when the vector grows. `last` spares the search when the same set is asked
// for repeatedly.
struct Cache {
  std::vector<std::unique_ptr<GlyphSet>> sets;
  GlyphSet* last = nullptr;
};

Cache& TheCache() {
  static Cache cache;
  return cache;
}

void Render(FT_Face face, int pixelSize, uint8_t c, Glyph& glyph) {
  // Sets of different sizes share one FT_Face, which holds a single current size, so another set
  // may have changed it since.
  if (face->size->metrics.y_ppem != pixelSize || face->size->metrics.x_ppem != pixelSize) {
    if (FT_Set_Pixel_Sizes(face, 0, FT_UInt(pixelSize)) != 0) return;
  }
  const FT_UInt index = FT_Get_Char_Index(face, c);
  if (FT_Load_Glyph(face, index, FT_LOAD_TARGET_MONO | FT_LOAD_NO_BITMAP) != 0) return;
  FT_GlyphSlot slot = face->glyph;
  if (slot->format != FT_GLYPH_FORMAT_BITMAP && FT_Render_Glyph(slot, FT_RENDER_MODE_MONO) != 0) return;
  const FT_Bitmap& bitmap = slot->bitmap;
  // The advance is in 64ths of a pixel, rounded to nearest: 480 (7.5 pixels) gives 8. It is stored
  // before the empty-bitmap return so that a space still moves the pen.
  glyph.advance = int((slot->advance.x + 32) >> 6);
  if (bitmap.pixel_mode != FT_PIXEL_MODE_MONO || bitmap.width == 0 || bitmap.rows == 0) return;
  glyph.left = slot->bitmap_left;
  glyph.top = slot->bitmap_top;
  glyph.width = int(bitmap.width);
  glyph.rows = int(bitmap.rows);
  // Rows are repacked without FreeType's padding: 9 columns take 2 bytes.
  glyph.pitch = (glyph.width + 7) / 8;
  glyph.bits.assign(std::size_t(glyph.pitch) * std::size_t(glyph.rows), 0);
  for (int row = 0; row < glyph.rows; ++row) {
    // A negative pitch means the rows are stored bottom up.
    const int from = bitmap.pitch >= 0 ? row : glyph.rows - 1 - row;
    const uint8_t* source = bitmap.buffer + std::ptrdiff_t(from) * std::abs(bitmap.pitch);
    for (int byte = 0; byte < glyph.pitch; ++byte)
      glyph.bits[std::size_t(row) * std::size_t(glyph.pitch) + std::size_t(byte)] = source[byte];
  }
}

}  // namespace

GlyphSet* GlyphsOf(int face, int pixelSize) {
  const LoadedFont font = FontOfFace(face);
  if (font.face == nullptr) return nullptr;
  Cache& cache = TheCache();
  if (cache.last != nullptr && cache.last->fontId == font.id && cache.last->pixelSize == pixelSize)
    return cache.last;
  for (const auto& set : cache.sets) {
    if (set->fontId == font.id && set->pixelSize == pixelSize) return cache.last = set.get();
  }
  auto set = std::make_unique<GlyphSet>();
  set->face = font.face;
  set->fontId = font.id;
  set->pixelSize = pixelSize;
  set->unitsPerEm = font.face->units_per_EM;
  set->ascender = font.face->ascender;
  // FreeType gives the descender as negative below the baseline.
  set->descender = -font.face->descender;
  cache.sets.push_back(std::move(set));
  return cache.last = cache.sets.back().get();
}

const Glyph& GlyphOf(GlyphSet& set, uint8_t c) {
  Glyph& glyph = set.glyphs[c];
  if (!set.rendered[c]) {
    // Marked before rendering, so a failed character stays empty and is not retried.
    set.rendered[c] = true;
    Render(set.face, set.pixelSize, c, glyph);
  }
  return glyph;
}

}  // namespace gk
