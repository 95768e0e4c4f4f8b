// Drawing pipes_wire's frames through the kit: page flipping, the projected lines of the pipes
// and of the box, from the camera in State.
#pragma once

#include "pipe_model/vec3.h"

namespace pipes_wire {

// Draws the projection of the segment p1-p2 in the current drawing colour, or nothing when it
// lies wholly nearer than the near plane or wholly beyond the kit's coordinates. The screen centre
// (ScreenMaxX / 2, ScreenMaxY / 2) and the focal length (ScreenMaxX / 2) are read from the kit
// for every segment.
void ProjectLine(pipe_model::Vec3 p1, pipe_model::Vec3 p2);

// Draw on State.drawPage, show the other page (drawn in the previous frame), clear the drawing
// page; State.drawPage changes to the page shown.
void FlipPages();

// Every counted pipe, in table order: growing pipes in their colorIndex, stopped ones in green;
// the head to the last stored point, then the stored points in order, all 8 lower on every axis.
void DrawPipesWire();

// The twelve edges of the box from (-8, -8, -8) to (8, 8, 8) in white.
void DrawBoxWire();

}  // namespace pipes_wire
