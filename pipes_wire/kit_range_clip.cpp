/*
 * Cuts a segment to the square of 16-bit coordinates. Segments already in range return at once;
 * otherwise each side narrows the kept part, enter..leave, and the ends are rewritten in place
 * only once a part is known to remain.
 */
#include "kit_range_clip.h"

#include <algorithm>
#include <cmath>

namespace pipes_wire {

namespace {
constexpr double kLow = -32768;
constexpr double kHigh = 32767;

// Rounds (halves to even) into kLow..kHigh: -32768.5 rounds to -32768, 32767.5 to 32768.
bool Fits(double v) { return v >= kLow - 0.5 && v < kHigh + 0.5; }
}  // namespace

bool ClipToKitRange(double& x1, double& y1, double& x2, double& y2) {
  if (Fits(x1) && Fits(y1) && Fits(x2) && Fits(y2)) return true;
  if (std::isnan(x1) || std::isnan(y1) || std::isnan(x2) || std::isnan(y2)) return false;
  // Liang-Barsky against the values that round into the range, widened by half a unit.
  const double low = kLow - 0.5, high = kHigh + 0.5;
  const double dx = x2 - x1, dy = y2 - y1;
  double enter = 0, leave = 1;
  // A negative rate means the segment moves inward across that side, so its crossing can only
  // raise enter; a positive one lowers leave.
  const double rate[4] = {-dx, dx, -dy, dy};
  const double room[4] = {x1 - low, high - x1, y1 - low, high - y1};
  for (int side = 0; side < 4; ++side) {
    if (rate[side] == 0) {
      if (room[side] < 0) return false;
      continue;
    }
    const double t = room[side] / rate[side];
    if (rate[side] < 0) enter = std::max(enter, t);
    else leave = std::min(leave, t);
  }
  if (enter > leave) return false;
  const double ax = x1, ay = y1;
  if (enter > 0) {
    x1 = ax + enter * dx;
    y1 = ay + enter * dy;
  }
  if (leave < 1) {
    x2 = ax + leave * dx;
    y2 = ay + leave * dy;
  }
  // A cut end can lie at 32767.5, which would round to 32768; the clamp makes it 32767.
  x1 = std::clamp(x1, kLow, kHigh);
  y1 = std::clamp(y1, kLow, kHigh);
  x2 = std::clamp(x2, kLow, kHigh);
  y2 = std::clamp(y2, kLow, kHigh);
  return true;
}

}  // namespace pipes_wire
