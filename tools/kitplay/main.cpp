// kitplay: runs a program's main routine on the headless backend from a script, writing a trace
// of kit calls and PNG snapshots. Exit status: 0 ended normally, 2 unusable command line or
// script, 3 timed out.
#include <fcntl.h>

#include <cerrno>
#include <cinttypes>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "command_line.h"
#include "player.h"
#include "programs.h"
#include "script.h"

int main(int argc, char** argv) {
  using namespace kitplay;
  // Beyond the file size limit (ulimit -f) a write fails with EFBIG and is reported (status 2),
  // instead of the signal ending the player without a word.
  std::signal(SIGXFSZ, SIG_IGN);
  // A standard stream that was closed (">&-") keeps its number, on /dev/null opened for reading
  // only: its writes fail with "Bad file descriptor" as before, and no file the player opens
  // (the trace) takes its place.
  for (int fd = 0; fd <= 2; ++fd)
    if (fcntl(fd, F_GETFD) == -1 && errno == EBADF && open("/dev/null", O_RDONLY) != fd) return 2;
  SetPlayerName(argc > 0 ? argv[0] : "");
  Options options;
  std::string error;
  if (!ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
    std::fprintf(stderr, "%s: %s\n%s", PlayerName(), error.c_str(), Usage().c_str());
    return 2;
  }
  if (options.list) {
    for (const Program& p : Programs())
      std::printf("%.*s%s\n", int(p.name.size()), p.name.data(), p.run ? "" : " (not built yet)");
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
      std::fprintf(stderr, "%s: cannot write the list: %s\n", PlayerName(), std::strerror(errno));
      return 2;
    }
    return 0;
  }
  const Program* program = FindProgram(options.program);
  if (program == nullptr) {
    std::fprintf(stderr, "%s: no program is called %s (%s --list names them)\n", PlayerName(),
                 options.program.c_str(), PlayerName());
    return 2;
  }
  if (program->run == nullptr) {
    std::fprintf(stderr, "%s: %s is not built yet\n", PlayerName(), options.program.c_str());
    return 2;
  }

  // From here on the time limit holds: a script that never ends (a FIFO that nobody writes) or a
  // trace that cannot be opened for long must not stop the player forever.
  Watchdog watchdog(options.timeoutSeconds);
  std::string source;
  if (!options.scriptPath.empty()) {
    watchdog.Doing("reading the script " + options.scriptPath);
    if (!ReadScriptFile(options.scriptPath, source, error)) {
      std::fprintf(stderr, "%s: cannot read the script %s\n", PlayerName(), error.c_str());
      return 2;
    }
  }
  const Script script = ParseScript(source);
  if (script.errorLine != 0) {
    std::fprintf(stderr, "%s: script line %" PRId64 ": %s\n", PlayerName(), script.errorLine, script.error.c_str());
    return 2;
  }
  const std::string clash = FileClash(options, script.commands);
  if (!clash.empty()) {
    std::fprintf(stderr, "%s: %s\n", PlayerName(), clash.c_str());
    return 2;
  }

  RunSettings settings;
  settings.tracePath = options.tracePath;
  settings.traceInput = options.traceInput;
  settings.traceRandom = options.traceRandom;
  settings.outDir = options.outDir;
  return RunScript(program->run, script.commands, settings, watchdog);
}
