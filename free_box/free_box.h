// free_box: a random frame box with 30 random points, the largest empty box among them, and a
// view of both that the user turns with keys.
#pragma once

// Opens the window and runs setups and frames until Esc; then closes the window.
void RunFreeBox();
