/*
 * Reads the argument list into WindowOptions in one pass, stopping at the first argument it cannot
 * accept.
 */
#include "window_options.h"

namespace gk {

const char kWindowUsage[] = "options: [--record FILE] [--trace FILE] [--trace-input]\n";

bool ParseWindowOptions(const std::vector<std::string>& args, WindowOptions& options, std::string& error) {
  // Drops whatever the caller's struct held; after a failure, the options read before it stay set.
  options = WindowOptions();
  bool record = false, trace = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--record" || a == "--trace") {
      bool& given = a == "--record" ? record : trace;
      if (given) {
        error = a + " is given twice";
        return false;
      }
      if (i + 1 == args.size() || args[i + 1].empty()) {
        error = a + " needs a file name";
        return false;
      }
      given = true;
      (a == "--record" ? options.recordPath : options.tracePath) = args[++i];
    } else if (a == "--trace-input" && !options.traceInput) {
      options.traceInput = true;
    } else {
      // A repeated --trace-input ends up here too.
      error = "unknown option " + a;
      return false;
    }
  }
  // Checked after the loop, so --trace-input may stand before --trace.
  if (options.traceInput && !trace) {
    error = "--trace-input needs --trace";
    return false;
  }
  return true;
}

}  // namespace gk
