// The projection of one segment: depths and screen values from the start view, the cut at the
// near plane against a cut made in space, rounding, and segments beyond the kit's coordinates.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "fly_camera.h"
#include "pipes_wire_state.h"
#include "wire_projection.h"

namespace pipes_wire {
namespace {

// The window's screen centre and focal length.
constexpr double kCx = 799 / 2.0;
constexpr double kCy = 599 / 2.0;
constexpr double kF = kCx;

ScreenLine Plan(const FlyCamera& camera, Vec3 p1, Vec3 p2) {
  return ToKitLine(ProjectSegment(camera, p1, p2, kCx, kCy, kF));
}

std::string Text(const ScreenLine& l) {
  return l.drawn ? std::to_string(l.x1) + " " + std::to_string(l.y1) + " " + std::to_string(l.x2) + " " +
                       std::to_string(l.y2)
                 : "not drawn";
}

TEST(WireProjection, StartViewSeesTheWholeBoxBetweenDepths12And28) {
  const FlyCamera& cam = kStartCamera;
  for (int corner = 0; corner < 8; ++corner) {
    const Vec3 p{corner & 1 ? 8.0 : -8.0, corner & 2 ? 8.0 : -8.0, corner & 4 ? 8.0 : -8.0};
    const ViewPoint v = ToView(cam, p);
    EXPECT_EQ(v.c, p.z > 0 ? 12 : 28);
    EXPECT_EQ(v.a, -p.x);
    EXPECT_EQ(v.b, p.y);
    const ScreenLine l = Plan(cam, p, p);
    ASSERT_TRUE(l.drawn);
    EXPECT_TRUE(l.x1 >= 0 && l.x1 <= 799 && l.y1 >= 0 && l.y1 <= 599) << Text(l);
  }
  // The near face spans 399.5 -+ 399.5 * 8 / 12, the far face 399.5 -+ 399.5 * 8 / 28.
  struct Case {
    Vec3 p1, p2;
    const char* expected;
  };
  const Case cases[] = {
      {{8, 8, 8}, {-8, -8, 8}, "133 566 666 33"},
      {{8, 8, -8}, {-8, -8, -8}, "285 414 514 185"},
      {{-8, -8, 8}, {-8, -8, -8}, "666 33 514 185"},
  };
  for (const Case& c : cases) EXPECT_EQ(Text(Plan(cam, c.p1, c.p2)), c.expected);
}

TEST(WireProjection, NearPlaneCases) {
  // From the start camera a point at z has depth 20 - z.
  struct Case {
    const char* what;
    Vec3 p1, p2;
    bool visible;
  };
  const Case cases[] = {
      {"both behind the camera", {1, 1, 25}, {-3, 2, 21}, false},
      {"both just in front, below depth 2", {1, 1, 18.5}, {-3, 2, 19}, false},
      {"both at depth exactly 2", {1, 1, 18}, {-3, 2, 18}, true},
      {"one at depth 2, one below", {1, 1, 18}, {-3, 2, 19}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ScreenSegment s = ProjectSegment(kStartCamera, c.p1, c.p2, kCx, kCy, kF);
    EXPECT_EQ(s.visible, c.visible);
    EXPECT_EQ(Plan(kStartCamera, c.p1, c.p2).drawn, c.visible);
  }
  // At depth exactly 2 an end is projected as it is: a = -1, b = 1.
  const ScreenSegment both = ProjectSegment(kStartCamera, {1, 1, 18}, {-3, 2, 18}, kCx, kCy, kF);
  EXPECT_EQ(both.x1, kCx + kF * -1 / 2);
  EXPECT_EQ(both.y1, kCy + kF * 1 / 2);
  EXPECT_EQ(both.x2, kCx + kF * 3 / 2);
  EXPECT_EQ(both.y2, kCy + kF * 2 / 2);
  // An end below depth 2 moves onto the other end when that one lies at exactly 2.
  const ScreenSegment onto = ProjectSegment(kStartCamera, {1, 1, 18}, {-3, 2, 19}, kCx, kCy, kF);
  EXPECT_EQ(onto.x2, onto.x1);
  EXPECT_EQ(onto.y2, onto.y1);
}

// The oracle of the cut: the point of the segment at depth 2 found in space, then projected.
struct RealPoint {
  double x, y;
};

RealPoint ProjectAtDepth2(const FlyCamera& cam, Vec3 p1, Vec3 p2) {
  const double c1 = ToView(cam, p1).c, c2 = ToView(cam, p2).c;
  const double t = (2 - c1) / (c2 - c1);
  const Vec3 q{p1.x + t * (p2.x - p1.x), p1.y + t * (p2.y - p1.y), p1.z + t * (p2.z - p1.z)};
  const ViewPoint v = ToView(cam, q);
  return RealPoint{kCx + kF * v.a / v.c, kCy + kF * v.b / v.c};
}

TEST(WireProjection, ACrossingSegmentIsDrawnFromItsPointAtDepth2OnAgainstACutInSpace) {
  std::mt19937_64 rng(11);
  std::uniform_real_distribution<double> coord(-30, 30), angle(-3.1, 3.1);
  int checked = 0;
  for (int i = 0; i < 20000 && checked < 3000; ++i) {
    State = PipesWireState{};
    State.camera.position = Vec3{coord(rng), coord(rng), coord(rng)};
    TurnCamera(angle(rng) / 2, angle(rng));
    const FlyCamera cam = State.camera;
    const Vec3 p1{coord(rng), coord(rng), coord(rng)};
    const Vec3 p2{coord(rng), coord(rng), coord(rng)};
    const double c1 = ToView(cam, p1).c, c2 = ToView(cam, p2).c;
    if ((c1 < 2) == (c2 < 2) || std::fabs(c1 - c2) < 0.5) continue;
    ++checked;
    const ScreenSegment s = ProjectSegment(cam, p1, p2, kCx, kCy, kF);
    ASSERT_TRUE(s.visible);
    const RealPoint cut = ProjectAtDepth2(cam, p1, p2);
    const bool firstCut = c1 < 2;
    const double x = firstCut ? s.x1 : s.x2, y = firstCut ? s.y1 : s.y2;
    EXPECT_NEAR(x, cut.x, 1e-9 * std::max(1.0, std::fabs(cut.x)));
    EXPECT_NEAR(y, cut.y, 1e-9 * std::max(1.0, std::fabs(cut.y)));
    // The end in front is projected as it is.
    const ViewPoint kept = ToView(cam, firstCut ? p2 : p1);
    EXPECT_EQ(firstCut ? s.x2 : s.x1, kCx + kF * kept.a / kept.c);
    EXPECT_EQ(firstCut ? s.y2 : s.y1, kCy + kF * kept.b / kept.c);
    if (HasFailure()) break;
  }
  EXPECT_EQ(checked, 3000);
}

TEST(WireProjection, ScreenValuesRoundHalvesToTheEvenNeighbour) {
  // At depth 799 an offset of 2 along right or down is 399.5 * 2 / 799 = 1 pixel exactly.
  struct Case {
    Vec3 p;
    int16_t x, y;
  };
  const Case cases[] = {
      {{-2, 2, -779}, 400, 300},   // 400.5, 300.5
      {{-4, -2, -779}, 402, 298},  // 401.5, 298.5
      {{2, -4, -779}, 398, 298},   // 398.5, 297.5
  };
  for (const Case& c : cases) {
    const ScreenSegment s = ProjectSegment(kStartCamera, c.p, c.p, kCx, kCy, kF);
    EXPECT_EQ(s.x1 - std::floor(s.x1), 0.5);
    EXPECT_EQ(s.y1 - std::floor(s.y1), 0.5);
    const ScreenLine l = ToKitLine(s);
    ASSERT_TRUE(l.drawn);
    EXPECT_EQ(l.x1, c.x);
    EXPECT_EQ(l.y1, c.y);
  }
}

TEST(WireProjection, ValuesBeyondTheKitRangeAreCutAlongTheSegmentAndOthersPassUnchanged) {
  struct Case {
    const char* what;
    ScreenSegment s;
    const char* expected;
  };
  const Case cases[] = {
      {"inside, up to the last values that round in", {true, -32768.5, 32767.4, 12.5, -3.5}, "-32768 32767 12 -4"},
      {"negative halves to even", {true, -0.5, -1.5, -2.5, -32767.5}, "0 -2 -2 -32768"},
      {"32767.5 rounds out and is cut back", {true, 0, 7, 32767.5, 7}, "0 7 32767 7"},
      {"-32768.6 rounds out and is cut back", {true, -32768.6, 7, 0, 7}, "-32768 7 0 7"},
      {"one end far right", {true, 0, 100, 70000, 100}, "0 100 32767 100"},
      {"one end far up", {true, 10, 10, 10, -1e12}, "10 10 10 -32768"},
      {"wholly beyond", {true, 40000, 0, 50000, 10}, "not drawn"},
      {"across the whole range", {true, -1e6, 5, 1e6, 5}, "-32768 5 32767 5"},
      {"not visible", {false, 1, 2, 3, 4}, "not drawn"},
      {"not a number, the rest in range: rounds to 0", {true, std::nan(""), 2, 3, 4}, "0 2 3 4"},
      {"not a number, an end out of range", {true, std::nan(""), 2, 40000, 4}, "not drawn"},
  };
  for (const Case& c : cases) EXPECT_EQ(Text(ToKitLine(c.s)), c.expected) << c.what;

  // A cut end lies on the segment: from (0, 0) to (65534, 2), cut where x rounds to 32767.
  const ScreenLine cut = ToKitLine(ScreenSegment{true, 0, 0, 65534, 2});
  ASSERT_TRUE(cut.drawn);
  EXPECT_EQ(cut.x2, 32767);
  EXPECT_EQ(cut.y2, 1);
}

TEST(WireProjection, PointsFarOffTheAxisNearTheCameraAreCutToTheKitRange) {
  // Beyond about 81 times its depth off the view axis a point's screen value passes 32767.
  FlyCamera cam = kStartCamera;
  cam.position = Vec3{0, 0, 8.1};
  const ScreenLine l = Plan(cam, Vec3{-8, -8, 5.9}, Vec3{8, -8, 5.9});  // depth 2.2, 8 off: inside
  ASSERT_TRUE(l.drawn);
  EXPECT_EQ(Text(l), "1852 -1153 -1053 -1153");
  const ScreenLine far = Plan(cam, Vec3{-200, -8, 6.09}, Vec3{8, -8, 6.09});  // 200 off at depth 2.01
  ASSERT_TRUE(far.drawn);
  EXPECT_EQ(far.x1, 32767);
  EXPECT_EQ(far.x2, int16_t(std::nearbyint(kCx + kF * -8 / (8.1 - 6.09))));
}

}  // namespace
}  // namespace pipes_wire
