/*
 * Turns model coordinates into kit drawing calls: each edge or point passes through ViewTransform,
 * then a plan that decides whether and where it shows. DrawViewFrame reads both boxes and the
 * points from State. Its order matters, because later shapes cover earlier ones and circles
 * inherit the last colour set.
 */
#include "box_view.h"

#include "free_box_state.h"
#include "graphkit/graphkit.h"
#include "view_projection.h"

namespace free_box {

void DrawEdge3D(int colour, double x1, double y1, double z1, double x2, double y2, double z2) {
  const ViewPoint p1 = ViewTransform(x1, y1, z1);
  const ViewPoint p2 = ViewTransform(x2, y2, z2);
  // A largest column of 799 gives 400; a largest row of 599 gives 300.
  const int centreX = (gk::ScreenMaxX() + 1) / 2;
  const int maxY = gk::ScreenMaxY();
  const int centreY = (maxY + 1) / 2;
  const EdgePlan plan = PlanEdge(p1, p2, centreX, centreY, maxY);
  if (plan.outcome == EdgeOutcome::Hidden) return;
  // Set even when the plan yields no line, so a later circle can still take this colour.
  gk::SetDrawColor(colour);
  if (plan.outcome == EdgeOutcome::Line) gk::DrawLine(plan.x1, plan.y1, plan.x2, plan.y2);
}

void DrawPoint3D(int colour, double x, double y, double z) {
  const ViewPoint p = ViewTransform(x, y, z);
  const int centreX = (gk::ScreenMaxX() + 1) / 2;
  const int maxY = gk::ScreenMaxY();
  const int centreY = (maxY + 1) / 2;
  const PointPlan plan = PlanPoint(p, centreX, centreY, maxY);
  if (!plan.drawn) return;
  gk::PlotPixel(plan.x, plan.y, colour);
  // PlotPixel leaves the drawing colour alone, so after DrawBoxEdges the ring has the colour of
  // the last edge not hidden.
  gk::DrawCircle(plan.x, plan.y, 2);
}

void DrawBoxEdges(double x1, double y1, double z1, double x2, double y2, double z2, int light, int dark) {
  DrawEdge3D(light, x1, y1, z1, x2, y1, z1);
  DrawEdge3D(dark, x1, y1, z1, x1, y2, z1);
  DrawEdge3D(dark, x2, y2, z1, x1, y2, z1);
  DrawEdge3D(dark, x2, y2, z1, x2, y1, z1);
  DrawEdge3D(light, x1, y1, z2, x2, y1, z2);
  DrawEdge3D(dark, x1, y1, z2, x1, y2, z2);
  DrawEdge3D(dark, x2, y2, z2, x1, y2, z2);
  DrawEdge3D(dark, x2, y2, z2, x2, y1, z2);
  DrawEdge3D(light, x1, y1, z1, x1, y1, z2);
  DrawEdge3D(dark, x1, y2, z1, x1, y2, z2);
  DrawEdge3D(light, x2, y1, z1, x2, y1, z2);
  DrawEdge3D(dark, x2, y2, z1, x2, y2, z2);
}

void DrawViewFrame() {
  const Frame3D& f = State.FrameBox;
  DrawBoxEdges(f.x0, f.y0, f.z0, f.x1, f.y1, f.z1, gk::kLightBlue, gk::kBlue);
  const Box3D& b = State.BestBox;
  DrawBoxEdges(b.x1, b.y1, b.z1, b.x2, b.y2, b.z2, gk::kLightRed, gk::kRed);
  // Points are numbered from 1, so the bound is inclusive.
  for (int32_t i = 1; i <= State.PointCount; ++i) {
    const Point3D& p = State.Points3D[i];
    DrawPoint3D(gk::kYellow, p.x, p.y, p.z);
  }
}

}  // namespace free_box
