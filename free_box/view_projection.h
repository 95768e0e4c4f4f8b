// The arithmetic of the turned view: view coordinates, the perspective projection, the clip at
// the plane in front of the eye and the fit of a projected segment into kit coordinates.
// Nothing here draws; the angles come from the global state.
#pragma once
#include <cstdint>

namespace free_box {

// View coordinates: s to the right, t upwards, d away from the viewer.
struct ViewPoint {
  double s;
  double t;
  double d;
};

// A projected point in window pixels with y upwards (before the flip to kit rows).
struct ScreenPoint {
  double x;
  double y;
};

inline constexpr double kDepthOffset = 400;
inline constexpr double kEyeDistance = 500;
inline constexpr double kNearLimit = 3;
inline constexpr double kClipDepth = -497;
inline constexpr double kSteepSlope = 1e10;
inline constexpr double kFlatSlope = 0.01;
inline constexpr double kSegmentLimit = 1e10;
inline constexpr double kPointLimit = 32000;

// -1, 0 or 1 as r is negative, zero or positive.
int32_t SignOf(double r);

// The model point turned by AngleA (x-y plane), then AngleB (y against z, with the depth
// offset), then AngleC (screen plane), in that order.
ViewPoint ViewTransform(double x, double y, double z);

// Perspective projection about the centre (centreX, centreY): scale 1 at depth 0.
ScreenPoint ProjectView(const ViewPoint& v, int centreX, int centreY);

// value held at +-limit when its magnitude exceeds limit; otherwise unchanged.
double HoldWithin(double value, double limit);

// True when both ends lie at or behind the eye (d + 500 <= 0).
bool BothBehindEye(const ViewPoint& p1, const ViewPoint& p2);

// When either end is closer than the near limit (d + 500 < 3), moves every such end to the
// clipping point at depth -497 computed from the two ends' slopes; other ends stay.
void ClipAtNearPlane(ViewPoint& p1, ViewPoint& p2);

// The kit row of a projected y: maxY minus y taken to the nearest integer, low 16 bits.
int16_t KitRow(double y, int maxY);

// True when the end's kit column [x] and kit row maxY - [y] both fit in 16 bits.
bool FitsKitRange(const ScreenPoint& p, int maxY);

// Cuts the real segment a-b to the part whose kit column and row fit in 16 bits. An end that
// fits, with the other end fitting too, is left exactly as it is; a cut end lies on the segment
// (to rounding) inside the range. False when no part of the segment lies in the range. The
// kit's gk::ClipToRoundedRange, with the rows' range flipped at maxY.
bool ClipToKitRange(ScreenPoint& a, ScreenPoint& b, int maxY);

// What drawing an edge comes to: nothing (both ends at or behind the eye), only the colour (the
// projected segment lies wholly outside the kit's coordinate range), or a line in kit pixels.
enum class EdgeOutcome { Hidden, OutOfRange, Line };

struct EdgePlan {
  EdgeOutcome outcome;
  int16_t x1;
  int16_t y1;
  int16_t x2;
  int16_t y2;
};

// The edge between two view points, projected about (centreX, centreY) with kit rows flipped
// at maxY: the near-plane clip, the projection, the hold at +-1e10, and the cut to the kit range.
EdgePlan PlanEdge(ViewPoint p1, ViewPoint p2, int centreX, int centreY, int maxY);

struct PointPlan {
  bool drawn;  // false at or behind the eye
  int16_t x;
  int16_t y;
};

// The mark of a view point: not drawn at or behind the eye; otherwise projected without
// clipping and held at +-32000.
PointPlan PlanPoint(const ViewPoint& p, int centreX, int centreY, int maxY);

}  // namespace free_box
