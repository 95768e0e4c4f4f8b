// The orbiting camera's view values: a table of cameras with their eyes, planes and up vectors
// worked out by hand, and a seeded loop against the eye built by two plain rotations.
#include "orbit_camera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

#include "pipes_gl_state.h"

namespace pipes_gl {
namespace {

// An absolute bound: the largest expected values are 20, where doubles lie about 4e-15 apart, so
// it leaves room for rounding such as 20 * cos(90 degrees), which comes out near 1e-15 and not 0.
constexpr double kTolerance = 1e-12;
const double kSqrt3 = std::sqrt(3.0);
const double kHalfSqrt2 = std::sqrt(2.0) / 2;

// One row of the table. Field of view, aspect and centre have no field here because they must come
// out the same for every camera; the loop checks them against constants.
struct CameraCase {
  const char* what;
  OrbitCamera camera;
  Vec3 eye;
  Vec3 up;
  double nearPlane;
  double farPlane;
};

// The rows at elevations of 90, 270 and -90 take ViewOf's pole branch. With azimuth 30 and
// elevation -90, sin a is 0.5 and sin e is -1, so up is (0.5 * -1, 0, -cos 30 * -1) = (-0.5, 0,
// sqrt(3) / 2).
TEST(OrbitCamera, ViewValuesTable) {
  const CameraCase cases[] = {
      {"start", {0, 30, 20}, {0, 10, 10 * kSqrt3}, {0, kSqrt3 / 2, 0}, 2.5, 140},
      {"azimuth 90: the eye on -x", {90, 0, 20}, {-20, 0, 0}, {0, 1, 0}, 2.5, 140},
      {"azimuth -90: the eye on +x", {-90, 0, 20}, {20, 0, 0}, {0, 1, 0}, 2.5, 140},
      {"azimuth 180: the eye on -z", {180, 0, 20}, {0, 0, -20}, {0, 1, 0}, 2.5, 140},
      {"azimuth 370 is azimuth 10", {370, 0, 20}, {-20 * std::sin(std::numbers::pi / 18), 0, 20 * std::cos(std::numbers::pi / 18)}, {0, 1, 0}, 2.5, 140},
      {"azimuth 45, elevation 45", {45, 45, 10}, {-5, 10 * kHalfSqrt2, 5}, {0, kHalfSqrt2, 0}, 1.25, 70},
      {"elevation -30: below the box", {0, -30, 20}, {0, -10, 10 * kSqrt3}, {0, kSqrt3 / 2, 0}, 2.5, 140},
      {"elevation 120: over the pole, up reversed", {0, 120, 20}, {0, 10 * kSqrt3, -10}, {0, -0.5, 0}, 2.5, 140},
      {"elevation 180: behind, upside down", {0, 180, 8}, {0, 0, -8}, {0, -1, 0}, 1, 56},
      {"elevation -120: under the pole, up reversed", {0, -120, 20}, {0, -10 * kSqrt3, -10}, {0, -0.5, 0}, 2.5, 140},
      {"nearer by 2000 steps of 0.01: distance 0", {0, 30, 0}, {0, 0, 0}, {0, kSqrt3 / 2, 0}, 0, 0},
      {"distance below 0: the eye on the opposite side", {0, 30, -4}, {0, -2, -2 * kSqrt3}, {0, kSqrt3 / 2, 0}, -0.5, -28},
      {"distance below 0 at azimuth 90", {90, 0, -1}, {1, 0, 0}, {0, 1, 0}, -0.125, -7},
      {"elevation 90 at azimuth 0: the picture's up along -z", {0, 90, 20}, {0, 20, 0}, {0, 0, -1}, 2.5, 140},
      {"elevation 90 at azimuth 90: up along +x", {90, 90, 20}, {0, 20, 0}, {1, 0, 0}, 2.5, 140},
      {"elevation 270: below the centre, up along +z", {0, 270, 20}, {0, -20, 0}, {0, 0, 1}, 2.5, 140},
      {"elevation -90 at azimuth 30", {30, -90, 10}, {0, -10, 0}, {-0.5, 0, kSqrt3 / 2}, 1.25, 70},
  };
  for (const CameraCase& c : cases) {
    SCOPED_TRACE(c.what);
    const CameraView v = ViewOf(c.camera);
    EXPECT_NEAR(v.eye.x, c.eye.x, kTolerance);
    EXPECT_NEAR(v.eye.y, c.eye.y, kTolerance);
    EXPECT_NEAR(v.eye.z, c.eye.z, kTolerance);
    EXPECT_NEAR(v.up.x, c.up.x, kTolerance);
    EXPECT_NEAR(v.up.y, c.up.y, kTolerance);
    EXPECT_NEAR(v.up.z, c.up.z, kTolerance);
    // Exact comparison holds for the planes: dividing by 8 only changes a double's exponent, and
    // these whole distances times 7 are whole numbers without rounding.
    EXPECT_EQ(v.nearPlane, c.nearPlane);
    EXPECT_EQ(v.farPlane, c.farPlane);
    EXPECT_EQ(v.fieldOfView, 90.0);
    EXPECT_EQ(v.aspect, 1.0);
    EXPECT_EQ(v.centre.x, 0.0);
    EXPECT_EQ(v.centre.y, 0.0);
    EXPECT_EQ(v.centre.z, 0.0);
  }
}

// Pins the constants and checks that a freshly built state agrees with them. The remembered mouse
// position must start at (0, 0), since the first right-button frame turns the camera by its
// distance from there.
TEST(OrbitCamera, StartValuesAndSettings) {
  EXPECT_EQ(kCameraStart.azimuth, 0.0);
  EXPECT_EQ(kCameraStart.elevation, 30.0);
  EXPECT_EQ(kCameraStart.distance, 20.0);
  EXPECT_EQ(FieldOfView, 90);
  EXPECT_EQ(AspectRatio, 1.0);
  const PipesGLState fresh;
  EXPECT_EQ(fresh.camera.azimuth, 0.0);
  EXPECT_EQ(fresh.camera.elevation, 30.0);
  EXPECT_EQ(fresh.camera.distance, 20.0);
  EXPECT_EQ(fresh.lastX, 0);
  EXPECT_EQ(fresh.lastY, 0);
  EXPECT_EQ(kMaxPipes, 28);
  EXPECT_TRUE(kVoluntaryTurns);
}

// The eye built another way: (0, 0, distance) lifted by the elevation towards +y, then turned
// about y so that a positive azimuth moves it towards -x. The up vector's y has the sign of the
// cosine of the elevation, so it reverses exactly while the eye is past a pole.
TEST(OrbitCamera, EyeAgreesWithTwoPlainRotationsForRandomCameras) {
  // A fixed seed repeats the same cameras on every run with a given library, so the n printed on
  // failure finds the case again.
  std::mt19937_64 rng(20240607);
  // Two full turns either way show that nothing depends on wrapped angles, and negative distances
  // cover the eye on the opposite side.
  std::uniform_real_distribution<double> angle(-720, 720), distance(-50, 50);
  for (int n = 0; n < 10000; ++n) {
    const OrbitCamera camera{angle(rng), angle(rng), distance(rng)};
    // Divides before multiplying by pi, where ViewOf multiplies first, so the two angles may
    // differ in their last bits and the eyes are compared with a tolerance.
    const double a = camera.azimuth / 180 * std::numbers::pi;
    const double e = camera.elevation / 180 * std::numbers::pi;
    const double liftedY = camera.distance * std::sin(e), liftedZ = camera.distance * std::cos(e);
    const double x = liftedZ * std::sin(-a), z = liftedZ * std::cos(-a);
    const CameraView v = ViewOf(camera);
    // Grows with the distance, as rounding errors do; the 1 keeps the bound above zero for cameras
    // close to the centre.
    const double scale = 1e-9 * (1 + std::fabs(camera.distance));
    ASSERT_NEAR(v.eye.x, x, scale) << n;
    ASSERT_NEAR(v.eye.y, liftedY, scale) << n;
    ASSERT_NEAR(v.eye.z, z, scale) << n;
    ASSERT_NEAR(std::hypot(v.eye.x, v.eye.y, v.eye.z), std::fabs(camera.distance), scale) << n;
    const double past = std::cos(e);
    // Next to a pole the two slightly different angles could give cosines of opposite sign, so the
    // sign is compared only clear of it. ViewOf's pole branch keeps cos e as the y of up, so the
    // check holds there too.
    if (std::fabs(past) > 1e-9) {
      ASSERT_EQ(v.up.y < 0, past < 0) << n << " elevation " << camera.elevation;
    }
    ASSERT_EQ(v.nearPlane, camera.distance / 8) << n;
    ASSERT_EQ(v.farPlane, camera.distance * 7) << n;
  }
}

}  // namespace
}  // namespace pipes_gl
