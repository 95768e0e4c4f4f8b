#include "empty_rect_search.h"

namespace free_rect {

bool PointInRect(int32_t k, int32_t left, int32_t top, int32_t right, int32_t bottom) {
  const Point2D p = State.Points2D[k];
  // left <= x <= right as one unsigned comparison (left <= right), and the same for y: two
  // tests rather than four branches, as this runs millions of times in a search.
  return uint32_t(p.x - left) <= uint32_t(right - left) && uint32_t(p.y - top) <= uint32_t(bottom - top);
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
