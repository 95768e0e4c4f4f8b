// The player's command line:
//   kitplay PROGRAM [--script FILE] [--trace FILE] [--trace-input] [--trace-random] [--out DIR]
//           [--timeout SECONDS]
//   kitplay --list
#pragma once
#include <string>
#include <vector>

#include "script.h"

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
// form one of the two command lines above (options may come in any order around PROGRAM, each
// at most once).
bool ParseCommandLine(const std::vector<std::string>& args, Options& options, std::string& error);

// True when the two paths name the same file, existing or not: spelled alike once "." and ".."
// and symbolic links are resolved, or two links to one file.
bool SameFile(const std::string& a, const std::string& b);

// What the run would overwrite of the player's own files: a trace that is the script, a snap
// under --out that is the trace or the script, a trace or a snap that is the regular file open
// as standard input (the program's console answers). Empty when nothing, else the message (with
// the script line for a snap).
std::string FileClash(const Options& options, const std::vector<Command>& commands);

// The usage text, with the name the player was run as.
std::string Usage();

// The name the player was run as (argv[0] without its folders; "kitplay" until set), which its
// usage and every message it writes begin with.
const char* PlayerName();
void SetPlayerName(const std::string& argv0);

}  // namespace kitplay
