// The ladder_box form: subtitle, sliders, the "CALCULEAZA" button and the scale switch, drawn
// by one pass on the hidden page.
#include "ladder_form.h"

#include <algorithm>

#include "graphkit/graphkit.h"
#include "ladder_box_state.h"
#include "ladder_scene.h"
#include "ladder_solver.h"

namespace ladder_box {

namespace {

constexpr int16_t kButtonLeft = 10, kButtonTop = 10, kButtonRight = 130, kButtonBottom = 90;
constexpr int16_t kCaptionX = 30, kCaptionY = 40;       // "CALCULEAZA" inside the button
constexpr int16_t kSubtitleX = 100, kSubtitleUp = 30;   // above the bottom edge
constexpr int kTrackLeftOfRight = 400;                  // tracks start this far left of the right edge
constexpr int kLabelLeftOfRight = 630;                  // slider labels likewise
constexpr int16_t kKnobRadius = 10;
constexpr int16_t kHeldRingRadius = 5;                  // the inner ring of a held knob
constexpr double kTakeRadiusSquared = 100.0;            // a knob is taken within 10 pixels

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
  gk::DrawCircle(Pixel(x + position), Pixel(y), kKnobRadius);
  if (State.mb != gk::kMouseLeft) {
    State.KnobHeld[index] = 0;
    return;
  }
  if (State.KnobHeld[index] != 1) {
    const double dx = State.mx - (position + x);
    const double dy = State.my - y;
    if (dx * dx + dy * dy < kTakeRadiusSquared) State.KnobHeld[index] = 1;
    return;
  }
  gk::DrawCircle(Pixel(x + position), Pixel(y), kHeldRingRadius);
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
  gk::DrawTextAt(kSubtitleX, int16_t(gk::ScreenMaxY() - kSubtitleUp),
                 "CALCULEAZA INALTIMEA PANA LA CARE TE POTI SUI PE O SCARA REZEMATA DE O CUTIE "
                 "SI UN ZID.");

  double* values[kSliderCount] = {&s.a, &s.b, &s.c};
  for (int index = 0; index < kSliderCount; ++index) {
    const SliderRow& row = kSliderRows[index];
    UpdateSlider(index, s.KnobPos[index], gk::ScreenMaxX() - kTrackLeftOfRight, row.trackY, s.trackLength);
    double value = s.KnobPos[index] / s.trackLength * s.valueMaximum;
    value = std::min(std::max(value, double(s.valueMinimum)), double(s.valueMaximum));
    *values[index] = value;
    gk::DrawTextAt(int16_t(gk::ScreenMaxX() - kLabelLeftOfRight), row.labelY, row.prefix + NumberText(value));
  }

  s.ButtonHeld = false;
  if (s.mb == gk::kMouseLeft && kButtonLeft <= s.mx && s.mx <= kButtonRight && kButtonTop <= s.my &&
      s.my <= kButtonBottom) {
    s.ButtonHeld = true;
    gk::SetFillMode(gk::kFillSolid, gk::kRed);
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
  gk::DrawTextAt(kCaptionX, kCaptionY, "CALCULEAZA");

  if (s.ButtonHeld) {
    s.solution = s.solveMemo.Solve(s.a, s.b, s.c);
    s.Solved = true;
  }
  if (s.Solved) DrawScene();
}

}  // namespace ladder_box
