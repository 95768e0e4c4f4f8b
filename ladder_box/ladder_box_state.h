// The state of ladder_box: the sliders, the mouse of the current pass, the button, the scale
// switch and the last solution. Nothing here draws.
#pragma once
#include <cstdint>

#include "ladder_solve_memo.h"
#include "ladder_solver.h"

namespace ladder_box {

inline constexpr int kSliderCount = 3;

struct LadderBoxState {
  int16_t driver;                 // handed to OpenGraphWindow
  int16_t mode;                   // handed to OpenGraphWindow
  int16_t page;                   // page that receives the next pass's drawing
  int32_t trackLength;            // pixels of each slider track
  int32_t valueMaximum;           // value at a track's right end
  int32_t valueMinimum;           // smallest value a slider gives
  double KnobPos[kSliderCount];   // knob offsets from the tracks' left ends: a, b, c
  int32_t KnobHeld[kSliderCount]; // 1 while the mouse holds that knob
  double a;                       // box side along the floor
  double b;                       // box side up the wall
  double c;                       // ladder length
  int32_t mx;                     // mouse x, y and buttons of this pass
  int32_t my;
  int32_t mb;
  int32_t previousMb;             // buttons of the pass before
  bool ButtonHeld;                // the button was held on this pass
  bool Solved;                    // a solution exists; never reset
  bool Stretch;                   // separate x and y scales in the scene
  LadderSolution solution;        // the last calculation
  LadderSolveMemo solveMemo;      // the last solve's inputs and result, for a held button
};

extern LadderBoxState State;

}  // namespace ladder_box
