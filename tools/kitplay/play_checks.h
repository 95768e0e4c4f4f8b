// What the play tests read back from a run: trace lines by their head, and snapshot pixels
// against the kit's palette.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "graphkit/palette.h"
#include "play_run.h"

namespace kitplay {

bool StartsWith(const std::string& line, const std::string& head);

// How many lines start with head ("ClearScreen", "DrawTextAt 120 ").
int CountLines(const std::vector<std::string>& lines, const std::string& head);

// A trace line of a call with integer arguments: "DrawRect 1 2 3 4".
std::string CallLine(const std::string& op, std::initializer_list<int> args);

// A snapshot as RGB pixels; empty (width 0) when it could not be read.
struct Snapshot {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;

  gk::Rgb At(int x, int y) const;
  bool Is(int x, int y, int colour) const;  // the pixel shows palette entry colour
};

Snapshot ReadSnapshot(const PlayResult& run, const std::string& name);  // NAME under outDir

}  // namespace kitplay
