// The ladder_box form: subtitle, sliders, the "CALCULEAZA" button, the scale switch, and the
// loop of passes drawn on alternate pages.
#include <algorithm>

#include "graphkit/graphkit.h"
#include "ladder_box.h"
#include "ladder_box_state.h"
#include "ladder_form.h"

namespace ladder_box {

LadderBoxState State;

namespace {

constexpr int16_t kButtonLeft = 10, kButtonTop = 10, kButtonRight = 130, kButtonBottom = 90;
constexpr double kTakeRadiusSquared = 100.0;  // a knob is taken within 10 pixels

struct SliderRow {
  double trackY;
  int16_t labelY;
  const char* prefix;
};
constexpr SliderRow kSliderRows[kSliderCount] = {
    {20, 10, "Dimensiune cutie a: "},
    {50, 40, "Dimensiune cutie b: "},
    {80, 70, "Lungime scara: "},
};

int16_t Pixel(double x) { return gk::ToKitCoord(x); }

}  // namespace

std::string NumberText(double x) { return gk::FormatReal(x, 3, 3); }

void UpdateSlider(int index, double& position, double x, double y, double length) {
  gk::SetDrawColor(gk::kWhite);
  gk::DrawLine(Pixel(x), Pixel(y), Pixel(x + length), Pixel(y));
  gk::DrawCircle(Pixel(x + position), Pixel(y), 10);
  if (State.mb != 1) {
    State.KnobHeld[index] = 0;
    return;
  }
  if (State.KnobHeld[index] != 1) {
    const double dx = State.mx - (position + x);
    const double dy = State.my - y;
    if (dx * dx + dy * dy < kTakeRadiusSquared) State.KnobHeld[index] = 1;
    return;
  }
  gk::DrawCircle(Pixel(x + position), Pixel(y), 5);
  if (x <= State.mx && State.mx <= x + length) {
    position = double(gk::RoundHalfEven((State.mx - x) * (length - 0.0) / ((x + length) - x) + 0.0));
  } else if (State.mx > x + length) {
    position = double(gk::RoundHalfEven(length));
  } else {
    position = 0.0;
  }
}

void DrawFormPass() {
  LadderBoxState& s = State;
  gk::SelectDrawPage(s.page);
  s.page = int16_t(1 - s.page);
  gk::SelectShownPage(s.page);
  gk::ClearScreen();
  s.mx = uint16_t(gk::MouseX());
  s.my = uint16_t(gk::MouseY());
  s.mb = uint16_t(gk::MouseButtons());

  gk::SetDrawColor(gk::kCyan);
  gk::DrawTextAt(100, int16_t(gk::ScreenMaxY() - 30),
                 "CALCULEAZA INALTIMEA PANA LA CARE TE POTI SUI PE O SCARA REZEMATA DE O CUTIE "
                 "SI UN ZID.");

  double* values[kSliderCount] = {&s.a, &s.b, &s.c};
  for (int index = 0; index < kSliderCount; ++index) {
    const SliderRow& row = kSliderRows[index];
    UpdateSlider(index, s.KnobPos[index], gk::ScreenMaxX() - 400, row.trackY, s.trackLength);
    double value = s.KnobPos[index] / s.trackLength * s.valueMaximum;
    value = std::min(std::max(value, double(s.valueMinimum)), double(s.valueMaximum));
    *values[index] = value;
    gk::DrawTextAt(int16_t(gk::ScreenMaxX() - 630), row.labelY, row.prefix + NumberText(value));
  }

  s.ButtonHeld = false;
  if (s.mb == 1 && kButtonLeft <= s.mx && s.mx <= kButtonRight && kButtonTop <= s.my &&
      s.my <= kButtonBottom) {
    s.ButtonHeld = true;
    gk::SetFillMode(1, gk::kRed);
    gk::FillBar(kButtonLeft, kButtonTop, kButtonRight, kButtonBottom);
  }
  // The right button flips the scale once per press: on the pass where its bit goes down,
  // whatever other buttons or Shift and Ctrl do meanwhile.
  const bool rightDown = (s.mb & gk::kMouseRight) != 0;
  if (rightDown && (s.previousMb & gk::kMouseRight) == 0) s.Stretch = !s.Stretch;
  s.previousMb = s.mb;

  gk::SetDrawColor(gk::kRed);
  gk::DrawRect(kButtonLeft, kButtonTop, kButtonRight, kButtonBottom);
  gk::SetDrawColor(gk::kWhite);
  gk::DrawTextAt(30, 40, "CALCULEAZA");

  if (s.ButtonHeld) {
    s.solution = SolveLadder(s.a, s.b, s.c);
    s.Solved = true;
  }
  if (s.Solved) DrawScene();
}

}  // namespace ladder_box

void RunLadderBox() {
  using ladder_box::State;
  State = ladder_box::LadderBoxState{};
  State.driver = 3;
  State.mode = 6;
  gk::OpenGraphWindow(State.driver, State.mode, "PROBLEMA SCARII SI A CUTIEI");
  State.page = 0;
  gk::SetFont(3, 0, 2);
  gk::SetTextAnchor(0, 0);
  State.trackLength = 380;
  State.valueMinimum = 1;
  State.valueMaximum = 200;
  State.Solved = false;
  State.Stretch = false;
  const int32_t startValues[ladder_box::kSliderCount] = {15, 12, 52};
  for (int index = 0; index < ladder_box::kSliderCount; ++index)
    State.KnobPos[index] = double(State.trackLength * startValues[index]) / State.valueMaximum;
  for (;;) {
    ladder_box::DrawFormPass();
    if (gk::KeyWaiting()) break;
  }
  gk::CloseGraphWindow();
}
