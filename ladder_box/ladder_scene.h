// The scene of the last solution, drawn through the kit.
#pragma once

namespace ladder_box {

// The scene of State.solution at this pass's a, b and c in a 400 x 400 pixel area whose model
// origin is at (200, 519): box, floor, wall, ladder, five value labels, the area's frame, and the
// error line when the solution is impossible.
void DrawScene();

}  // namespace ladder_box
