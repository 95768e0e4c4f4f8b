// The scene of the last solution: box, floor, wall, ladder, five value labels, the frame of the
// scene area and the error line, in a 400 x 400 pixel area whose model origin is at (200, 519).
#include <algorithm>

#include "graphkit/graphkit.h"
#include "ladder_box_state.h"
#include "ladder_form.h"

namespace ladder_box {

namespace {

constexpr double kSceneSize = 400.0;
constexpr double kOriginX = 200.0;  // pixels right of the left edge
constexpr double kOriginUp = 80.0;  // pixels above the bottom edge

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

  gk::SetPenStyle(0, 0, 3);
  gk::SetDrawColor(gk::kPink);
  gk::SetFillMode(1, gk::kPink);
  gk::DrawRect(PixelX(k, p.O.x), PixelY(k, p.O.y), PixelX(k, p.C.x), PixelY(k, p.C.y));
  gk::FillBar(PixelX(k, p.O.x), PixelY(k, p.O.y), PixelX(k, p.C.x), PixelY(k, p.C.y));
  DrawLabel(kOriginX + k.sx * (p.A.x - p.O.x) / 2 - 30, kOriginUp + k.sy * (p.A.y - p.O.y) / 2 - 5,
            "a=", s.a);
  DrawLabel(kOriginX + k.sx * (p.B.x - p.O.x) / 2 - 80, kOriginUp + k.sy * (p.B.y - p.O.y) / 2,
            "b=", s.b);

  gk::SetDrawColor(gk::kYellow);
  gk::DrawLine(PixelX(k, p.O.x), PixelY(k, p.O.y), PixelX(k, p.F.x), PixelY(k, p.F.y));
  gk::DrawLine(PixelX(k, p.O.x), PixelY(k, p.O.y), PixelX(k, p.T.x), PixelY(k, p.T.y));
  DrawLabel(kOriginX + k.sx * (p.F.x - p.O.x) / 2 - 30, kOriginUp + k.sy * (p.F.y - p.O.y) / 2 - 20,
            "w=", p.w);
  DrawLabel(kOriginX + k.sx * (p.T.x - p.O.x) / 2 - 80, kOriginUp + k.sy * (p.T.y - p.O.y) / 2,
            "h=", p.h);

  gk::SetDrawColor(gk::kCyan);
  gk::DrawLine(PixelX(k, p.F.x), PixelY(k, p.F.y), PixelX(k, p.T.x), PixelY(k, p.T.y));
  DrawLabel(kOriginX + k.sx * (p.F.x - p.O.x) / 2 + 20, kOriginUp + k.sy * (p.T.y - p.F.y) / 2,
            "c=", s.c);

  gk::SetPenStyle(0, 0, 1);
  gk::SetDrawColor(gk::kWhite);
  gk::DrawRect(200, int16_t(gk::ScreenMaxY() - 80), 600, int16_t(gk::ScreenMaxY() - 480));
  if (LadderIsImpossible(p)) {
    gk::DrawTextAt(280, 100, "EROARE = " + NumberText(p.err) + " SOLUTIE IMPOSIBILA !");
  }
}

}  // namespace ladder_box
