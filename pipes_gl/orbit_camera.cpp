#include "orbit_camera.h"

#include <cmath>
#include <numbers>

namespace pipes_gl {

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
  return v;
}

}  // namespace pipes_gl
