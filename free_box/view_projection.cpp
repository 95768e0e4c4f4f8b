/*
 * Turns model points into kit pixels. ViewTransform reads the angles from State, so they must be
 * set before it runs; the other functions work from their arguments alone. PlanEdge drops, clips,
 * projects and cuts an edge in that order, while PlanPoint only drops or holds a mark.
 */
#include "view_projection.h"

#include <cmath>
#include <numbers>

#include "free_box_state.h"
#include "graphkit/runtime.h"

namespace free_box {

namespace {

// The kit's 16-bit coordinate range.
constexpr double kKitLow = -32768;
constexpr double kKitHigh = 32767;

// degrees * pi / 180, in that order.
double Radians(double degrees) { return degrees * std::numbers::pi / 180; }

}  // namespace

int32_t SignOf(double r) {
  if (r < 0) return -1;
  if (r > 0) return 1;
  return 0;
}

ViewPoint ViewTransform(double x, double y, double z) {
  const double a = Radians(State.AngleA);
  const double b = Radians(State.AngleB);
  const double c = Radians(State.AngleC);
  const double x1 = x * std::cos(a) - y * std::sin(a);
  const double y1 = x * std::sin(a) + y * std::cos(a);
  // Added after the turn, so the model's origin stays at depth 400 whatever the angles.
  const double d = y1 * std::cos(b) - z * std::sin(b) + kDepthOffset;
  const double y2 = y1 * std::sin(b) + z * std::cos(b);
  const double s = x1 * std::sin(c) - y2 * std::cos(c);
  const double t = x1 * std::cos(c) + y2 * std::sin(c);
  return ViewPoint{s, t, d};
}

ScreenPoint ProjectView(const ViewPoint& v, int centreX, int centreY) {
  // The divisor reaches zero at d = -500, so callers rule that depth out first.
  const double x = centreX + v.s / (v.d / kEyeDistance + 1);
  const double y = centreY + v.t / (v.d / kEyeDistance + 1);
  return ScreenPoint{x, y};
}

double HoldWithin(double value, double limit) {
  if (std::fabs(value) > limit) return SignOf(value) * limit;
  return value;
}

bool BothBehindEye(const ViewPoint& p1, const ViewPoint& p2) {
  return p1.d + kEyeDistance <= 0 && p2.d + kEyeDistance <= 0;
}

void ClipAtNearPlane(ViewPoint& p1, ViewPoint& p2) {
  const bool near1 = p1.d + kEyeDistance < kNearLimit;
  const bool near2 = p2.d + kEyeDistance < kNearLimit;
  if (!near1 && !near2) return;
  // Slopes of t over s and over d; kSteepSlope avoids a division by zero when the ends agree in s
  // or d.
  double ks = p2.s != p1.s ? (p2.t - p1.t) / (p2.s - p1.s) : kSteepSlope;
  const double kd = p2.d != p1.d ? (p2.t - p1.t) / (p2.d - p1.d) : kSteepSlope;
  // ks is a divisor below, so it must not stay zero.
  if (ks == 0) ks = kFlatSlope;
  const double bd = p1.t - p1.d * kd;
  const double bs = p1.t - p1.s * ks;
  const double tc = kd * kClipDepth + bd;
  const double sc = (tc - bs) / ks;
  if (near1) p1 = ViewPoint{sc, tc, kClipDepth};
  if (near2) p2 = ViewPoint{sc, tc, kClipDepth};
}

int16_t KitRow(double y, int maxY) {
  // Subtracting in unsigned 64 bits wraps instead of overflowing. With maxY 599, y = 350.5 rounds
  // to 350 and gives row 249.
  return int16_t(uint16_t(uint64_t(int64_t(maxY)) - uint64_t(gk::RoundHalfEven(y))));
}

bool FitsKitRange(const ScreenPoint& p, int maxY) {
  const int64_t column = gk::RoundHalfEven(p.x);
  const int64_t row = gk::RoundHalfEven(p.y);  // the kit row is maxY - row
  return column >= kKitLow && column <= kKitHigh && row >= maxY - kKitHigh && row <= maxY - kKitLow;
}

bool ClipToKitRange(ScreenPoint& a, ScreenPoint& b, int maxY) {
  // The kit row is maxY minus the rounded y: y itself must round into maxY - 32767..maxY + 32768.
  const auto low = int32_t(kKitLow), high = int32_t(kKitHigh);
  return gk::ClipToRoundedRange(a.x, a.y, b.x, b.y, low, high, maxY - high, maxY - low);
}

EdgePlan PlanEdge(ViewPoint p1, ViewPoint p2, int centreX, int centreY, int maxY) {
  // Must come before the clip, which would move both ends to depth -497, in front of the eye, and
  // make a hidden edge drawable.
  if (BothBehindEye(p1, p2)) return EdgePlan{EdgeOutcome::Hidden, 0, 0, 0, 0};
  ClipAtNearPlane(p1, p2);
  // After the clip d + 500 is at least 3, so the projection divides by 0.006 or more.
  ScreenPoint e1 = ProjectView(p1, centreX, centreY);
  ScreenPoint e2 = ProjectView(p2, centreX, centreY);
  e1.x = HoldWithin(e1.x, kSegmentLimit);
  e2.x = HoldWithin(e2.x, kSegmentLimit);
  e1.y = HoldWithin(e1.y, kSegmentLimit);
  e2.y = HoldWithin(e2.y, kSegmentLimit);
  // Cutting along the segment keeps its slope, which holding each axis at the 16-bit limits would
  // bend.
  if (!ClipToKitRange(e1, e2, maxY)) return EdgePlan{EdgeOutcome::OutOfRange, 0, 0, 0, 0};
  return EdgePlan{EdgeOutcome::Line, gk::ToKitCoord(e1.x), KitRow(e1.y, maxY), gk::ToKitCoord(e2.x),
                  KitRow(e2.y, maxY)};
}

PointPlan PlanPoint(const ViewPoint& p, int centreX, int centreY, int maxY) {
  if (p.d + kEyeDistance <= 0) return PointPlan{false, 0, 0};
  const ScreenPoint e = ProjectView(p, centreX, centreY);
  // Holding at 32000 leaves room for the row flip: with maxY 599 the largest row is 32599, still
  // within 16 bits.
  const double x = HoldWithin(e.x, kPointLimit);
  const double y = HoldWithin(e.y, kPointLimit);
  return PointPlan{true, gk::ToKitCoord(x), KitRow(y, maxY)};
}

}  // namespace free_box
