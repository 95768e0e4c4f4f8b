#include "command_line.h"

#include <cmath>
#include <cstdlib>

namespace kitplay {

const char kUsage[] =
    "usage: kitplay PROGRAM [--script FILE] [--trace FILE] [--trace-input] [--trace-random] "
    "[--out DIR] [--timeout SECONDS]\n"
    "       kitplay --list\n";

bool ParseCommandLine(const std::vector<std::string>& args, Options& options, std::string& error) {
  options = Options();
  if (args.size() == 1 && args[0] == "--list") {
    options.list = true;
    return true;
  }
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool takesValue = a == "--script" || a == "--trace" || a == "--out" || a == "--timeout";
    if (takesValue && (i + 1 == args.size() || args[i + 1].empty())) {
      error = a + " needs a value";
      return false;
    }
    if (a == "--script") {
      options.scriptPath = args[++i];
    } else if (a == "--trace") {
      options.tracePath = args[++i];
    } else if (a == "--out") {
      options.outDir = args[++i];
    } else if (a == "--timeout") {
      const std::string& v = args[++i];
      char* end = nullptr;
      const double seconds = std::strtod(v.c_str(), &end);
      if (end != v.c_str() + v.size() || !std::isfinite(seconds) || seconds <= 0) {
        error = "--timeout needs a number of seconds above 0, not \"" + v + "\"";
        return false;
      }
      options.timeoutSeconds = seconds;
    } else if (a == "--trace-input") {
      options.traceInput = true;
    } else if (a == "--trace-random") {
      options.traceRandom = true;
    } else if (a.starts_with("-")) {
      error = "unknown option " + a;
      return false;
    } else if (!options.program.empty()) {
      error = "one program only, not both " + options.program + " and " + a;
      return false;
    } else {
      options.program = a;
    }
  }
  if (options.program.empty()) {
    error = "no program named";
    return false;
  }
  return true;
}

}  // namespace kitplay
