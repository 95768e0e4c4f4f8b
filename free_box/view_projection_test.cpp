#include "view_projection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "free_box_state.h"
#include "graphkit/runtime.h"

namespace free_box {
namespace {

constexpr int kCentreX = 400, kCentreY = 300, kMaxY = 599;

void SetAngles(double a, double b, double c) {
  State = FreeBoxState{};
  State.AngleA = a;
  State.AngleB = b;
  State.AngleC = c;
}

void ExpectNear(const ViewPoint& got, const ViewPoint& want, double tolerance) {
  EXPECT_NEAR(got.s, want.s, tolerance);
  EXPECT_NEAR(got.t, want.t, tolerance);
  EXPECT_NEAR(got.d, want.d, tolerance);
}

TEST(SignOf, NegativeZeroPositive) {
  const struct {
    double r;
    int32_t sign;
  } cases[] = {{-2.5, -1}, {-1e-300, -1}, {-0.0, 0}, {0.0, 0}, {1e-300, 1}, {7, 1},
               {-std::numeric_limits<double>::infinity(), -1}, {std::numeric_limits<double>::infinity(), 1}};
  for (const auto& c : cases) EXPECT_EQ(SignOf(c.r), c.sign) << c.r;
}

TEST(ViewTransform, UnturnedViewHasXUpZLeftAndYIntoTheDepth) {
  SetAngles(0, 0, 0);
  const double points[][3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {37.25, 412.5, 598.75}, {-3, -4, -5}};
  for (const auto& p : points) {
    const ViewPoint v = ViewTransform(p[0], p[1], p[2]);
    EXPECT_EQ(v.s, -p[2]);
    EXPECT_EQ(v.t, p[0]);
    EXPECT_EQ(v.d, p[1] + 400);
  }
}

TEST(ViewTransform, QuarterAndHalfTurns) {
  // The model point (x, y, z) = (2, 3, 5) under single turns; angles are not reduced to a range.
  const struct {
    double a, b, c;
    ViewPoint want;
  } cases[] = {
      {90, 0, 0, {-5, -3, 402}},    // x-y turn: x' = -y, y' = x
      {450, 0, 0, {-5, -3, 402}},   // the same turn once more round
      {-270, 0, 0, {-5, -3, 402}},  // and from below 0
      {180, 0, 0, {-5, -2, 397}},
      {0, 90, 0, {-3, 2, 395}},     // y against z: depth from -z, z' = y
      {0, 180, 0, {5, 2, 397}},
      {0, 0, 90, {2, 5, 403}},      // screen turn: x to the right, z up
      {0, 0, -90, {-2, -5, 403}},
      {90, 90, 90, {-3, 2, 395}},   // all three: (-3, 2, 5), then depth 395 with z' = 2, then s = x'
  };
  for (const auto& c : cases) {
    SetAngles(c.a, c.b, c.c);
    SCOPED_TRACE(testing::Message() << c.a << " " << c.b << " " << c.c);
    ExpectNear(ViewTransform(2, 3, 5), c.want, 1e-12);
  }
}

TEST(ViewTransform, TurnsKeepDistancesAndTheOriginAtDepth400) {
  std::mt19937_64 rng(5);
  std::uniform_real_distribution<double> angle(-720, 720), coord(-900, 900);
  for (int round = 0; round < 500; ++round) {
    SetAngles(angle(rng), angle(rng), angle(rng));
    const ViewPoint o = ViewTransform(0, 0, 0);
    ExpectNear(o, ViewPoint{0, 0, 400}, 1e-12);
    const double p[3] = {coord(rng), coord(rng), coord(rng)}, q[3] = {coord(rng), coord(rng), coord(rng)};
    const ViewPoint vp = ViewTransform(p[0], p[1], p[2]), vq = ViewTransform(q[0], q[1], q[2]);
    const double model = std::hypot(p[0] - q[0], p[1] - q[1], p[2] - q[2]);
    const double view = std::hypot(vp.s - vq.s, vp.t - vq.t, vp.d - vq.d);
    EXPECT_NEAR(view, model, 1e-9);
  }
}

TEST(ViewTransform, SmallTurnOfTheXAxis) {
  // AngleA turns x toward y (into the depth); AngleC then turns the screen picture.
  SetAngles(30, 0, 0);
  ExpectNear(ViewTransform(1, 0, 0), ViewPoint{0, std::sqrt(3.0) / 2, 400.5}, 1e-12);
  SetAngles(0, 0, 30);
  ExpectNear(ViewTransform(1, 0, 0), ViewPoint{0.5, std::sqrt(3.0) / 2, 400}, 1e-12);
  ExpectNear(ViewTransform(0, 0, 1), ViewPoint{-std::sqrt(3.0) / 2, 0.5, 400}, 1e-12);
}

TEST(ProjectView, ScaleOneAtDepthZeroAndHalfAtDepth500) {
  const struct {
    ViewPoint v;
    double x, y;
  } cases[] = {{{100, 50, 0}, 500, 350}, {{100, 50, 500}, 450, 325}, {{-60, 30, -250}, 280, 360},
               {{0, 0, 12345}, 400, 300}};
  for (const auto& c : cases) {
    const ScreenPoint p = ProjectView(c.v, kCentreX, kCentreY);
    EXPECT_EQ(p.x, c.x);
    EXPECT_EQ(p.y, c.y);
  }
}

TEST(PlanPoint, RoundsHalvesToEvenAndFlipsRows) {
  const struct {
    ViewPoint v;
    int16_t x, y;
  } cases[] = {{{100.5, 50.5, 0}, 500, 249},   // 500.5 -> 500, 350.5 -> 350
               {{101.5, 51.5, 0}, 502, 247},   // 501.5 -> 502, 351.5 -> 352
               {{-400, -300, 0}, 0, 599},      // the bottom left corner
               {{399, 299, 0}, 799, 0}};       // the top right corner
  for (const auto& c : cases) {
    const PointPlan p = PlanPoint(c.v, kCentreX, kCentreY, kMaxY);
    EXPECT_TRUE(p.drawn);
    EXPECT_EQ(p.x, c.x);
    EXPECT_EQ(p.y, c.y);
  }
}

TEST(PlanPoint, JustInFrontOfTheEyeHeldAt32000AndAtTheEyeDropped) {
  // d + 500 = 1: the scale is 1 / 500, so s = 100 lands at 50400 and t = -100 at -49700.
  PointPlan p = PlanPoint(ViewPoint{100, -100, -499}, kCentreX, kCentreY, kMaxY);
  EXPECT_TRUE(p.drawn);
  EXPECT_EQ(p.x, 32000);
  EXPECT_EQ(p.y, 599 + 32000);
  p = PlanPoint(ViewPoint{-200, 200, -498}, kCentreX, kCentreY, kMaxY);
  EXPECT_TRUE(p.drawn);
  EXPECT_EQ(p.x, -32000);
  EXPECT_EQ(p.y, 599 - 32000);
  // Within the hold: 400 + 10 / (2 / 500) = 2900.
  p = PlanPoint(ViewPoint{10, 0, -498}, kCentreX, kCentreY, kMaxY);
  EXPECT_EQ(p.x, 2900);
  EXPECT_FALSE(PlanPoint(ViewPoint{1, 1, -500}, kCentreX, kCentreY, kMaxY).drawn);
  EXPECT_FALSE(PlanPoint(ViewPoint{1, 1, -800}, kCentreX, kCentreY, kMaxY).drawn);
}

TEST(NearPlane, BothEndsAtOrBehindTheEyeHideTheEdge) {
  const struct {
    double d1, d2;
    bool hidden;
  } cases[] = {{-500, -500, true}, {-600, -900, true}, {-500, -499.5, false}, {-700, 100, false}, {0, 0, false}};
  for (const auto& c : cases) {
    const ViewPoint p1{1, 2, c.d1}, p2{3, 4, c.d2};
    EXPECT_EQ(BothBehindEye(p1, p2), c.hidden) << c.d1 << " " << c.d2;
    EXPECT_EQ(PlanEdge(p1, p2, kCentreX, kCentreY, kMaxY).outcome == EdgeOutcome::Hidden, c.hidden);
  }
}

// The point of the segment p-q at depth -497.
ViewPoint AtClipDepth(const ViewPoint& p, const ViewPoint& q) {
  const double along = (-497 - p.d) / (q.d - p.d);
  return ViewPoint{p.s + along * (q.s - p.s), p.t + along * (q.t - p.t), -497};
}

TEST(NearPlane, OneNearEndMovesToTheSegmentAtDepthMinus497) {
  const struct {
    ViewPoint far, near;
  } cases[] = {
      {{10, 20, 100}, {-50, -40, -700}},   // behind the eye
      {{10, 20, 100}, {-50, -40, -498}},   // in front of the eye, closer than the limit
      {{10, 20, 100}, {10, -40, -700}},    // equal s
      {{-30, 5, -497}, {70, 8, -497.5}},   // the far end exactly at the limit stays
  };
  for (const auto& c : cases) {
    for (bool nearFirst : {false, true}) {
      ViewPoint p1 = nearFirst ? c.near : c.far, p2 = nearFirst ? c.far : c.near;
      ClipAtNearPlane(p1, p2);
      const ViewPoint& kept = nearFirst ? p2 : p1;
      const ViewPoint& moved = nearFirst ? p1 : p2;
      SCOPED_TRACE(testing::Message() << c.near.s << " " << c.near.d << " near first " << nearFirst);
      EXPECT_EQ(kept.s, c.far.s);
      EXPECT_EQ(kept.t, c.far.t);
      EXPECT_EQ(kept.d, c.far.d);
      ExpectNear(moved, AtClipDepth(c.far, c.near), 1e-6);
      EXPECT_EQ(moved.d, -497);
    }
  }
}

TEST(NearPlane, EqualTTakesTheFirstEndsS) {
  // ks = 0 is replaced by 0.01, which puts the clipping point at s1 whatever the ends' s.
  ViewPoint p1{10, 20, 100}, p2{-50, 20, -700};
  ClipAtNearPlane(p1, p2);
  EXPECT_EQ(p1.s, 10);
  ExpectNear(p2, ViewPoint{10, 20, -497}, 1e-9);
  p1 = ViewPoint{-50, 20, -700};
  p2 = ViewPoint{10, 20, 100};
  ClipAtNearPlane(p1, p2);
  ExpectNear(p1, ViewPoint{-50, 20, -497}, 1e-9);
  EXPECT_EQ(p2.s, 10);
}

TEST(NearPlane, BothEndsNearShrinkToOneDot) {
  const struct {
    ViewPoint p1, p2;
  } cases[] = {
      {{10, 20, -498}, {-50, -40, -900}},   // one in front of the eye, one behind
      {{10, 20, -499}, {-50, -40, -498}},   // both in front, both closer than the limit
      {{10, 20, -498.5}, {-50, -40, -498.5}},  // equal d: kd = 1e10
  };
  for (const auto& c : cases) {
    ViewPoint p1 = c.p1, p2 = c.p2;
    ClipAtNearPlane(p1, p2);
    EXPECT_EQ(p1.s, p2.s);
    EXPECT_EQ(p1.t, p2.t);
    EXPECT_EQ(p1.d, -497);
    EXPECT_EQ(p2.d, -497);
  }
  // Equal d at 1.5 before the limit: tc = 1e10 * 1.5 + t1 (to rounding), far outside any window.
  ViewPoint p1{10, 20, -498.5}, p2{-50, -40, -498.5};
  ClipAtNearPlane(p1, p2);
  EXPECT_NEAR(p1.t, 1.5e10 + 20, 0.01);
  EXPECT_EQ(PlanEdge(ViewPoint{10, 20, -498.5}, ViewPoint{-50, -40, -498.5}, kCentreX, kCentreY, kMaxY).outcome,
            EdgeOutcome::OutOfRange);
}

TEST(NearPlane, EndsAtOrBeyondTheLimitAreNotClipped) {
  ViewPoint p1{10, 20, -497}, p2{-50, -40, 300};
  ClipAtNearPlane(p1, p2);
  EXPECT_EQ(p1.s, 10);
  EXPECT_EQ(p1.t, 20);
  EXPECT_EQ(p2.s, -50);
  EXPECT_EQ(p2.d, 300);
}

TEST(PlanEdge, SegmentsThatFitAreDrawnAsProjected) {
  // Ends at (500.5, 350.5) and (301.5, 100): halves to even, rows flipped at 599.
  const EdgePlan e = PlanEdge(ViewPoint{100.5, 50.5, 0}, ViewPoint{-98.5, -200, 0}, kCentreX, kCentreY, kMaxY);
  EXPECT_EQ(e.outcome, EdgeOutcome::Line);
  EXPECT_EQ(e.x1, 500);
  EXPECT_EQ(e.y1, 249);
  EXPECT_EQ(e.x2, 302);
  EXPECT_EQ(e.y2, 499);
  // The largest columns and rows that fit, held to no other range.
  const EdgePlan wide = PlanEdge(ViewPoint{32367.4, 299 + 32768, 0}, ViewPoint{-33168, 299 - 32767.4, 0},
                                 kCentreX, kCentreY, kMaxY);
  EXPECT_EQ(wide.outcome, EdgeOutcome::Line);
  EXPECT_EQ(wide.x1, 32767);
  EXPECT_EQ(wide.y1, -32768);
  EXPECT_EQ(wide.x2, -32768);
  EXPECT_EQ(wide.y2, 32767);
}

TEST(PlanEdge, FarEndIsCutAtTheKitRangeInsteadOfWrapping) {
  // From the centre to an end at depth -496 (scale 1/125): s = 400 projects to x = 50400, whose
  // low 16 bits would be -15136, a line across the window to the left.
  EdgePlan e = PlanEdge(ViewPoint{0, 0, 0}, ViewPoint{400, 0, -496}, kCentreX, kCentreY, kMaxY);
  EXPECT_EQ(e.outcome, EdgeOutcome::Line);
  EXPECT_EQ(e.x1, 400);
  EXPECT_EQ(e.y1, 299);
  EXPECT_EQ(e.x2, 32767);
  EXPECT_EQ(e.y2, 299);
  // Slope 1/2 up the window: the true segment passes the right window edge (x 799) at y 499.5,
  // row 99.5; the line drawn must pass there too.
  e = PlanEdge(ViewPoint{0, 0, 0}, ViewPoint{400, 200, -496}, kCentreX, kCentreY, kMaxY);
  EXPECT_EQ(e.outcome, EdgeOutcome::Line);
  EXPECT_EQ(e.x1, 400);
  EXPECT_EQ(e.y1, 299);
  EXPECT_EQ(e.x2, 32767);
  const double rowAt799 = e.y1 + (799.0 - e.x1) * (e.y2 - e.y1) / (e.x2 - e.x1);
  EXPECT_NEAR(rowAt799, 99.5, 0.5);
  // Down the window past the last row that fits: y = 300 - 50000, row 50299.
  e = PlanEdge(ViewPoint{0, 0, 0}, ViewPoint{0, -400, -496}, kCentreX, kCentreY, kMaxY);
  EXPECT_EQ(e.outcome, EdgeOutcome::Line);
  EXPECT_EQ(e.x2, 400);
  EXPECT_EQ(e.y2, 32767);
}

TEST(ClipToKitRange, Cases) {
  const struct {
    ScreenPoint a, b;
    bool visible;
    ScreenPoint wantA, wantB;
  } cases[] = {
      // both fit: untouched, even past the integer bounds by less than half a pixel
      {{32767.4, 10}, {-32768.5, 20}, true, {32767.4, 10}, {-32768.5, 20}},
      // one end out on the right
      {{0, 300}, {65536, 300}, true, {0, 300}, {32767, 300}},
      // 32767.5 rounds to 32768: out, cut back to 32767
      {{0, 300}, {32767.5, 300}, true, {0, 300}, {32767, 300}},
      // both out, crossing the whole range
      {{-50000, 300}, {50000, 300}, true, {-32768, 300}, {32767, 300}},
      // rows: y below 599 - 32767 and above 599 + 32768
      {{400, -40000}, {400, 40000}, true, {400, 599 - 32767}, {400, 599 + 32768}},
      // both out on the same side, or passing by a corner
      {{40000, 300}, {50000, 400}, false, {}, {}},
      {{30000, 599 + 40000}, {40000, 599 + 30000}, false, {}, {}},
  };
  for (const auto& c : cases) {
    ScreenPoint a = c.a, b = c.b;
    SCOPED_TRACE(testing::Message() << c.a.x << "," << c.a.y << " - " << c.b.x << "," << c.b.y);
    ASSERT_EQ(ClipToKitRange(a, b, kMaxY), c.visible);
    if (!c.visible) continue;
    EXPECT_NEAR(a.x, c.wantA.x, 1e-9);
    EXPECT_NEAR(a.y, c.wantA.y, 1e-9);
    EXPECT_NEAR(b.x, c.wantB.x, 1e-9);
    EXPECT_NEAR(b.y, c.wantB.y, 1e-9);
  }
}

// Distance from p to the segment a-b.
double DistanceToSegment(double px, double py, double ax, double ay, double bx, double by) {
  const double dx = bx - ax, dy = by - ay, len2 = dx * dx + dy * dy;
  double along = len2 > 0 ? ((px - ax) * dx + (py - ay) * dy) / len2 : 0;
  along = std::fmax(0, std::fmin(1, along));
  return std::hypot(px - (ax + along * dx), py - (ay + along * dy));
}

TEST(ClipToKitRange, WhatLiesInTheWindowIsDrawnAndNothingWraps) {
  // Random segments reaching far beyond the 16-bit range. Oracle: points sampled along the true
  // segment; those inside the window must lie within a pixel of the line in kit pixels, and a
  // segment reported invisible must have no sample inside the range.
  std::mt19937_64 rng(77);
  std::uniform_real_distribution<double> far(-200000, 200000), near(-2000, 2000);
  for (int round = 0; round < 2000; ++round) {
    ScreenPoint a{near(rng), near(rng)}, b{far(rng), far(rng)};
    if (round % 3 == 1) a = ScreenPoint{far(rng), far(rng)};
    const ScreenPoint a0 = a, b0 = b;
    const bool visible = ClipToKitRange(a, b, kMaxY);
    int inRange = 0;
    for (int i = 0; i <= 4000; ++i) {
      const double f = i / 4000.0;
      const double x = a0.x + f * (b0.x - a0.x), y = a0.y + f * (b0.y - a0.y);
      const bool inside = x > -32767 && x < 32766 && y > kMaxY - 32766 && y < kMaxY + 32767;
      inRange += inside;
      if (visible && x >= 0 && x <= 799 && y >= 0 && y <= kMaxY) {
        const double kx1 = gk::ToKitCoord(a.x), ky1 = KitRow(a.y, kMaxY);
        const double kx2 = gk::ToKitCoord(b.x), ky2 = KitRow(b.y, kMaxY);
        EXPECT_LE(DistanceToSegment(x, kMaxY - y, kx1, ky1, kx2, ky2), 1.0) << round;
      }
    }
    if (visible) {
      EXPECT_TRUE(FitsKitRange(a, kMaxY)) << round;
      EXPECT_TRUE(FitsKitRange(b, kMaxY)) << round;
    } else {
      EXPECT_EQ(inRange, 0) << round;
    }
  }
}

}  // namespace
}  // namespace free_box
