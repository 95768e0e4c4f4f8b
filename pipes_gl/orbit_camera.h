// The camera that circles the centre of the box, and the values of the view it gives: the eye,
// the up vector and the projection's field of view, aspect ratio and near and far planes.
// Nothing here draws; the view file hands these values to OpenGL.
#pragma once
#include <cstdint>

#include "pipe_model/vec3.h"

namespace pipes_gl {

using pipe_model::Vec3;

// None of the three is limited or wrapped.
struct OrbitCamera {
  double azimuth;    // degrees; turns the eye about the vertical (y) axis
  double elevation;  // degrees; lifts the eye towards +y
  double distance;   // from the eye to the centre of the box, in lattice units
};

inline constexpr OrbitCamera kCameraStart{0, 30, 20};

inline constexpr int16_t FieldOfView = 90;  // vertical, degrees
inline constexpr double AspectRatio = 1.0;  // kept although the window is 4:3: the picture is stretched

// Camera steps per frame of a held arrow.
inline constexpr double kDistanceStep = 0.01;  // Up nearer, Down farther
inline constexpr double kAzimuthStep = 0.1;    // Left less, Right more (degrees)

struct CameraView {
  double fieldOfView;  // degrees
  double aspect;
  double nearPlane;  // distance / 8
  double farPlane;   // distance * 7
  Vec3 eye;
  Vec3 centre;       // always the centre of the box, (0, 0, 0)
  Vec3 up;           // (0, cos e, 0)
};

// With a = azimuth * pi / 180 and e = elevation * pi / 180: the eye at
// (-distance * sin a * cos e, distance * sin e, distance * cos a * cos e), each product taken left
// to right; the up vector (0, cos e, 0) reverses once the elevation passes +-90 degrees. At a pole
// (|cos e| below 1e-6: 90 or 270 degrees and their like), where that vector lies along the line
// of sight, the up vector is (sin a * sin e, cos e, -cos a * sin e), the way the eye moves as the
// elevation grows, which turns the picture as its neighbours on either side are turned. A distance of 0 gives
// near and far planes of 0 and an eye at the centre; a negative one puts the eye on the opposite
// side with negative planes. Nothing is guarded.
CameraView ViewOf(const OrbitCamera& camera);

}  // namespace pipes_gl
