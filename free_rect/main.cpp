/*
 * Runs RunFreeRect through the kit, whose result becomes the exit code.
 */
#include "free_rect.h"
#include "graphkit/window.h"

int main() { return gk::RunInWindow(&RunFreeRect); }
