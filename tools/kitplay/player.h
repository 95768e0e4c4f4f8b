// Runs one program's main routine on the headless backend, driven by a parsed script.
#pragma once
#include <string>
#include <vector>

#include "script.h"

namespace kitplay {

struct RunSettings {
  std::string tracePath;  // empty: no trace
  bool traceInput = false;
  std::string outDir;     // where `snap` writes
  double timeoutSeconds = 60;
};

// Runs `run` under `script` and returns the player's exit status: 0 when the program ended by
// itself or the script ended the run, 2 when the script cannot be carried out (a snapshot that
// cannot be written, a trace that cannot be opened), 3 when the time ran out first or the script
// waits for a frame that can never come. Messages go to stderr. Call at most once per process.
int RunScript(void (*run)(), const std::vector<Command>& script, const RunSettings& settings);

}  // namespace kitplay
