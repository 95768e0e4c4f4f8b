// A picture drawn through the kit the same way whatever the backend, so that the real window's
// screen can be compared with the headless snapshot of the same drawing.
#pragma once

namespace gk {

// Page 0: the 256 palette colours in a 16 x 16 grid. Page 1, drawn while page 0 is shown:
// lines in many colours and scattered pixels from a fixed seed. Ends showing page 1.
void DrawProbePicture();

}  // namespace gk
