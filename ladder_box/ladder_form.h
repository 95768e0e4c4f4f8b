// One pass of the ladder_box form and its parts, drawn on the hidden page from State.
#pragma once
#include <string>

namespace ladder_box {

// Every number on screen: three decimals, no padding, a minus when negative.
std::string NumberText(double x);

// Draws slider index (0..2) with its track from (x, y) over length pixels and the knob at
// position; with the left button alone down (mb = 1) a knob within 10 pixels of the mouse is
// taken, and a knob held from an earlier pass moves to the mouse's x, rounded and clamped to the
// track; any other button state lets go.
void UpdateSlider(int index, double& position, double x, double y, double length);

// One pass: picks the page, reads the mouse, draws the form, calculates while the button is
// held, and draws the scene once solved.
void DrawFormPass();

}  // namespace ladder_box
