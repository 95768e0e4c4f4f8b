// The off-screen OpenGL context that draws into the drawing page.
#pragma once

namespace gk {

void PageGLStart();           // at open: the page context exists and is current
void PageGLStop();            // at close
void PageGLMakeCurrent();     // SelectGLTarget(false)
void PageGLCopyToDrawPage();  // SetRedrawMode(2) while the page context is the target

}  // namespace gk
