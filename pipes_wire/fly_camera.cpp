/*
 * Moves and turns State.camera in place, with no limit on position or angle.
 */
#include "fly_camera.h"

#include <cmath>

#include "pipes_wire_state.h"

namespace pipes_wire {

void MoveCamera(Vec3 v, double amount) {
  Vec3& p = State.camera.position;
  p.x = p.x + amount * v.x;
  p.y = p.y + amount * v.y;
  p.z = p.z + amount * v.z;
}

void TurnCamera(double pitch, double yaw) {
  FlyCamera& cam = State.camera;
  const double cosW = std::cos(yaw);
  const double sinW = std::sin(yaw);
  const double cosP = std::cos(pitch);
  const double sinP = std::sin(pitch);
  const Vec3& r = cam.right;
  const Vec3& d = cam.down;
  const Vec3& f = cam.forward;
  // r, d and f refer to the live camera, so both new vectors are worked out before either is
  // stored.
  const Vec3 newRight{cosW * r.x - sinW * f.x, cosW * r.y - sinW * f.y, cosW * r.z - sinW * f.z};
  const Vec3 newForward{sinW * cosP * r.x + sinP * d.x + cosW * cosP * f.x,
                        sinW * cosP * r.y + sinP * d.y + cosW * cosP * f.y,
                        sinW * cosP * r.z + sinP * d.z + cosW * cosP * f.z};
  const double length =
      std::sqrt(newRight.x * newRight.x + newRight.y * newRight.y + newRight.z * newRight.z);
  cam.right = Vec3{newRight.x / length, newRight.y / length, newRight.z / length};
  cam.forward = newForward;
  // From here the turned vectors are read. At the start frame, (0, 0, -1) x (-1, 0, 0) gives down
  // = (0, 1, 0).
  const Vec3& fw = cam.forward;
  const Vec3& rt = cam.right;
  cam.down = Vec3{fw.y * rt.z - fw.z * rt.y, fw.z * rt.x - fw.x * rt.z, fw.x * rt.y - fw.y * rt.x};
}

}  // namespace pipes_wire
