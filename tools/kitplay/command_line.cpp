/*
 * Turns the argument list into Options and looks for output paths that would overwrite the script,
 * the trace or standard input. ParseCommandLine stops at the first fault, puts the message in
 * error and may leave options partly filled. FileClash then takes the filled Options with the
 * script's commands and returns the first clash as text, or an empty string. The name stored by
 * SetPlayerName goes into the usage text and one error message, so it must be set before those are
 * built.
 */
#include "command_line.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace kitplay {

namespace {
std::string gPlayerName = "kitplay";
}  // namespace

// The pointer holds only until SetPlayerName next changes the name.
const char* PlayerName() { return gPlayerName.c_str(); }

void SetPlayerName(const std::string& argv0) {
  // Without a slash, find_last_of gives npos, and npos + 1 wraps to 0, so the whole string is
  // kept. A path ending in a slash gives an empty name and leaves the old one.
  const std::string name = argv0.substr(argv0.find_last_of('/') + 1);
  if (!name.empty()) gPlayerName = name;
}

std::string Usage() {
  return "usage: " + gPlayerName +
         " PROGRAM [--script FILE] [--trace FILE] [--trace-input] [--trace-random] "
         "[--out DIR] [--timeout SECONDS]\n"
         "       " + gPlayerName + " --list\n";
}

bool SameFile(const std::string& a, const std::string& b) {
  namespace fs = std::filesystem;
  // This error is ignored on purpose: equivalent fails when a file does not exist yet, as an
  // output may not. The normalised paths are compared instead, so "out/../t.txt" still matches
  // "t.txt".
  std::error_code ec;
  if (fs::equivalent(a, b, ec)) return true;
  std::error_code ecA, ecB;
  const fs::path ca = fs::weakly_canonical(fs::absolute(a, ecA), ecA);
  const fs::path cb = fs::weakly_canonical(fs::absolute(b, ecB), ecB);
  return !ecA && !ecB && ca == cb;
}

namespace {
// True when `path` is the file open as standard input, a regular file: what the program reads
// from there would be overwritten by what the run writes.
bool IsStandardInput(const std::string& path) {
  struct stat input {}, file {};
  // Device and inode together identify a file, so a link or another spelling of the path matches
  // as well.
  return fstat(0, &input) == 0 && S_ISREG(input.st_mode) && stat(path.c_str(), &file) == 0 &&
         file.st_dev == input.st_dev && file.st_ino == input.st_ino;
}
}  // namespace

std::string FileClash(const Options& options, const std::vector<Command>& commands) {
  const bool script = !options.scriptPath.empty(), trace = !options.tracePath.empty();
  if (script && trace && SameFile(options.scriptPath, options.tracePath))
    return "--trace " + options.tracePath + " is the script";
  if (trace && IsStandardInput(options.tracePath))
    return "--trace " + options.tracePath + " is the program's standard input";
  for (const Command& c : commands) {
    if (c.op != Op::Snap && c.op != Op::Film) continue;
    // If c.text is an absolute path, the / operator drops outDir and keeps c.text alone.
    const std::string path = (std::filesystem::path(options.outDir) / c.text).string();
    std::string overwritten;
    if (trace && SameFile(path, options.tracePath)) {
      overwritten = "the trace " + options.tracePath;
    } else if (script && SameFile(path, options.scriptPath)) {
      overwritten = "the script " + options.scriptPath;
    } else if (IsStandardInput(path)) {
      overwritten = "the program's standard input";
    }
    if (!overwritten.empty())
      return "script line " + std::to_string(c.line) + (c.op == Op::Snap ? ": snap " : ": film ") + Quoted(c.text) + " would overwrite " + overwritten;
  }
  return {};
}

bool ParseCommandLine(const std::vector<std::string>& args, Options& options, std::string& error) {
  options = Options();
  // --list counts only as the sole argument; beside others it ends up as an unknown option below.
  if (args.size() == 1 && args[0] == "--list") {
    options.list = true;
    return true;
  }
  std::vector<std::string> given;  // the options with a value seen so far
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool takesValue = a == "--script" || a == "--trace" || a == "--out" || a == "--timeout";
    // The end of the list is tested first, so args[i + 1] is read only when it exists. The ++i in
    // the branches below relies on this check.
    if (takesValue && (i + 1 == args.size() || args[i + 1].empty())) {
      error = a + " needs a value";
      return false;
    }
    if (takesValue) {
      // One value each: a second one would silently replace the first.
      if (std::find(given.begin(), given.end(), a) != given.end()) {
        error = a + " is given twice";
        return false;
      }
      given.push_back(a);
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
      // strtod must use up the whole value, so "5s" is refused. The isfinite test turns away
      // "nan", "inf" and an overflow such as "1e999".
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
    error = std::string("the PROGRAM to play is missing (") + PlayerName() + " --list names the programs)";
    return false;
  }
  return true;
}

}  // namespace kitplay
