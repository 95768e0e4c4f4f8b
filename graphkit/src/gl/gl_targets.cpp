#include "gl_targets.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/kit_state.h"
#include "egl_context.h"
#include "palette_match.h"

namespace gk {

namespace {

static_assert(EglContext::kWidth == kPageWidth && EglContext::kHeight == kPageHeight);

EglContext gPageContext;
PaletteMatcher gMatcher;
uint8_t gFrame[kPageWidth * kPageHeight * 3];  // the last frame read, RGB, top row first

// Creates the page context when it does not exist yet and makes it current; a machine without
// OpenGL ends the program with a message, as a window that cannot open does.
void EnsureCurrent() {
  std::string error;
  if (gPageContext.Create(error) && gPageContext.MakeCurrent()) return;
  if (error.empty()) error = "it cannot be made current";
  std::fprintf(stderr, "GraphKit: cannot set up the OpenGL context of the page: %s\n",
               error.c_str());
  std::fflush(stderr);
  std::_Exit(1);
}

}  // namespace

void PageGLStop() { gPageContext.Destroy(); }

void PageGLMakeCurrent() { EnsureCurrent(); }

void PageGLRelease() { gPageContext.Release(); }

// Reads the context's frame and writes it over the drawing page, each pixel as its nearest
// palette entry. Until a program has selected the page context nothing can have been drawn in
// it, and SetRedrawMode(2) is a plain repaint that leaves the page as the kit's drawing made it.
void PageGLCopyToDrawPage() {
  if (!gPageContext.Exists()) return;
  EnsureCurrent();
  gPageContext.ReadRgb(gFrame);
  PageWrite write;
  uint8_t* page = write.Page();
  for (int i = 0; i < kPageWidth * kPageHeight; ++i)
    page[i] = uint8_t(gMatcher.Nearest(gFrame[3 * i], gFrame[3 * i + 1], gFrame[3 * i + 2]));
}

}  // namespace gk
