// The pictures of surface_split: the frame of the drawing area, the surface outline, the marks
// of the candidates, and the cuts with their list in the left panel.
#pragma once
#include <cstdint>

#include "surface_split_state.h"

namespace surface_split {

inline constexpr int16_t kStripBottom = 50;  // the prompt strip: rows 0..50 over the whole width
inline constexpr int16_t kPanelRight = 250;  // the text panel: columns 0..250
inline constexpr int32_t kFirstPanelLine = 10;
inline constexpr int32_t kLastPanelLine = 50;
inline constexpr int16_t kPanelLineHeight = 9;

// White outline of the drawing area, (251, 51) to (ScreenMaxX - 1, ScreenMaxY - 1).
void DrawFrame();

// Clears the prompt strip with the current fill.
void ClearPromptStrip();

// Edge i from vertex i to vertex i + 1 and the last edge back to vertex 1, SetDrawColor(colour)
// before each line; coordinates rounded to whole pixels.
void DrawPolygon(uint8_t colour, int32_t count, const PointTable& table);

// Light green: in face 0 at size 2, anchored left and top, a circle of radius 4 at every
// candidate and its number (2 characters wide) with its top left corner on the vertex.
void DrawCandidateMarks();

// The surface after the choice of vertex 1: a cleared page, the light red outline and vertex
// marks, and the white frame.
void DrawChosenSurface();

// Every complete pair of ordered cut points 1-2, 3-4, ...: the yellow stretch between them and
// its line "(x,y)-(x,y)" (2 decimals) in the panel. An odd last point or a single point draws
// nothing.
void DrawCutPairs();

// "DETASARE IMPOSIBILA !" in light red on the panel's next line.
void ShowDetachImpossible();

}  // namespace surface_split
