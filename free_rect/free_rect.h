// free_rect: random frames with 100 random points and the largest empty rectangle among them.
#pragma once

// Opens the window and draws a new picture for every key until Esc; then closes the window.
void RunFreeRect();
