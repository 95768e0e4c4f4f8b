// The player's command line:
//   kitplay PROGRAM [--script FILE] [--trace FILE] [--trace-input] [--trace-random] [--out DIR]
//           [--timeout SECONDS]
//   kitplay --list
#pragma once
#include <string>
#include <vector>

namespace kitplay {

struct Options {
  bool list = false;
  std::string program;
  std::string scriptPath;  // empty: no script
  std::string tracePath;   // empty: no trace
  bool traceInput = false;
  bool traceRandom = false;
  std::string outDir = ".";
  double timeoutSeconds = 60;
};

// Reads the arguments after the player's own name. False with `error` set when they do not
// form one of the two command lines above (options may come in any order around PROGRAM).
bool ParseCommandLine(const std::vector<std::string>& args, Options& options, std::string& error);

extern const char kUsage[];

}  // namespace kitplay
