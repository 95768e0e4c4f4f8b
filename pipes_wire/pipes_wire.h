// pipes_wire: pipes growing through a lattice in a box, drawn as projected lines, with a camera
// that flies along its own axes on six held keys and turns on a right-button drag.
#pragma once

// Opens the window and runs frames until Esc is held at the end of one; then closes the window.
void RunPipesWire();

namespace pipes_wire {

// One frame of the loop: the held keys move the camera, a right-button drag turns it, the pages
// flip, the pipes grow and pipes and box are drawn. Esc is not looked at here.
void RunFrame();

}  // namespace pipes_wire
