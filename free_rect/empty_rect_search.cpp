#include "empty_rect_search.h"

namespace free_rect {

FreeRectState State;

bool PointInRect(int32_t k, int32_t left, int32_t top, int32_t right, int32_t bottom) {
  const Point2D p = State.Points2D[k];
  if (p.x < left) return false;
  if (p.x > right) return false;
  if (p.y < top) return false;
  if (p.y > bottom) return false;
  return true;
}

void SearchEmptyRect(int32_t k, int32_t left, int32_t top, int32_t right, int32_t bottom) {
  if (k > State.PointCount) {
    const int32_t area = (right - left) * (bottom - top);
    if (area > State.BestArea) {
      State.BestArea = area;
      State.BestRect = Rect{left, top, right, bottom};
    }
    return;
  }
  if (PointInRect(k, left, top, right, bottom)) {
    const Point2D p = State.Points2D[k];
    SearchEmptyRect(k + 1, left, p.y, right, bottom);  // below the point
    SearchEmptyRect(k + 1, left, top, right, p.y);     // above it
    SearchEmptyRect(k + 1, left, top, p.x, bottom);    // to its left
    SearchEmptyRect(k + 1, p.x, top, right, bottom);   // to its right
  } else {
    SearchEmptyRect(k + 1, left, top, right, bottom);
  }
}

}  // namespace free_rect
