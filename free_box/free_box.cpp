#include "free_box.h"

#include "box_view.h"
#include "empty_box_search.h"
#include "free_box_state.h"
#include "graphkit/graphkit.h"
#include "random_setup.h"

using free_box::State;

namespace {

constexpr int32_t kSetupPoints = 30;
constexpr int32_t kTurnDegrees = 3;             // one key's turn, times TurnStep
constexpr uint8_t kTurnB = gk::kKeyLeft;        // the Left arrow's code, or K
constexpr uint8_t kTurnA = gk::kKeyRight;       // the Right arrow's code, or M
constexpr uint8_t kTurnC = gk::kKeyDown;        // the Down arrow's code, or P

// A new frame box and points, the search over them, and the view back at its start.
void MakeSetup() {
  gk::SeedRandomFromClock();
  State.BestVolume = 0;
  State.PointCount = kSetupPoints;
  free_box::MakeRandomSetup(&gk::ScreenMaxX, &gk::ScreenMaxY);

  const free_box::Frame3D& f = State.FrameBox;
  free_box::SearchEmptyBox(1, f.x0, f.y0, f.z0, f.x1, f.y1, f.z1);

  State.TurnStep = 1;
  State.AngleA = 0;
  State.AngleB = 0;
  State.AngleC = 0;
}

// Draws a frame on the page that is not shown, shows it, and reads one key and applies it.
void RunFrame() {
  gk::ClearScreen();
  free_box::DrawViewFrame();
  gk::SelectDrawPage(1 - State.FramePage);
  gk::SelectShownPage(State.FramePage);
  State.FramePage = int16_t(1 - State.FramePage);

  State.key = gk::WaitKey();
  if (State.key == kTurnB) State.AngleB = State.AngleB + kTurnDegrees * State.TurnStep;
  if (State.key == kTurnA) State.AngleA = State.AngleA + kTurnDegrees * State.TurnStep;
  if (State.key == kTurnC) State.AngleC = State.AngleC + kTurnDegrees * State.TurnStep;
  if (State.key == gk::kKeySpace) State.TurnStep = -State.TurnStep;
}

}  // namespace

void RunFreeBox() {
  State = free_box::FreeBoxState{};
  State.driver = gk::kDriverPalette256;
  State.mode = gk::kMode800x600;
  gk::OpenGraphWindow(State.driver, State.mode, " CEA MAI MARE SUPRAFATA LIBERA 2D");
  State.FramePage = 0;
  for (;;) {
    MakeSetup();
    do {
      RunFrame();
    } while (State.key != gk::kKeyEnter && State.key != gk::kKeyEsc);
    if (State.key == gk::kKeyEsc) break;
  }
  gk::CloseGraphWindow();
}
