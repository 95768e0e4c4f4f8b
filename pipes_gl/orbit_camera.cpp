#include "orbit_camera.h"

#include <cmath>
#include <numbers>

namespace pipes_gl {

namespace {
// Below this |cos e| the eye is at a pole, as near as a double tells: only elevations of 90
// plus a multiple of 180 degrees, give or take 0.00006 degrees, come this close.
constexpr double kPoleCosine = 1e-6;
}  // namespace

CameraView ViewOf(const OrbitCamera& camera) {
  const double a = camera.azimuth * std::numbers::pi / 180;
  const double e = camera.elevation * std::numbers::pi / 180;
  const double d = camera.distance;
  CameraView v{};
  v.fieldOfView = FieldOfView;
  v.aspect = AspectRatio;
  v.nearPlane = d / 8;
  v.farPlane = d * 7;
  v.eye = Vec3{-d * std::sin(a) * std::cos(e), d * std::sin(e), d * std::cos(a) * std::cos(e)};
  v.centre = Vec3{0, 0, 0};
  v.up = Vec3{0, std::cos(e), 0};
  if (std::fabs(std::cos(e)) < kPoleCosine) {
    // (0, cos e, 0) all but lies along the line of sight here, and gluLookAt, which works in
    // single precision, makes a black frame of it. The way the eye moves as the elevation grows
    // is the picture's up at every elevation (the projection of (0, cos e, 0) points along it),
    // so the frame at the pole is the one between its neighbours.
    v.up = Vec3{std::sin(a) * std::sin(e), std::cos(e), -std::cos(a) * std::sin(e)};
  }
  return v;
}

}  // namespace pipes_gl
