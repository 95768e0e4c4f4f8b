/*
 * Resets the shared State, opens the window, then repeats DrawFormPass until a key waits. The
 * form's data lives in State, so the settings made here must precede the first pass.
 */
#include "ladder_box.h"

#include "graphkit/graphkit.h"
#include "ladder_box_state.h"
#include "ladder_form.h"

namespace {

constexpr int kTextSize = 2;  // a character cell 16 pixels high
constexpr int32_t kTrackLength = 380;
constexpr int32_t kValueMinimum = 1;
constexpr int32_t kValueMaximum = 200;
constexpr int32_t kStartValues[ladder_box::kSliderCount] = {15, 12, 52};  // a, b, c

}  // namespace

void RunLadderBox() {
  using ladder_box::State;
  State = ladder_box::LadderBoxState{};
  State.driver = gk::kDriverPalette256;
  State.mode = gk::kMode800x600;
  gk::OpenGraphWindow(State.driver, State.mode, "PROBLEMA SCARII SI A CUTIEI");
  State.page = 0;
  gk::SetFont(gk::kFontArial, 0, kTextSize);
  gk::SetTextAnchor(gk::kAnchorLeft, gk::kAnchorTop);
  State.trackLength = kTrackLength;
  State.valueMinimum = kValueMinimum;
  State.valueMaximum = kValueMaximum;
  State.Solved = false;
  State.Stretch = false;
  // Turns each start value into a distance along the track: 15 of 200 on 380 pixels gives 28.5.
  for (int index = 0; index < ladder_box::kSliderCount; ++index)
    State.KnobPos[index] = double(State.trackLength * kStartValues[index]) / State.valueMaximum;
  for (;;) {
    ladder_box::DrawFormPass();
    // Checked after the pass, so at least one is drawn.
    if (gk::KeyWaiting()) break;
  }
  gk::CloseGraphWindow();
}
