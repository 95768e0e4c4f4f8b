// The scene of the last solution: box, floor, wall, ladder, five value labels, the frame of the
// scene area and the error line, in a 400 x 400 pixel area whose model origin is at (200, 519).
#include <algorithm>

#include "ladder_scene.h"

#include "graphkit/graphkit.h"
#include "ladder_box_state.h"
#include "ladder_form.h"
#include "ladder_solver.h"

namespace ladder_box {

namespace {

constexpr double kSceneSize = 400.0;
constexpr double kOriginX = 200.0;  // pixels right of the left edge
constexpr double kOriginUp = 80.0;  // pixels above the bottom edge

// Where a label starts, from the middle of the side it names: labels under a floor line this far
// to the left and down (the box's side less far than the floor), labels by the wall this far to
// the left, the ladder's label this far to the right.
constexpr double kUnderLeft = 30.0;
constexpr double kBoxUnderDown = 5.0;
constexpr double kFloorUnderDown = 20.0;
constexpr double kWallLeft = 80.0;
constexpr double kLadderRight = 20.0;

constexpr int16_t kErrorX = 280, kErrorY = 100;  // the error line, above the scene area
constexpr int16_t kScenePen = 3;                 // pixels of the scene's lines
constexpr int16_t kFormPen = 1;                  // the form's pen, set again at the end

struct Scale {
  double sx;
  double sy;
};

int16_t PixelX(const Scale& k, double x) { return gk::ToKitCoord(kOriginX + k.sx * x); }

int16_t PixelY(const Scale& k, double y) {
  return int16_t(gk::ScreenMaxY() - gk::RoundHalfEven(kOriginUp + k.sy * y));
}

void DrawLabel(double x, double yUp, const char* name, double value) {
  gk::DrawTextAt(gk::ToKitCoord(x), int16_t(gk::ScreenMaxY() - gk::RoundHalfEven(yUp)),
                 name + NumberText(value));
}

}  // namespace

void DrawScene() {
  const LadderBoxState& s = State;
  const LadderSolution& p = s.solution;
  const double spanX = std::max(s.a, p.w);
  const double spanY = std::max(s.b, p.h);
  const double common = spanY > spanX ? kSceneSize / spanY : kSceneSize / spanX;
  const Scale k = s.Stretch ? Scale{kSceneSize / spanX, kSceneSize / spanY} : Scale{common, common};

  gk::SetPenStyle(gk::kPenSolid, 0, kScenePen);
  gk::SetDrawColor(gk::kPink);
  gk::SetFillMode(gk::kFillSolid, gk::kPink);
  gk::DrawRect(PixelX(k, p.O.x), PixelY(k, p.O.y), PixelX(k, p.C.x), PixelY(k, p.C.y));
  gk::FillBar(PixelX(k, p.O.x), PixelY(k, p.O.y), PixelX(k, p.C.x), PixelY(k, p.C.y));
  DrawLabel(kOriginX + k.sx * (p.A.x - p.O.x) / 2 - kUnderLeft,
            kOriginUp + k.sy * (p.A.y - p.O.y) / 2 - kBoxUnderDown, "a=", s.a);
  DrawLabel(kOriginX + k.sx * (p.B.x - p.O.x) / 2 - kWallLeft, kOriginUp + k.sy * (p.B.y - p.O.y) / 2,
            "b=", s.b);

  gk::SetDrawColor(gk::kYellow);
  gk::DrawLine(PixelX(k, p.O.x), PixelY(k, p.O.y), PixelX(k, p.F.x), PixelY(k, p.F.y));
  gk::DrawLine(PixelX(k, p.O.x), PixelY(k, p.O.y), PixelX(k, p.T.x), PixelY(k, p.T.y));
  DrawLabel(kOriginX + k.sx * (p.F.x - p.O.x) / 2 - kUnderLeft,
            kOriginUp + k.sy * (p.F.y - p.O.y) / 2 - kFloorUnderDown, "w=", p.w);
  DrawLabel(kOriginX + k.sx * (p.T.x - p.O.x) / 2 - kWallLeft, kOriginUp + k.sy * (p.T.y - p.O.y) / 2,
            "h=", p.h);

  gk::SetDrawColor(gk::kCyan);
  gk::DrawLine(PixelX(k, p.F.x), PixelY(k, p.F.y), PixelX(k, p.T.x), PixelY(k, p.T.y));
  DrawLabel(kOriginX + k.sx * (p.F.x - p.O.x) / 2 + kLadderRight, kOriginUp + k.sy * (p.T.y - p.F.y) / 2,
            "c=", s.c);

  gk::SetPenStyle(gk::kPenSolid, 0, kFormPen);
  gk::SetDrawColor(gk::kWhite);
  gk::DrawRect(int16_t(kOriginX), int16_t(gk::ScreenMaxY() - kOriginUp), int16_t(kOriginX + kSceneSize),
               int16_t(gk::ScreenMaxY() - (kOriginUp + kSceneSize)));
  if (LadderIsImpossible(p)) {
    gk::DrawTextAt(kErrorX, kErrorY, "EROARE = " + NumberText(p.err) + " SOLUTIE IMPOSIBILA !");
  }
}

}  // namespace ladder_box
