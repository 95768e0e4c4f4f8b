// UpdateSlider: taking a knob within 10 pixels, following the mouse's x clamped to the track,
// and letting go on any button state but the left button alone.
#include <gtest/gtest.h>

#include <iterator>

#include "ladder_box_state.h"
#include "ladder_form.h"

namespace ladder_box {
namespace {

constexpr double kTrackX = 399, kTrackY = 20, kTrackLength = 380;

struct SliderCase {
  double position;  // knob offset before the pass
  int32_t held;     // KnobHeld before the pass
  int32_t mx, my, mb;
  double wantPosition;
  int32_t wantHeld;
};

void RunCases(const SliderCase* cases, std::size_t count) {
  for (std::size_t n = 0; n < count; ++n) {
    const SliderCase& k = cases[n];
    State = LadderBoxState{};
    State.KnobHeld[1] = k.held;
    State.mx = k.mx;
    State.my = k.my;
    State.mb = k.mb;
    double position = k.position;
    UpdateSlider(1, position, kTrackX, kTrackY, kTrackLength);
    EXPECT_EQ(position, k.wantPosition) << "case " << n;
    EXPECT_EQ(State.KnobHeld[1], k.wantHeld) << "case " << n;
    EXPECT_EQ(State.KnobHeld[0], 0) << "case " << n;
    EXPECT_EQ(State.KnobHeld[2], 0) << "case " << n;
  }
}

TEST(LadderSlider, KnobIsTakenWithinTenPixelsAndDoesNotMoveOnThatPass) {
  const SliderCase cases[] = {
      // Knob centre at (427.5, 20).
      {28.5, 0, 437, 20, 1, 28.5, 1},   // 9.5 pixels away
      {28.5, 0, 427, 29, 1, 28.5, 1},   // 0.5 and 9
      {28.5, 0, 438, 20, 1, 28.5, 0},   // 10.5 pixels away
      {28.5, 0, 421, 28, 1, 28.5, 0},   // 6.5 and 8: 10.3 pixels away
      // Knob centre at (427, 20): exactly 10 pixels is too far.
      {28.0, 0, 437, 20, 1, 28.0, 0},
      {28.0, 0, 433, 28, 1, 28.0, 0},
      {28.0, 0, 433, 27, 1, 28.0, 1},
      // Other button states neither take nor keep a knob.
      {28.5, 0, 428, 20, 9, 28.5, 0},
      {28.5, 0, 428, 20, 2, 28.5, 0},
      {28.5, 1, 500, 20, 9, 28.5, 0},
      {28.5, 1, 500, 20, 0, 28.5, 0},
  };
  RunCases(cases, std::size(cases));
}

TEST(LadderSlider, HeldKnobFollowsTheMouseClampedToTheTrack) {
  const SliderCase cases[] = {
      {28.5, 1, 500, 20, 1, 101, 1},   {28.5, 1, 500, 400, 1, 101, 1},  // far below the track
      {28.5, 1, 399, 20, 1, 0, 1},     {28.5, 1, 779, 20, 1, 380, 1},
      {28.5, 1, 780, 20, 1, 380, 1},   {28.5, 1, 65535, 20, 1, 380, 1},
      {28.5, 1, 398, 20, 1, 0, 1},     {28.5, 1, 0, 20, 1, 0, 1},
  };
  RunCases(cases, std::size(cases));
}

}  // namespace
}  // namespace ladder_box
