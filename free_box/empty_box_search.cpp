#include "empty_box_search.h"

namespace free_box {

bool PointInBox(int32_t k, double x1, double y1, double z1, double x2, double y2, double z2) {
  const Point3D& p = State.Points3D[k];
  if (p.x < x1 || p.x > x2) return false;
  if (p.y < y1 || p.y > y2) return false;
  if (p.z < z1 || p.z > z2) return false;
  return true;
}

void SearchEmptyBox(int32_t k, double x1, double y1, double z1, double x2, double y2, double z2) {
  if (k > State.PointCount) {
    const double volume = (x2 - x1) * (y2 - y1) * (z2 - z1);
    if (volume > State.BestVolume) {
      State.BestVolume = volume;
      State.BestBox = Box3D{x1, y1, z1, x2, y2, z2};
    }
    return;
  }
  if (PointInBox(k, x1, y1, z1, x2, y2, z2)) {
    const Point3D p = State.Points3D[k];
    SearchEmptyBox(k + 1, x1, y1, p.z, x2, y2, z2);  // z from the point up
    SearchEmptyBox(k + 1, x1, y1, z1, x2, y2, p.z);  // z up to the point
    SearchEmptyBox(k + 1, x1, p.y, z1, x2, y2, z2);  // y from the point up
    SearchEmptyBox(k + 1, x1, y1, z1, x2, p.y, z2);  // y up to the point
    SearchEmptyBox(k + 1, p.x, y1, z1, x2, y2, z2);  // x from the point up
    SearchEmptyBox(k + 1, x1, y1, z1, p.x, y2, z2);  // x up to the point
  } else {
    SearchEmptyBox(k + 1, x1, y1, z1, x2, y2, z2);
  }
}

}  // namespace free_box
