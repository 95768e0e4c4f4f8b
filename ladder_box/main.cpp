/*
 * Passes RunLadderBox to gk::RunInWindow, whose return value becomes the exit code.
 */
#include "graphkit/window.h"
#include "ladder_box.h"

int main(int argc, char** argv) { return gk::RunInWindow(argc, argv, &RunLadderBox); }
