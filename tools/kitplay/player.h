// Runs one program's main routine on the headless backend, driven by a parsed script.
#pragma once
#include <string>
#include <vector>

#include "script.h"
#include "watchdog.h"

namespace kitplay {

struct RunSettings {
  std::string tracePath;  // empty: no trace
  bool traceInput = false;
  bool traceRandom = false;  // every RandomInt and RandomReal with its result
  std::string outDir;     // where `snap` writes
};

// Runs `run` under `script`. The commands before the first sync act before `run` starts (an
// `end` among them ends the run before it starts). From then on the script moves on inside the
// backend's hooks, on the program's thread: before each input reading and after each shown
// frame, state commands act at once and a sync command holds until the program has done what
// it names; `idle` holds until a poll of WaitKey with the queue empty, `polls N` counts readings
// made after the hook that reached it (`polls 0` holds until the next reading begins), `frames N` frames shown after it. `end`, or the script
// running out, ends the run at once; a script that has no sync runs out at the program's first
// reading or frame, so the trace still shows the program's start.
// Returns the player's exit status: 0 when the program ended by itself or the script ended the
// run, 2 when the run cannot be carried out (a snapshot, the trace or the program's console
// output that cannot be written), 3 at once when the script waits for a frame while the program
// waits for a key with nothing queued, or while it only polls input (a long row of readings
// with the queue empty and no frame). When `watchdog` (started by the caller with the settings'
// timeout) runs out first, the process ends with status 3. Messages go to stderr. Call at most
// once per process.
int RunScript(void (*run)(), const std::vector<Command>& script, const RunSettings& settings,
              Watchdog& watchdog);

}  // namespace kitplay
