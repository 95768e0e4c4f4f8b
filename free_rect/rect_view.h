// Drawing a free_rect picture through the kit: the frame, the point marks and the largest empty
// rectangle, in their colours.
#pragma once

#include "free_rect_state.h"

namespace free_rect {

void DrawFrame(const Frame& f);           // its outline in light blue
void StartPointMarks();                   // the colour of the marks: yellow
void DrawPointMark(const Point2D& p);     // a circle of radius 2 around p in the current colour
void DrawEmptyRect(const Rect& r);        // its outline in light red

}  // namespace free_rect
