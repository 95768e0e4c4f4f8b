/*
 * Hands RunPointPairs to the kit's window runner and returns its result.
 */
#include "graphkit/window.h"
#include "point_pairs.h"

int main(int argc, char** argv) { return gk::RunInWindow(argc, argv, &RunPointPairs); }
