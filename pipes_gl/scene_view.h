// One OpenGL frame of pipes_gl, drawn into whichever context is current (the window's, in the
// program): the view from State.camera, the pipes of pipe_model::Model and the box.
#pragma once

namespace pipes_gl {

// Projection (FieldOfView, AspectRatio, near distance / 8, far distance * 7), colour and depth
// cleared to OpenGL's defaults, the depth test on, and the camera looking at the centre of the box.
void SetupViewGL();

// Records 0..pipeCount-1, in order: growing pipes in their palette colour (components / 256),
// stopped ones grey 0.5; first the segment from the head to the last stored point, then the
// segments between consecutive stored points, each its own GL_LINES pair in scene coordinates.
void DrawPipesGL();

// The twelve edges of the box in white, in one GL_LINES batch.
void DrawBoxGL();

// glFlush, then SetRedrawMode(2): the window's context swaps its buffers.
void PresentFrameGL();

}  // namespace pipes_gl
