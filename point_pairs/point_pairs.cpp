#include "point_pairs.h"

#include "graphkit/graphkit.h"
#include "pairing.h"

using point_pairs::RealPoint;
using point_pairs::State;

namespace {

constexpr int32_t kPairs = 30;
constexpr uint8_t kEsc = 27;

RealPoint RandomScreenPoint() {
  RealPoint p;
  p.x = gk::RandomInt(gk::ScreenMaxX());
  p.y = gk::RandomInt(gk::ScreenMaxY());
  return p;
}

void DrawMark(const RealPoint& p) { gk::DrawCircle(gk::ToKitCoord(p.x), gk::ToKitCoord(p.y), 3); }

void DrawSegment(const RealPoint& a, const RealPoint& b) {
  gk::DrawLine(gk::ToKitCoord(a.x), gk::ToKitCoord(a.y), gk::ToKitCoord(b.x), gk::ToKitCoord(b.y));
}

// Scatters and draws the 30 pairs, red then cyan, into the point tables.
void ScatterPairs() {
  State.redCount = 0;
  State.cyanCount = 0;
  State.allCount = 0;
  State.PairCount = kPairs;
  for (int32_t pair = 1; pair <= kPairs; ++pair) {
    const RealPoint red = RandomScreenPoint();
    State.RedPoints[++State.redCount] = red;
    gk::SetDrawColor(gk::kRed);
    DrawMark(red);
    const RealPoint cyan = RandomScreenPoint();
    State.CyanPoints[++State.cyanCount] = cyan;
    gk::SetDrawColor(gk::kCyan);
    DrawMark(cyan);
    State.AllPoints[++State.allCount] = red;
    State.AllPoints[++State.allCount] = cyan;
  }
}

// Shows the collinear triple and the message, waits for any key.
void ShowCollinear(const RealPoint& p1, const RealPoint& p2, const RealPoint& p3) {
  gk::SetDrawColor(gk::kLightGreen);
  gk::SetFont(0, 0, 3);
  gk::SetTextAnchor(1, 1);
  DrawSegment(p1, p2);
  DrawSegment(p2, p3);
  const int16_t x = gk::ScreenMaxX() / 2;
  const int16_t y = gk::ScreenMaxY() / 2;
  gk::DrawTextAt(x, y, "PUNCTE COLINIARE !");
  State.key = gk::WaitKey();
}

// One pass; false when the program is to end.
bool RunPass() {
  gk::SetBackColor(gk::kDarkGrey);
  gk::SetPenStyle(0, 0, 3);
  gk::ClearScreen();
  gk::SeedRandomFromClock();
  ScatterPairs();

  RealPoint p1, p2, p3;
  if (point_pairs::FindCollinearTriple(State.allCount, p1, p2, p3)) {
    ShowCollinear(p1, p2, p3);
    return false;
  }
  for (int32_t i = 1; i <= State.PairCount; ++i) State.Partner[i] = i;
  point_pairs::UntanglePairs();

  gk::SetDrawColor(gk::kWhite);
  for (int32_t i = 1; i <= State.PairCount; ++i) DrawSegment(State.RedPoints[i], State.CyanPoints[State.Partner[i]]);
  State.key = gk::WaitKey();
  return State.key != kEsc;
}

}  // namespace

void RunPointPairs() {
  State = point_pairs::PointPairsState{};
  State.driver = 3;
  State.mode = 6;
  gk::OpenGraphWindow(State.driver, State.mode, "UNIREA PERECHILOR DE PUNCTE FARA CA SA SE INTERSECTEZE");
  while (RunPass()) {
  }
  gk::CloseGraphWindow();
}
