#include "pipes_gl_state.h"

namespace pipes_gl {

PipesGLState State;

}  // namespace pipes_gl
