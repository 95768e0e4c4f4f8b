/*
 * Hands RunPipesWire to the window runner, whose result becomes the exit code.
 */
#include "graphkit/window.h"
#include "pipes_wire.h"

int main(int argc, char** argv) { return gk::RunInWindow(argc, argv, &RunPipesWire); }
