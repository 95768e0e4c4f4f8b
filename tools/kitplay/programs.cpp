/*
 * Maps program names to entry functions in a table fixed at compile time. Each KITPLAY_HAS_ macro
 * brings in a program's header and the address of its routine; without the macro the name stays in
 * the table with a null pointer, so a caller has to test run before calling it. A lookup tries the
 * table first and then one extra entry that the listing leaves out.
 */
#include "programs.h"

#include "demo.h"

#ifdef KITPLAY_HAS_FREE_RECT
#include "free_rect/free_rect.h"
#define FREE_RECT_RUN &RunFreeRect
#else
#define FREE_RECT_RUN nullptr
#endif
#ifdef KITPLAY_HAS_FREE_BOX
#include "free_box/free_box.h"
#define FREE_BOX_RUN &RunFreeBox
#else
#define FREE_BOX_RUN nullptr
#endif
#ifdef KITPLAY_HAS_POINT_PAIRS
#include "point_pairs/point_pairs.h"
#define POINT_PAIRS_RUN &RunPointPairs
#else
#define POINT_PAIRS_RUN nullptr
#endif
#ifdef KITPLAY_HAS_LADDER_BOX
#include "ladder_box/ladder_box.h"
#define LADDER_BOX_RUN &RunLadderBox
#else
#define LADDER_BOX_RUN nullptr
#endif
#ifdef KITPLAY_HAS_SURFACE_SPLIT
#include "surface_split/surface_split.h"
#define SURFACE_SPLIT_RUN &RunSurfaceSplit
#else
#define SURFACE_SPLIT_RUN nullptr
#endif
#ifdef KITPLAY_HAS_PIPES_GL
#include "pipes_gl/pipes_gl.h"
#define PIPES_GL_RUN &RunPipesGL
#else
#define PIPES_GL_RUN nullptr
#endif
#ifdef KITPLAY_HAS_PIPES_WIRE
#include "pipes_wire/pipes_wire.h"
#define PIPES_WIRE_RUN &RunPipesWire
#else
#define PIPES_WIRE_RUN nullptr
#endif

namespace kitplay {

namespace {
const Program kPrograms[] = {
    {"free_rect", FREE_RECT_RUN},         {"free_box", FREE_BOX_RUN},
    {"point_pairs", POINT_PAIRS_RUN},     {"ladder_box", LADDER_BOX_RUN},
    {"surface_split", SURFACE_SPLIT_RUN}, {"pipes_gl", PIPES_GL_RUN},
    {"pipes_wire", PIPES_WIRE_RUN},
};

// Not one of the programs: a small routine that the player's own tests drive. Found by name,
// never listed.
const Program kDemo = {"kit_demo", &RunKitDemo};
}  // namespace

std::span<const Program> Programs() { return kPrograms; }

// The result points at a static object: it stays valid while the program runs and must not be
// freed.
const Program* FindProgram(std::string_view name) {
  for (const Program& p : kPrograms)
    if (p.name == name) return &p;
  return name == kDemo.name ? &kDemo : nullptr;
}

}  // namespace kitplay
