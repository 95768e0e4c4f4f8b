// The player's script: one command a line, parsed up front into a list that the runner walks.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kitplay {

enum class Op { Clock, Key, Text, Mouse, Down, Up, Close, Snap, Idle, Polls, Frames, End, Film, Cut, Hold, Pace, Console };

struct Command {
  Op op = Op::End;
  int64_t line = 0;              // 1-based line of the script it came from
  std::vector<int64_t> numbers;  // clock, key, mouse, down, up, polls, frames, hold; film, pace: EVERY [MS]
  std::string text;              // the characters of `text` and `console`; the file name of `snap` and `film`
};

struct Script {
  std::vector<Command> commands;
  int64_t errorLine = 0;  // 0 when the whole script is usable
  std::string error;  // what is wrong with errorLine
};

// True for the commands that hold the script until the program has done something.
bool IsSync(Op op);

// Script text for a message: in double quotes, escaped as the trace writes texts (\", \\, \xHH
// for bytes outside printable ASCII), and no more than the first kShownBytes bytes of it.
constexpr std::size_t kShownBytes = 40;
std::string Quoted(std::string_view text);

// Parses a whole script. Stops at the first unusable line: errorLine and error say which and why,
// and commands then holds the lines before it.
Script ParseScript(std::string_view source);

// The most bytes a script may hold: far more than any script written by hand or by a test, and
// far less than the memory a runaway source (/dev/zero) would take.
constexpr std::size_t kMaxScriptBytes = std::size_t(1) << 20;

// Reads the whole script file into `source`; false with `error` set when it cannot be opened or
// read to its end (a folder, for one), or holds more than kMaxScriptBytes.
bool ReadScriptFile(const std::string& path, std::string& source, std::string& error);

}  // namespace kitplay
