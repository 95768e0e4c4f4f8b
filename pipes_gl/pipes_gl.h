// pipes_gl: pipes growing through a 16 x 16 x 16 lattice inside a box, drawn with OpenGL and seen
// by a camera that the arrows and a right-button drag move around the box.
#pragma once

// Opens the window, draws into its OpenGL context frame after frame until Esc is held at the end
// of a frame, then gives OpenGL back to the page context and closes the window.
void RunPipesGL();
