// pipes_wire: pipes growing through a lattice in a box, drawn as projected lines, with a camera
// that flies along its own axes on six held keys and turns on a right-button drag.
#pragma once

// Opens the window and runs frames until Esc is held at the end of one; then closes the window.
void RunPipesWire();
