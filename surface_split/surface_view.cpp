/*
 * Draws the surface, its candidate marks and the cuts from what State holds, and changes nothing
 * in State but PanelLine. Panel text takes its row from NextPanelY, and the caller then advances
 * PanelLine itself. Colours, font and fill are settings that stay in force between calls, so the
 * order of drawing matters.
 */
#include "surface_view.h"

#include <string>

#include "graphkit/graphkit.h"

namespace surface_split {

namespace {

void DrawSegment(RealPoint a, RealPoint b) {
  gk::DrawLine(gk::ToKitCoord(a.x), gk::ToKitCoord(a.y), gk::ToKitCoord(b.x), gk::ToKitCoord(b.y));
}

// The y of the panel's next line; first clears the panel and starts again at the top when the
// last line is used up. The text is drawn by the caller, then the line counts as used.
int16_t NextPanelY() {
  if (State.PanelLine > kLastPanelLine) {
    State.PanelLine = kFirstPanelLine;
    const int16_t maxY = gk::ScreenMaxY();
    gk::FillBar(0, 0, kPanelRight, maxY);
  }
  return int16_t(State.PanelLine * kPanelLineHeight);
}

std::string Coordinates(RealPoint p) { return "(" + gk::FormatReal(p.x, 0, 2) + "," + gk::FormatReal(p.y, 0, 2) + ")"; }

}  // namespace

void DrawFrame() {
  gk::SetDrawColor(gk::kWhite);
  const int16_t maxX = gk::ScreenMaxX();
  const int16_t maxY = gk::ScreenMaxY();
  gk::DrawRect(251, 51, int16_t(maxX - 1), int16_t(maxY - 1));
}

void ClearPromptStrip() {
  const int16_t maxX = gk::ScreenMaxX();
  gk::FillBar(0, 0, maxX, kStripBottom);
}

void DrawPolygon(uint8_t colour, int32_t count, const PointTable& table) {
  for (int32_t i = 1; i <= count; ++i) {
    gk::SetDrawColor(colour);
    // Tables are indexed from 1: a count of 3 draws 1-2, 2-3 and 3-1.
    DrawSegment(table[i], table[i == count ? 1 : i + 1]);
  }
}

void DrawCandidateMarks() {
  gk::SetDrawColor(gk::kLightGreen);
  gk::SetFont(gk::kFontCourier, 0, 2);
  gk::SetTextAnchor(gk::kAnchorLeft, gk::kAnchorTop);
  for (int32_t c = 1; c <= State.candidateCount; ++c) {
    const int16_t x = gk::ToKitCoord(State.Candidates[c].x);
    const int16_t y = gk::ToKitCoord(State.Candidates[c].y);
    gk::DrawCircle(x, y, 4);
    gk::DrawTextAt(x, y, gk::FormatInt(c, 2));
  }
}

void DrawChosenSurface() {
  gk::ClearScreen();
  gk::SetDrawColor(gk::kLightRed);
  DrawPolygon(uint8_t(gk::kLightRed), State.surfaceCount, State.Surface);
  for (int32_t i = 1; i <= State.surfaceCount; ++i)
    gk::DrawCircle(gk::ToKitCoord(State.Surface[i].x), gk::ToKitCoord(State.Surface[i].y), 2);
  // DrawFrame leaves white as the drawing colour, so it comes after the light red vertex marks.
  DrawFrame();
}

void DrawCutPairs() {
  for (int32_t k = 1; k + 1 <= State.cutCount; k += 2) {
    const RealPoint a = State.CutPoints[k];
    const RealPoint b = State.CutPoints[k + 1];
    // The panel line below is written in this colour too.
    gk::SetDrawColor(gk::kYellow);
    DrawSegment(a, b);
    const int16_t y = NextPanelY();
    gk::DrawTextAt(1, y, Coordinates(a) + "-" + Coordinates(b));
    ++State.PanelLine;
  }
}

void ShowDetachImpossible() {
  gk::SetDrawColor(gk::kLightRed);
  const int16_t y = NextPanelY();
  gk::DrawTextAt(1, y, "DETASARE IMPOSIBILA !");
  ++State.PanelLine;
}

}  // namespace surface_split
