#include "graphkit/window.h"
#include "pipes_gl.h"

int main() { return gk::RunInWindow(&RunPipesGL); }
