#include "graphkit/graphkit.h"
#include "graphkit/window.h"
#include "window_backend.h"

namespace gk {

int RunInWindow(void (*main)()) {
  static WindowBackend backend;
  SetBackend(&backend);
  main();
  if (WindowOpen()) CloseGraphWindow();
  return 0;
}

}  // namespace gk
