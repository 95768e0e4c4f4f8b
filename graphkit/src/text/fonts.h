// The kit's font faces: face numbers resolved through fontconfig to font files, each file loaded
// once into one FreeType library whose settings no environment variable can change.
//
// Face numbers (bits 0-3 of SetFont's font) and the metric-compatible families that stand in for
// the classic Windows faces:
//   0 Courier New      -> Liberation Mono   (fallback DejaVu Sans Mono)
//   1 MS Sans Serif    -> Liberation Sans   (fallback DejaVu Sans); MS Sans Serif was a bitmap
//                         face with no metric-compatible outline twin, Liberation Sans is the
//                         closest sans-serif and is what face 1 uses
//   2 Times New Roman  -> Liberation Serif  (fallback DejaVu Serif)
//   3 Arial            -> Liberation Sans   (fallback DejaVu Sans)
//   4-15               -> the same font as face 0
// When the family that loaded is not the one wanted, stderr says so once for that face.
#pragma once
#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>

namespace gk {

// Where a font came from: the family asked for, the family found and its file.
struct FontFile {
  std::string wanted;     // family asked for
  std::string family;     // family found ("" when none)
  std::string path;       // file found ("" when none)
  int index = 0;          // face index inside the file
  bool fellBack = false;  // the family found is not the one asked for
};

// Asks fontconfig for the regular upright scalable font of `family`, with `fallback` as the next
// choice; never loads anything. A family that is not installed gives fontconfig's best match.
FontFile FindFontFile(const char* family, const char* fallback);

// The font behind face number `face` (only bits 0-3 count): resolved and loaded on first use.
// After loading, `family` is the family name read from the loaded file itself.
const FontFile& FontFileOfFace(int face);

// The loaded FreeType face behind face number `face` and a small id shared by face numbers that
// use the same file; face is null when no font could be loaded (stderr says so once).
struct LoadedFont {
  FT_Face face = nullptr;
  int id = -1;
};
LoadedFont FontOfFace(int face);

}  // namespace gk
