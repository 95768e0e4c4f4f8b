/*
 * Hands RunSurfaceSplit to gk::RunInWindow and returns its result as exit status.
 */
#include "graphkit/window.h"
#include "surface_split.h"

int main(int argc, char** argv) { return gk::RunInWindow(argc, argv, &RunSurfaceSplit); }
