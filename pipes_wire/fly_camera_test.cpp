// The flying camera: moves along its own axes and turns that keep a right-handed frame.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "fly_camera.h"
#include "pipes_wire_state.h"

namespace pipes_wire {
namespace {

double Dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec3 Cross(const Vec3& a, const Vec3& b) {
  return Vec3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double Length(const Vec3& v) { return std::sqrt(Dot(v, v)); }
// Exact comparison with no tolerance: the last bit counts, though 0.0 equals -0.0 and a NaN
// matches nothing.
bool Same(const Vec3& a, const Vec3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

// State is global, so it is reset on both sides of a test: each one starts from the default camera
// and leaves no turned frame behind.
class FlyCameraTest : public ::testing::Test {
 protected:
  void SetUp() override { State = PipesWireState{}; }
  void TearDown() override { State = PipesWireState{}; }
};

TEST_F(FlyCameraTest, StartsLookingFromPlusZAtTheBoxCentre) {
  const FlyCamera& c = State.camera;
  EXPECT_TRUE(Same(c.position, Vec3{0, 0, 20}));
  EXPECT_TRUE(Same(c.forward, Vec3{0, 0, -1}));
  EXPECT_TRUE(Same(c.right, Vec3{-1, 0, 0}));
  EXPECT_TRUE(Same(c.down, Vec3{0, 1, 0}));
  EXPECT_TRUE(Same(Cross(c.right, c.down), c.forward));  // right-handed
}

TEST_F(FlyCameraTest, MoveAddsTheAmountAlongTheGivenAxis) {
  struct Case {
    const char* what;
    // A pointer to member, so the axis is read from the freshly reset camera inside the loop and
    // not when the table is built.
    Vec3 FlyCamera::*axis;
    double amount;
    Vec3 expected;
  };
  // At the start right is (-1, 0, 0), so moving right takes x from 0 to -0.05. The z values are
  // written as the same sum MoveCamera forms, so that both sides round alike and the exact
  // comparison holds.
  const Case cases[] = {
      {"forward", &FlyCamera::forward, MoveStep, {0, 0, 20 + 0.05 * -1}},
      {"back", &FlyCamera::forward, -MoveStep, {0, 0, 20 + -0.05 * -1}},
      {"up the screen", &FlyCamera::down, -MoveStep, {0, -0.05, 20}},
      {"down the screen", &FlyCamera::down, MoveStep, {0, 0.05, 20}},
      {"left", &FlyCamera::right, -MoveStep, {0.05, 0, 20}},
      {"right", &FlyCamera::right, MoveStep, {-0.05, 0, 20}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    State = PipesWireState{};
    MoveCamera(State.camera.*c.axis, c.amount);
    EXPECT_TRUE(Same(State.camera.position, c.expected))
        << State.camera.position.x << " " << State.camera.position.y << " " << State.camera.position.z;
  }
  // Opposite moves cancel up to rounding.
  State = PipesWireState{};
  State.camera.position = Vec3{0.3, -7.1, 19.7};
  for (int i = 0; i < 1000; ++i) {
    MoveCamera(State.camera.forward, MoveStep);
    MoveCamera(State.camera.forward, -MoveStep);
  }
  // Only z is checked: forward is (0, 0, -1) here, so x and y have nothing but zeros added to
  // them.
  EXPECT_NEAR(State.camera.position.z, 19.7, 1e-12);
}

TEST_F(FlyCameraTest, NoTurnRescalesRightAndWorksOutDownButLeavesForwardAsItIs) {
  // cos 0 is 1 and sin 0 is 0, and right already has length 1, so the formulas return the start
  // frame exactly.
  TurnCamera(0, 0);
  EXPECT_TRUE(Same(State.camera.right, Vec3{-1, 0, 0}));
  EXPECT_TRUE(Same(State.camera.down, Vec3{0, 1, 0}));
  EXPECT_TRUE(Same(State.camera.forward, Vec3{0, 0, -1}));

  // A frame gone out of scale: right and forward of length 2, down of length 5.
  State.camera.right = Vec3{0, 2, 0};
  State.camera.forward = Vec3{2, 0, 0};
  State.camera.down = Vec3{0, 0, 5};
  // right has length sqrt(4) = 2 and becomes (0, 1, 0). The old down drops out: sin 0 removes it
  // from forward, and the new down is (2, 0, 0) x (0, 1, 0) = (0, 0, 2).
  TurnCamera(0, 0);
  EXPECT_TRUE(Same(State.camera.right, Vec3{0, 1, 0}));
  EXPECT_TRUE(Same(State.camera.forward, Vec3{2, 0, 0}));  // not rescaled
  EXPECT_TRUE(Same(State.camera.down, Vec3{0, 0, 2}));     // forward x right
}

TEST_F(FlyCameraTest, TurnsFollowTheirFormulasInTheirOrder) {
  // A frame that is not axis-aligned, and angles whose products round differently when the
  // factors are grouped otherwise.
  State.camera.right = Vec3{0.6, 0.0, -0.8};
  // Still a right-handed frame of unit vectors: 0.6 and 0.8 give length 1, and right x down is
  // (0.8, 0, 0.6), which is forward.
  State.camera.down = Vec3{0.0, 1.0, 0.0};
  State.camera.forward = Vec3{0.8, 0.0, 0.6};
  // A copy, because TurnCamera overwrites the vectors that the expected values are built from.
  const FlyCamera old = State.camera;
  const double p = 0.37, w = -1.21;
  TurnCamera(p, w);
  const double cw = std::cos(w), sw = std::sin(w), cp = std::cos(p), sp = std::sin(p);
  // These expressions keep the grouping used in TurnCamera, for example sin w * cos p before the
  // vector's coordinate. The results are compared exactly, so regrouping on one side alone can
  // fail the test.
  const Vec3 nr{cw * old.right.x - sw * old.forward.x, cw * old.right.y - sw * old.forward.y,
                cw * old.right.z - sw * old.forward.z};
  const double len = std::sqrt(nr.x * nr.x + nr.y * nr.y + nr.z * nr.z);
  const Vec3 right{nr.x / len, nr.y / len, nr.z / len};
  const Vec3 forward{sw * cp * old.right.x + sp * old.down.x + cw * cp * old.forward.x,
                     sw * cp * old.right.y + sp * old.down.y + cw * cp * old.forward.y,
                     sw * cp * old.right.z + sp * old.down.z + cw * cp * old.forward.z};
  EXPECT_TRUE(Same(State.camera.right, right));
  EXPECT_TRUE(Same(State.camera.forward, forward));
  EXPECT_TRUE(Same(State.camera.down, Vec3{forward.y * right.z - forward.z * right.y,
                                           forward.z * right.x - forward.x * right.z,
                                           forward.x * right.y - forward.y * right.x}));
}

TEST_F(FlyCameraTest, TurnsKeepARightHandedFrameAndTurnTowardsRightAndDown) {
  // The fixed seed gives the same sequence of angles on every run with the same library.
  std::mt19937_64 rng(7);
  std::uniform_real_distribution<double> angle(-0.5, 0.5);
  for (int i = 0; i < 2000; ++i) {
    // The camera is not reset between rounds, so 2000 turns build on each other and drift in the
    // frame would show.
    const FlyCamera old = State.camera;
    const double p = angle(rng), w = angle(rng);
    TurnCamera(p, w);
    const FlyCamera& c = State.camera;
    // The new forward in the old frame: (sin w cos p, sin p, cos w cos p).
    EXPECT_NEAR(Dot(c.forward, old.right), std::sin(w) * std::cos(p), 1e-9);
    EXPECT_NEAR(Dot(c.forward, old.down), std::sin(p), 1e-9);
    EXPECT_NEAR(Dot(c.forward, old.forward), std::cos(w) * std::cos(p), 1e-9);
    // The new right turns by the yaw alone.
    EXPECT_NEAR(Dot(c.right, old.down), 0, 1e-9);
    EXPECT_NEAR(Dot(c.right, old.right), std::cos(w), 1e-9);
    // Tighter than the other bounds because right is divided by its own length in every turn,
    // while errors in forward's length can carry over.
    EXPECT_NEAR(Length(c.right), 1, 1e-15);
    EXPECT_NEAR(Length(c.forward), 1, 1e-9);
    EXPECT_NEAR(Dot(c.right, c.forward), 0, 1e-9);
    // down is forward x right, so right x down gives forward back only while right has length 1
    // and is perpendicular to forward.
    const Vec3 rd = Cross(c.right, c.down);
    EXPECT_NEAR(rd.x, c.forward.x, 1e-9);
    EXPECT_NEAR(rd.y, c.forward.y, 1e-9);
    EXPECT_NEAR(rd.z, c.forward.z, 1e-9);
    // A positive yaw turns forward towards right, a positive pitch towards down.
    EXPECT_EQ(Dot(c.forward, old.right) > 0, w > 0);
    EXPECT_EQ(Dot(c.forward, old.down) > 0, p > 0);
    // EXPECT failures do not end the loop, and a broken frame would carry into the following turns
    // and repeat the report.
    if (::testing::Test::HasFailure()) break;
  }
}

}  // namespace
}  // namespace pipes_wire
