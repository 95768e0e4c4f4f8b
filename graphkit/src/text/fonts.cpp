// Face resolution through fontconfig and face loading through a FreeType library of our own.
#include "fonts.h"

#include FT_MODULE_H
#include FT_DRIVER_H
#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <cstdlib>

namespace gk {

namespace {

struct FaceName {
  const char* classic;
  const char* family;
  const char* fallback;
};

constexpr FaceName kFaceNames[4] = {
    {"Courier New", "Liberation Mono", "DejaVu Sans Mono"},
    {"MS Sans Serif", "Liberation Sans", "DejaVu Sans"},
    {"Times New Roman", "Liberation Serif", "DejaVu Serif"},
    {"Arial", "Liberation Sans", "DejaVu Sans"},
};

// Face numbers 4-15 use face 0's font.
int FaceSlot(int face) {
  const int f = face & 0x0f;
  return f < 4 ? f : 0;
}

void* FtAlloc(FT_Memory, long size) { return std::malloc(std::size_t(size)); }
void FtFree(FT_Memory, void* block) { std::free(block); }
void* FtRealloc(FT_Memory, long, long newSize, void* block) {
  return std::realloc(block, std::size_t(newSize));
}

struct Fonts {
  FT_MemoryRec_ memory{nullptr, FtAlloc, FtFree, FtRealloc};
  FT_Library library = nullptr;
  bool libraryTried = false;
  FcConfig* config = nullptr;
  bool resolved[4] = {};
  FontFile files[4];
  LoadedFont loaded[4];
  int loadedCount = 0;  // distinct files loaded; their ids are 0..loadedCount-1

  // At exit: the library with every face, and fontconfig, which otherwise keeps memory of its
  // own initialisation that leak checkers report.
  ~Fonts() {
    if (library != nullptr) FT_Done_Library(library);
    if (config != nullptr) {
      FcConfigDestroy(config);
      FcFini();
    }
  }
};

Fonts& State() {
  static Fonts fonts;
  return fonts;
}

// FT_Init_FreeType would also apply FREETYPE_PROPERTIES from the environment; building the
// library by hand leaves that out, and the properties that shape glyphs are set here instead:
// the TrueType interpreter of the classic bilevel rasterizer, whose hinting suits 1-bit glyphs.
FT_Library Library() {
  Fonts& s = State();
  if (s.libraryTried) return s.library;
  s.libraryTried = true;
  if (FT_New_Library(&s.memory, &s.library) != 0) {
    std::fprintf(stderr, "GraphKit: FreeType could not start; no text is drawn\n");
    s.library = nullptr;
    return nullptr;
  }
  FT_Add_Default_Modules(s.library);
  FT_UInt interpreter = TT_INTERPRETER_VERSION_35;
  if (FT_Property_Set(s.library, "truetype", "interpreter-version", &interpreter) != 0)
    std::fprintf(stderr, "GraphKit: FreeType refused TrueType interpreter 35; using its default\n");
  FT_Bool noDarkening = 1;
  FT_Property_Set(s.library, "autofitter", "no-stem-darkening", &noDarkening);
  return s.library;
}

FcConfig* Config() {
  Fonts& s = State();
  if (s.config == nullptr) s.config = FcInitLoadConfigAndFonts();
  return s.config;
}

std::string FirstFamily(FcPattern* font) {
  FcChar8* family = nullptr;
  if (FcPatternGetString(font, FC_FAMILY, 0, &family) != FcResultMatch) return "";
  return reinterpret_cast<const char*>(family);
}

bool HasFamily(FcPattern* font, const char* family) {
  FcChar8* value = nullptr;
  for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &value) == FcResultMatch; ++i)
    if (FcStrCmpIgnoreCase(value, reinterpret_cast<const FcChar8*>(family)) == 0) return true;
  return false;
}

// Loads the font of one face slot: the file fontconfig names, checked by the family name read
// from the file itself. A file already loaded for another slot is shared.
void Resolve(int slot) {
  Fonts& s = State();
  if (s.resolved[slot]) return;
  s.resolved[slot] = true;
  const FaceName& name = kFaceNames[slot];
  FontFile& file = s.files[slot];
  file = FindFontFile(name.family, name.fallback);
  for (int other = 0; other < 4; ++other) {
    if (other == slot || !s.resolved[other] || s.loaded[other].face == nullptr) continue;
    if (s.files[other].path == file.path && s.files[other].index == file.index) {
      file = s.files[other];
      file.wanted = name.family;
      file.fellBack = file.family != name.family;
      s.loaded[slot] = s.loaded[other];
      break;
    }
  }
  if (s.loaded[slot].face == nullptr && !file.path.empty() && Library() != nullptr) {
    FT_Face face = nullptr;
    if (FT_New_Face(s.library, file.path.c_str(), file.index, &face) == 0) {
      FT_Select_Charmap(face, FT_ENCODING_UNICODE);
      s.loaded[slot] = LoadedFont{face, s.loadedCount++};
      file.family = face->family_name != nullptr ? face->family_name : "";
      file.fellBack = file.family != name.family;
    }
  }
  if (s.loaded[slot].face == nullptr) {
    std::fprintf(stderr, "GraphKit: face %d (%s): no font could be loaded; its text is not drawn\n",
                 slot, name.classic);
    file.family.clear();
    file.fellBack = true;
  } else if (file.fellBack) {
    std::fprintf(stderr, "GraphKit: face %d (%s): %s is not installed; using %s (%s)\n", slot,
                 name.classic, name.family, file.family.c_str(), file.path.c_str());
  }
  std::fflush(stderr);
}

}  // namespace

FontFile FindFontFile(const char* family, const char* fallback) {
  FontFile file;
  file.wanted = family;
  file.fellBack = true;
  FcConfig* config = Config();
  if (config == nullptr) return file;
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(fallback));
  FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
  FcPatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_WIDTH, FC_WIDTH_NORMAL);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* font = FcFontMatch(config, pattern, &result);
  FcPatternDestroy(pattern);
  if (font == nullptr) return file;
  FcChar8* path = nullptr;
  if (FcPatternGetString(font, FC_FILE, 0, &path) == FcResultMatch) {
    file.path = reinterpret_cast<const char*>(path);
    int index = 0;
    if (FcPatternGetInteger(font, FC_INDEX, 0, &index) == FcResultMatch) file.index = index;
    file.fellBack = !HasFamily(font, family);
    file.family = file.fellBack ? FirstFamily(font) : std::string(family);
  }
  FcPatternDestroy(font);
  return file;
}

const FontFile& FontFileOfFace(int face) {
  const int slot = FaceSlot(face);
  Resolve(slot);
  return State().files[slot];
}

LoadedFont FontOfFace(int face) {
  const int slot = FaceSlot(face);
  Resolve(slot);
  return State().loaded[slot];
}

}  // namespace gk
