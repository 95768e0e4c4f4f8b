/*
 * Writes one text line for each traced call to a single sink: the name, the arguments, then any
 * results after an arrow or a text in quotes. SetTrace chooses the sink, and with none set the
 * writers return at once. The sink is neither flushed nor closed here, so its owner must keep it
 * open while it is set.
 */
#include "trace.h"

#include <cstdio>

#include "graphkit/backend.h"

namespace gk {

namespace {
std::FILE* gSink = nullptr;
bool gInputs = false;
bool gRandoms = false;

// Needs a sink and leaves the line unfinished; each caller adds the rest and the newline.
void Args(const char* op, std::initializer_list<long> args) {
  std::fputs(op, gSink);
  for (long a : args) std::fprintf(gSink, " %ld", a);
}
}  // namespace

void SetTrace(std::FILE* sink, bool withInput, bool withRandom) {
  gSink = sink;
  // Without a sink both flags are false, so either one being true implies On().
  gInputs = sink != nullptr && withInput;
  gRandoms = sink != nullptr && withRandom;
}

namespace trace {

bool On() { return gSink != nullptr; }
bool Inputs() { return gInputs; }
bool Randoms() { return gRandoms; }

void Call(const char* op, std::initializer_list<long> args) {
  if (!gSink) return;
  Args(op, args);
  std::fputc('\n', gSink);
}

void Result(const char* op, std::initializer_list<long> args, long result) {
  if (!gSink) return;
  Args(op, args);
  std::fprintf(gSink, " -> %ld\n", result);
}

void Results(const char* op, std::initializer_list<long> args, std::initializer_list<long> results) {
  if (!gSink) return;
  Args(op, args);
  std::fputs(" ->", gSink);
  for (long r : results) std::fprintf(gSink, " %ld", r);
  std::fputc('\n', gSink);
}

// %.17g: enough significant digits to read back the same double.
void RealResult(const char* op, std::initializer_list<long> args, double result) {
  if (!gSink) return;
  Args(op, args);
  std::fprintf(gSink, " -> %.17g\n", result);
}

void Text(const char* op, std::initializer_list<long> args, std::string_view text) {
  if (!gSink) return;
  Args(op, args);
  std::fputs(" \"", gSink);
  // Unsigned, so byte 0xE9 prints as \xE9 and not as a sign-extended negative number. A newline
  // becomes \x0A, which keeps each call on one line.
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') {
      std::fputc('\\', gSink);
      std::fputc(c, gSink);
    } else if (c < 0x20 || c > 0x7e) {
      std::fprintf(gSink, "\\x%02X", c);
    } else {
      std::fputc(c, gSink);
    }
  }
  std::fputs("\"\n", gSink);
}

}  // namespace trace
}  // namespace gk
