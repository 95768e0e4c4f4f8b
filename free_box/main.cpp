/*
 * Hands the whole run to RunFreeBox inside the kit's window.
 */
#include "free_box.h"
#include "graphkit/window.h"

int main(int argc, char** argv) { return gk::RunInWindow(argc, argv, &RunFreeBox); }
