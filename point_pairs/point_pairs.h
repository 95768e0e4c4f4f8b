// point_pairs: 30 red and 30 cyan random points joined in red-cyan pairs by segments of which
// no two cross.
#pragma once

// Opens the window and runs passes until Esc, or until a key after a pass that found three
// points on one line; then closes the window.
void RunPointPairs();
