#include "free_box.h"

#include "box_state.h"
#include "box_view.h"
#include "empty_box_search.h"
#include "graphkit/graphkit.h"

using free_box::State;

namespace {

constexpr int32_t kSetupPoints = 30;
constexpr uint8_t kEsc = 27;
constexpr uint8_t kEnter = 13;
constexpr uint8_t kSpace = 32;
constexpr uint8_t kTurnB = 75;  // Left arrow or K
constexpr uint8_t kTurnA = 77;  // Right arrow or M
constexpr uint8_t kTurnC = 80;  // Down arrow or P

// A new frame box and points, the search over them, and the view back at its start.
void MakeSetup() {
  gk::SeedRandomFromClock();
  State.BestVolume = 0;
  State.PointCount = kSetupPoints;

  free_box::Frame3D& f = State.FrameBox;
  f.x0 = gk::RandomInt(100);
  f.y0 = gk::RandomInt(100);
  f.z0 = gk::RandomInt(100);
  f.width = gk::RandomInt(gk::ScreenMaxX() - 100) + 100;
  f.height = gk::RandomInt(gk::ScreenMaxY() - 100) + 100;
  f.depth = gk::RandomInt(gk::ScreenMaxY() - 100) + 100;
  f.x1 = f.x0 + f.width;
  f.y1 = f.y0 + f.height;
  f.z1 = f.z0 + f.depth;

  for (int32_t i = 1; i <= State.PointCount; ++i) {
    const double x = gk::RandomReal() * f.width + f.x0;
    const double y = gk::RandomReal() * f.height + f.y0;
    const double z = gk::RandomReal() * f.depth + f.z0;
    State.Points3D[i] = free_box::Point3D{x, y, z};
  }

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
  if (State.key == kTurnB) State.AngleB = State.AngleB + 3 * State.TurnStep;
  if (State.key == kTurnA) State.AngleA = State.AngleA + 3 * State.TurnStep;
  if (State.key == kTurnC) State.AngleC = State.AngleC + 3 * State.TurnStep;
  if (State.key == kSpace) State.TurnStep = -State.TurnStep;
}

}  // namespace

void RunFreeBox() {
  State = free_box::FreeBoxState{};
  State.driver = 3;
  State.mode = 6;
  gk::OpenGraphWindow(State.driver, State.mode, " CEA MAI MARE SUPRAFATA LIBERA 2D");
  State.FramePage = 0;
  for (;;) {
    MakeSetup();
    do {
      RunFrame();
    } while (State.key != kEnter && State.key != kEsc);
    if (State.key == kEsc) break;
  }
  gk::CloseGraphWindow();
}
