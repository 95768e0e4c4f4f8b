// The kit's fonts in the page: the faces' metrics and glyphs embedded at build time
// (web_glyph_data.h) stand where the native kit loads font files and renders with FreeType.
// Only FreeType's types are used here, for the structures the text layout reads.
#include <cstdio>
#include <memory>
#include <vector>

#include "text/font_glyphs.h"
#include "text/fonts.h"
#include "web_glyph_data.h"

namespace gk {

namespace {

// Callers keep pointers into this store. The faces vector gets its full size in the constructor
// and is not resized afterwards, and each GlyphSet sits behind its own unique_ptr, so growth of
// sets moves no GlyphSet.
struct WebFonts {
  std::vector<FT_FaceRec> faces;
  std::vector<std::unique_ptr<GlyphSet>> sets;
  bool missingTold = false;

  WebFonts() : faces(std::size_t(web_glyphs::kFontCount)) {
    for (int i = 0; i < web_glyphs::kFontCount; ++i) {
      FT_FaceRec& f = faces[std::size_t(i)];
      const web_glyphs::Font& data = web_glyphs::kFonts[i];
      // Only the four metrics below are filled; every other field stays zero or null, so the
      // record is no face to hand to FreeType's functions.
      f = FT_FaceRec{};
      f.units_per_EM = FT_UShort(data.unitsPerEm);
      f.max_advance_width = FT_Short(data.maxAdvanceWidth);
      f.ascender = FT_Short(data.ascender);
      f.descender = FT_Short(data.descender);
    }
  }
};

WebFonts& Fonts() {
  static WebFonts fonts;
  return fonts;
}

// The low four bits choose the slot, and slots 4 to 15 fall back to slot 0: face 0x12 uses slot 2,
// face 0x07 slot 0.
int FontIdOfFace(int face) {
  const int slot = face & 0x0f;
  return web_glyphs::kFaceFont[slot < 4 ? slot : 0];
}

}  // namespace

LoadedFont FontOfFace(int face) {
  const int id = FontIdOfFace(face);
  return LoadedFont{&Fonts().faces[std::size_t(id)], id};
}

// Sets are built on first request and found again by font id and exact pixel size, so faces
// sharing a font share a set. No size is scaled from another; an unmatched one gives null.
GlyphSet* GlyphsOf(int face, int pixelSize) {
  WebFonts& fonts = Fonts();
  const int id = FontIdOfFace(face);
  for (const auto& set : fonts.sets)
    if (set->fontId == id && set->pixelSize == pixelSize) return set.get();
  for (int i = 0; i < web_glyphs::kSetCount; ++i) {
    const web_glyphs::Set& data = web_glyphs::kSets[i];
    if (data.font != id || data.pixelSize != pixelSize) continue;
    auto set = std::make_unique<GlyphSet>();
    FT_FaceRec& f = fonts.faces[std::size_t(id)];
    set->face = &f;
    set->fontId = id;
    set->pixelSize = pixelSize;
    set->unitsPerEm = f.units_per_EM;
    set->ascender = f.ascender;
    // The sign is flipped: a descender of -200 units is stored as 200.
    set->descender = -f.descender;
    for (int c = 0; c < 256; ++c) {
      const web_glyphs::Glyph& g = data.glyphs[c];
      Glyph& glyph = set->glyphs[c];
      glyph.left = g.left;
      glyph.top = g.top;
      glyph.width = g.width;
      glyph.rows = g.rows;
      glyph.pitch = g.pitch;
      glyph.advance = g.advance;
      glyph.bits.assign(web_glyphs::kBits + g.bits, web_glyphs::kBits + g.bits + g.rows * g.pitch);
      // Marked for all 256 codes, which lets GlyphOf index directly without rendering.
      set->rendered[c] = true;
    }
    fonts.sets.push_back(std::move(set));
    return fonts.sets.back().get();
  }
  if (!fonts.missingTold) {
    std::fprintf(stderr, "GraphKit: no glyphs of face %d at %d pixels in this build; its text is not drawn\n",
                 face & 0x0f, pixelSize);
    fonts.missingTold = true;
  }
  return nullptr;
}

const Glyph& GlyphOf(GlyphSet& set, uint8_t c) { return set.glyphs[c]; }

}  // namespace gk
