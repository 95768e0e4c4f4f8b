/*
 * Runs a program's main function on the real window and closes a window left open. With arguments,
 * bad options or an output file that cannot be created give 2 before the program starts; a failed
 * write gives 1 after it.
 */
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "graphkit/graphkit.h"
#include "graphkit/window.h"
#include "window_backend.h"
#include "window_options.h"
#include "window_record.h"

namespace gk {

int RunInWindow(void (*main)()) {
  static WindowBackend backend;
  SetBackend(&backend);
  main();
  if (WindowOpen()) CloseGraphWindow();
  return 0;
}

int RunInWindow(int argc, char** argv, void (*main)()) {
  WindowOptions options;
  std::string error;
  // Skips the program name; with argc 0 the range is empty.
  if (!ParseWindowOptions(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc), options, error)) {
    std::fprintf(stderr, "GraphKit: %s\n%s", error.c_str(), kWindowUsage);
    return 2;
  }
  static WindowBackend backend;
  // Static, so exit() inside main() still runs the destructor, which closes the file without
  // Close's last wait.
  static RunRecorder recorder;
  if (!options.recordPath.empty()) {
    if (!recorder.Open(options.recordPath, error)) {
      std::fprintf(stderr, "GraphKit: %s: %s\n", error.c_str(), std::strerror(errno));
      return 2;
    }
    backend.RecordTo(&recorder);
  }
  std::FILE* trace = nullptr;
  if (!options.tracePath.empty()) {
    trace = std::fopen(options.tracePath.c_str(), "wb");
    if (trace == nullptr) {
      std::fprintf(stderr, "GraphKit: cannot write the trace %s: %s\n", options.tracePath.c_str(), std::strerror(errno));
      return 2;
    }
  }
  SetBackend(&backend);
  SetTrace(trace, options.traceInput);
  main();
  // Detached before the file is closed below.
  SetTrace(nullptr, false);
  if (WindowOpen()) CloseGraphWindow();
  int status = 0;
  // ferror also catches a write that failed earlier in the run, which the last flush alone can
  // miss.
  if (trace != nullptr && (std::fflush(trace) != 0 || std::ferror(trace) != 0 || std::fclose(trace) != 0)) {
    std::fprintf(stderr, "GraphKit: cannot write the trace %s\n", options.tracePath.c_str());
    status = 1;
  }
  if (!options.recordPath.empty() && !recorder.Close(error)) {
    std::fprintf(stderr, "GraphKit: %s: %s\n", options.recordPath.c_str(), error.c_str());
    status = 1;
  }
  return status;
}

}  // namespace gk
