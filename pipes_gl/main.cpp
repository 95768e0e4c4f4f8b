/*
 * Hands RunPipesGL to the kit's window runner and returns its result.
 */
#include "graphkit/window.h"
#include "pipes_gl.h"

int main(int argc, char** argv) { return gk::RunInWindow(argc, argv, &RunPipesGL); }
