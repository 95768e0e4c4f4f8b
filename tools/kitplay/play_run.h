// For end-to-end tests: runs the kitplay binary on a program with a script and hands back what
// it wrote.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kitplay {

struct PlayResult {
  int exitCode = -1;     // 128 + signal number when kitplay was killed by a signal
  std::string trace;     // the whole trace file
  std::string errors;    // what kitplay wrote on stderr
  std::string output;    // what the program wrote on standard output (its console)
  std::string outDir;    // where snapshots went (a fresh temporary folder per call)
};

struct PlayOptions {
  bool traceInput = false;      // --trace-input
  bool traceRandom = false;     // --trace-random
  double timeoutSeconds = 300;  // --timeout: only a guard against a hang
  std::string input;            // the program's standard input (its console); then its end
};

// Runs the kitplay binary on PROGRAM with this script text and options. The snapshots stay in
// outDir until the calling process ends.
PlayResult Play(std::string_view program, std::string_view script, const PlayOptions& options);

// The same with an empty standard input and no random numbers in the trace. The default timeout
// only guards against a hang: a run takes a few seconds at most even under the sanitizers on a
// busy machine, and no test may depend on how fast it is.
PlayResult Play(std::string_view program, std::string_view script, bool traceInput = false,
                double timeoutSeconds = 300);

// Runs a shell command line (/bin/sh -c) in a fresh temporary folder, given as outDir, with the
// shell variable KITPLAY naming the kitplay binary: for tests of the command line, the standard
// streams and the limits of the process ("ulimit -f 1; exec \"$KITPLAY\" ..."). Standard input
// is empty and standard output dropped unless the command redirects them; trace stays empty.
PlayResult PlayShell(const std::string& command);

// Reads an RGB PNG (as kitplay writes them); empty on failure.
std::vector<uint8_t> ReadPngRgb(const std::string& path, int& width, int& height);

// Lines of a trace, without the line ends.
std::vector<std::string> TraceLines(const std::string& trace);

}  // namespace kitplay
