/*
 * Prints a message to stderr and returns 1 without calling main.
 */
#include <cstdio>

#include "window.h"

namespace gk {

int RunInWindow(void (*main)()) {
  (void)main;
  std::fprintf(stderr, "GraphKit: the window backend is not built yet\n");
  return 1;
}

}  // namespace gk
