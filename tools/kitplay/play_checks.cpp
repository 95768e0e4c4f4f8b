/*
 * Looks things up in what a run left behind: trace lines are matched by their leading text, while
 * ReadSnapshot decodes a picture once and At and Is then probe its pixels.
 */
#include "play_checks.h"

namespace kitplay {

bool StartsWith(const std::string& line, const std::string& head) { return line.rfind(head, 0) == 0; }

int CountLines(const std::vector<std::string>& lines, const std::string& head) {
  int n = 0;
  for (const std::string& line : lines) n += StartsWith(line, head) ? 1 : 0;
  return n;
}

std::string CallLine(const std::string& op, std::initializer_list<int> args) {
  std::string s = op;
  for (int a : args) s += " " + std::to_string(a);
  return s;
}

gk::Rgb Snapshot::At(int x, int y) const {
  // Three bytes a pixel, row after row: at width 800, pixel (2, 1) starts at byte (800 + 2) * 3 =
  // 2406.
  const std::size_t at = (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 3;
  return gk::Rgb{rgb[at], rgb[at + 1], rgb[at + 2]};
}

bool Snapshot::Is(int x, int y, int colour) const {
  const gk::Rgb got = At(x, y), want = gk::kVgaPalette[std::size_t(colour) % 256];
  return got.r == want.r && got.g == want.g && got.b == want.b;
}

Snapshot ReadSnapshot(const PlayResult& run, const std::string& name) {
  Snapshot s;
  s.rgb = ReadPngRgb(run.outDir + "/" + name, s.width, s.height);
  return s;
}

}  // namespace kitplay
