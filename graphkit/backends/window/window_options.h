// The options every program takes in the window, read by the kit (RunInWindow) and not by the
// programs:
//   --record FILE   write the run as a player script while it runs
//   --trace FILE    write the trace of kit calls in the player's format
//   --trace-input   with the input readings in the trace
#pragma once
#include <string>
#include <vector>

namespace gk {

struct WindowOptions {
  std::string recordPath;
  std::string tracePath;
  bool traceInput = false;
};

// False with `error` set for anything else, an option given twice or a value missing.
bool ParseWindowOptions(const std::vector<std::string>& args, WindowOptions& options, std::string& error);

extern const char kWindowUsage[];

}  // namespace gk
