/*
 * Draws in the kit's current colour, which stays set between calls: StartPointMarks must come
 * after DrawFrame and before the first DrawPointMark, or the marks take the frame's light blue.
 */
#include "rect_view.h"

#include "graphkit/graphkit.h"

namespace free_rect {

namespace {
constexpr int16_t kMarkRadius = 2;
}  // namespace

void DrawFrame(const Frame& f) {
  gk::SetDrawColor(gk::kLightBlue);
  gk::DrawRect(int16_t(f.left), int16_t(f.top), int16_t(f.right), int16_t(f.bottom));
}

void StartPointMarks() { gk::SetDrawColor(gk::kYellow); }

void DrawPointMark(const Point2D& p) { gk::DrawCircle(int16_t(p.x), int16_t(p.y), kMarkRadius); }

void DrawEmptyRect(const Rect& r) {
  gk::SetDrawColor(gk::kLightRed);
  gk::DrawRect(int16_t(r.left), int16_t(r.top), int16_t(r.right), int16_t(r.bottom));
}

}  // namespace free_rect
