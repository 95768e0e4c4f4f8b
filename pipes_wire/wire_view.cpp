/*
 * Turns the model's pipes and the fixed box into kit lines. The two Draw functions set a colour
 * once per pipe or box, then pass segments to ProjectLine, which projects them through
 * State.camera and draws what remains. Their lines land on the page that FlipPages selected last.
 */
#include "wire_view.h"

#include "graphkit/graphkit.h"
#include "pipe_model/pipe_model_state.h"
#include "pipes_wire_state.h"
#include "wire_projection.h"

namespace pipes_wire {

namespace {

// A model position as drawn: 8 lower on every axis.
Vec3 Lowered(const Vec3& p) { return Vec3{p.x - 8, p.y - 8, p.z - 8}; }

struct Edge {
  Vec3 from;
  Vec3 to;
};

constexpr Edge kBoxEdges[12] = {
    {{-8, -8, -8}, {-8, -8, 8}}, {{-8, -8, 8}, {-8, 8, 8}}, {{-8, 8, 8}, {-8, 8, -8}},
    {{-8, 8, -8}, {-8, -8, -8}}, {{8, -8, -8}, {8, -8, 8}}, {{8, -8, 8}, {8, 8, 8}},
    {{8, 8, 8}, {8, 8, -8}},     {{8, 8, -8}, {8, -8, -8}}, {{-8, -8, -8}, {8, -8, -8}},
    {{-8, -8, 8}, {8, -8, 8}},   {{-8, 8, -8}, {8, 8, -8}}, {{-8, 8, 8}, {8, 8, 8}},
};

}  // namespace

void ProjectLine(Vec3 p1, Vec3 p2) {
  const double cx = gk::ScreenMaxX() / 2.0;
  const double cy = gk::ScreenMaxY() / 2.0;
  const double f = cx;
  const ScreenLine line = ToKitLine(ProjectSegment(State.camera, p1, p2, cx, cy, f));
  if (line.drawn) gk::DrawLine(line.x1, line.y1, line.x2, line.y2);
}

void FlipPages() {
  gk::SelectDrawPage(State.drawPage);
  State.drawPage = int16_t(1 - State.drawPage);
  // From drawPage 0 the kit draws on 0 and shows 1. Clearing comes last, when the page being wiped
  // is no longer the one shown.
  gk::SelectShownPage(State.drawPage);
  gk::ClearScreen();
}

void DrawPipesWire() {
  const pipe_model::PipeModelState& model = pipe_model::Model;
  for (int n = 0; n < model.pipeCount; ++n) {
    const pipe_model::Pipe& pipe = model.PipeTable[n];
    gk::SetDrawColor(pipe.active == 1 ? pipe.colorIndex : gk::kGreen);
    // Needs pointCount of at least 1; with exactly 1 this is the pipe's only line.
    ProjectLine(Lowered(pipe.head), Lowered(pipe.points[pipe.pointCount - 1]));
    for (int j = 1; j <= pipe.pointCount - 1; ++j) ProjectLine(Lowered(pipe.points[j - 1]), Lowered(pipe.points[j]));
  }
}

void DrawBoxWire() {
  gk::SetDrawColor(gk::kWhite);
  for (const Edge& e : kBoxEdges) ProjectLine(e.from, e.to);
}

}  // namespace pipes_wire
