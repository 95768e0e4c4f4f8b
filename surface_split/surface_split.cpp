#include "surface_split.h"

#include <cstdint>
#include <limits>
#include <string>

#include "area_detach.h"
#include "graphkit/graphkit.h"
#include "surface_candidates.h"
#include "surface_geometry.h"
#include "surface_split_state.h"
#include "surface_view.h"
#include "text_prompt.h"

using surface_split::RealPoint;
using surface_split::State;

namespace {

constexpr int16_t kPromptX = 10;
constexpr int16_t kPromptY = 10;

// One reading of the mouse: MouseX, MouseY, MouseButtons, in this order.
void ReadMouse() {
  State.mouseX = uint16_t(gk::MouseX());
  State.mouseY = uint16_t(gk::MouseY());
  State.buttons = gk::MouseButtons();
}

RealPoint MousePoint() { return RealPoint{double(State.mouseX), double(State.mouseY)}; }

void DrawLine(surface_split::ScreenPoint a, surface_split::ScreenPoint b) {
  gk::DrawLine(int16_t(a.x), int16_t(a.y), int16_t(b.x), int16_t(b.y));
}

void AskCutMode() {
  gk::WriteText("Vrei sa detasezi printr-un punct ? (1=Da,0=Nu):");
  State.CutMode = gk::ReadInteger();
}

// A vertex at the release point of every left click, until the right button or a key; the key
// stays in the queue. Clicks beyond the table's room are ignored.
void EnterVertices() {
  State.surfaceCount = 0;
  do {
    ReadMouse();
    if (State.buttons == gk::kMouseLeft) {
      do {
        ReadMouse();
      } while (State.buttons != 0);
      if (State.surfaceCount < surface_split::kPointCapacity) {
        State.Surface[++State.surfaceCount] = MousePoint();
        gk::SetDrawColor(gk::kLightRed);
        gk::DrawCircle(int16_t(State.mouseX), int16_t(State.mouseY), 2);
      }
    }
  } while (State.buttons != gk::kMouseRight && !gk::KeyWaiting());
}

// Line mode: a press gives S, the rubber-band line follows the mouse to the next press, E. The
// grey line stays on the screen while the mouse rests: only when the end moves is the old line
// drawn over in black and the new one drawn. A left press leaves the line white; a key or another
// button takes the grey line away.
void EnterDirection() {
  if (State.buttons == gk::kMouseLeft) State.lineStart = {State.mouseX, State.mouseY};
  do {
    ReadMouse();
  } while (State.buttons != 0);
  bool shown = false;  // a grey line from S to lineEnd is on the screen
  do {
    ReadMouse();
    const surface_split::ScreenPoint end{State.mouseX, State.mouseY};
    if (!shown || end.x != State.lineEnd.x || end.y != State.lineEnd.y) {
      if (shown) {
        gk::SetDrawColor(gk::kBlack);
        DrawLine(State.lineStart, State.lineEnd);
      }
      State.lineEnd = end;
      gk::SetDrawColor(gk::kGrey);
      DrawLine(State.lineStart, State.lineEnd);
      shown = true;
    }
  } while (State.buttons == 0 && !gk::KeyWaiting());
  if (State.buttons == gk::kMouseLeft) {
    gk::SetDrawColor(gk::kWhite);
  } else {
    gk::SetDrawColor(gk::kBlack);
  }
  DrawLine(State.lineStart, State.lineEnd);
  State.CutAngle = surface_split::DirectionAngle(RealPoint{double(State.lineStart.x), double(State.lineStart.y)},
                                                 RealPoint{double(State.lineEnd.x), double(State.lineEnd.y)});
}

void EnterDirectionOrPivot() {
  do {
    ReadMouse();
  } while (State.buttons == 0);
  do {
    ReadMouse();
  } while (State.buttons != gk::kMouseLeft && !gk::KeyWaiting());
  if (State.CutMode == 0) {
    EnterDirection();
  } else if (State.buttons == gk::kMouseLeft) {
    State.Pivot = MousePoint();
  }
}

// The candidates' marks and the prompt for one of them; the surface turned to start at it.
void ChooseCandidate() {
  surface_split::FindCandidates();
  surface_split::DrawCandidateMarks();
  gk::SetFillMode(gk::kFillSolid, gk::kBlack);
  surface_split::ClearPromptStrip();
  gk::SetDrawColor(gk::kWhite);
  State.ChosenCandidate = 1;
  State.DefaultText = gk::FormatInt(State.ChosenCandidate, 2);
  const std::string answer =
      surface_split::ReadTextAt("Fata de ce punct detasezi ? <" + State.DefaultText + ">:", kPromptX, kPromptY);
  if (!answer.empty()) {
    // A number beyond 32 bits is no candidate's number, like a text that is no number.
    const int64_t n = gk::TextToInt(answer);
    const bool fits = n >= std::numeric_limits<int32_t>::min() && n <= std::numeric_limits<int32_t>::max();
    State.ChosenCandidate = fits ? int32_t(n) : 0;
  }
  // A number that names no candidate counts as candidate 1, as Enter does: starting from a vertex
  // that is not extreme, the area would not grow from it.
  if (State.ChosenCandidate < 1 || State.ChosenCandidate > State.candidateCount) State.ChosenCandidate = 1;
  surface_split::RotateToVertex(State.ChosenCandidate);
}

// One amount: its prompt, the new sum, and the cut for it drawn and listed. An amount whose cut
// cannot be found is taken back and reported in the panel.
void DetachOneAmount() {
  surface_split::ClearPromptStrip();
  gk::SetDrawColor(gk::kWhite);
  const std::string answer = surface_split::ReadTextAt(
      "A mai ramas " + gk::FormatReal(State.TotalArea - State.RemovedArea, 4, 4) + " cat mai scoti <" +
          State.DefaultText + ">:",
      kPromptX, kPromptY);
  if (!answer.empty()) {
    State.Amount = gk::TextToReal(answer);
    State.DefaultText = answer;
  } else {
    State.DefaultText = gk::FormatReal(State.Amount, 4, 4);
  }
  const double before = State.RemovedArea;
  State.RemovedArea = State.RemovedArea + State.Amount;
  if (!(State.TotalArea - State.RemovedArea < 0) && !surface_split::DetachArea(State.RemovedArea)) {
    State.RemovedArea = before;
    surface_split::ShowDetachImpossible();
    return;
  }
  surface_split::OrderCutPoints();
  surface_split::DrawCutPairs();
}

}  // namespace

void RunSurfaceSplit() {
  State = surface_split::SurfaceSplitState{};
  AskCutMode();
  State.driver = gk::kDriverPalette256;
  State.mode = gk::kMode800x600;
  gk::OpenGraphWindow(State.driver, State.mode, "DETASARE DE SUPRAFETE");
  gk::ClearScreen();
  surface_split::DrawFrame();

  EnterVertices();
  EnterDirectionOrPivot();
  surface_split::DrawPolygon(uint8_t(gk::kRed), State.surfaceCount, State.Surface);
  ChooseCandidate();

  surface_split::DrawChosenSurface();
  State.TotalArea = surface_split::PolygonArea(State.surfaceCount, State.Surface);
  State.RemovedArea = 0;
  State.DefaultText = gk::FormatReal(State.TotalArea, 4, 4);
  State.PanelLine = surface_split::kFirstPanelLine;
  do {
    DetachOneAmount();
  } while (!(State.RemovedArea > State.TotalArea));
  gk::CloseGraphWindow();
}
