// ladder_box: three sliders set a box against a wall and a ladder; a button finds how high the
// ladder reaches when it leans on the wall over the box, and the scene shows it.
#pragma once

// Opens the window and runs the form until a key waits; then closes the window.
void RunLadderBox();
