// Drawing one frame of free_box through the kit: the edges of the frame box and of the largest
// empty box, and the marks of the points, in the turned view of view_projection.h.
#pragma once

namespace free_box {

// Draws the segment between two model points in the kit colour; nothing, and no colour change,
// when both ends lie at or behind the eye.
void DrawEdge3D(int colour, double x1, double y1, double z1, double x2, double y2, double z2);

// Draws the mark of a model point: its centre pixel in colour and a circle of radius 2 in the
// current drawing colour; nothing when the point lies at or behind the eye.
void DrawPoint3D(int colour, double x, double y, double z);

// The twelve edges of the box with low corner (x1, y1, z1) and high corner (x2, y2, z2): the
// four edges of the face at low y in light, the other eight in dark.
void DrawBoxEdges(double x1, double y1, double z1, double x2, double y2, double z2, int light, int dark);

// One frame: the frame box, the largest empty box over it, the point marks over both.
void DrawViewFrame();

}  // namespace free_box
