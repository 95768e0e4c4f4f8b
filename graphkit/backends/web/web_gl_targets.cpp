// The page's OpenGL context (SelectGLTarget(false)) in the browser: none. No program draws into
// a page with OpenGL; in the page a SetRedrawMode(2) on the page target is a plain repaint, as
// it is natively before the page context exists.
#include "gl/gl_targets.h"

namespace gk {

void PageGLStart() {}
void PageGLStop() {}
void PageGLMakeCurrent() {}
void PageGLRelease() {}
void PageGLCopyToDrawPage() {}

}  // namespace gk
