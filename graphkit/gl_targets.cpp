/*
 * Page-context calls with empty bodies: calling them changes no state.
 */
#include "gl_targets.h"

namespace gk {

void PageGLStart() {}
void PageGLStop() {}
void PageGLMakeCurrent() {}
void PageGLCopyToDrawPage() {}

}  // namespace gk
