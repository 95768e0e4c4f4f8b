/*
 * Each drawing function first sets the kit's current colour, since the line and circle calls take
 * none themselves. State is only read here, so the points and partners must be complete before
 * DrawPairing runs.
 */
#include "pairs_view.h"

#include "graphkit/graphkit.h"

namespace point_pairs {

namespace {

constexpr int16_t kPenWidth = 3;
constexpr int16_t kMarkRadius = 3;
constexpr int kMessageSize = 3;

void DrawSegment(const RealPoint& a, const RealPoint& b) {
  gk::DrawLine(gk::ToKitCoord(a.x), gk::ToKitCoord(a.y), gk::ToKitCoord(b.x), gk::ToKitCoord(b.y));
}

}  // namespace

void StartPassPage() {
  // Set before ClearScreen, so that the cleared page takes this colour.
  gk::SetBackColor(gk::kDarkGrey);
  gk::SetPenStyle(gk::kPenSolid, 0, kPenWidth);
  gk::ClearScreen();
}

void DrawPointMark(const RealPoint& p, bool red) {
  gk::SetDrawColor(red ? gk::kRed : gk::kCyan);
  gk::DrawCircle(gk::ToKitCoord(p.x), gk::ToKitCoord(p.y), kMarkRadius);
}

void DrawPairing() {
  gk::SetDrawColor(gk::kWhite);
  for (int32_t i = 1; i <= State.PairCount; ++i) DrawSegment(State.RedPoints[i], State.CyanPoints[State.Partner[i]]);
}

void ShowCollinear(const RealPoint& P1, const RealPoint& P2, const RealPoint& P3) {
  gk::SetDrawColor(gk::kLightGreen);
  gk::SetFont(gk::kFontCourier, 0, kMessageSize);
  gk::SetTextAnchor(gk::kAnchorCenter, gk::kAnchorBottom);
  DrawSegment(P1, P2);
  DrawSegment(P2, P3);
  // Integer halves: in an 800 by 600 window, 799 / 2 = 399 and 599 / 2 = 299.
  const int16_t x = gk::ScreenMaxX() / 2;
  const int16_t y = gk::ScreenMaxY() / 2;
  gk::DrawTextAt(x, y, "PUNCTE COLINIARE !");
}

}  // namespace point_pairs
