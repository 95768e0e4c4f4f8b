// A picture's frame and points drawn from the generator in free_rect's order. Nothing here
// draws; the window's size comes from the two calls passed in (the kit's ScreenMaxX and
// ScreenMaxY in the program, fixed values elsewhere), asked at the point of the draws where the
// program asks them.
#pragma once
#include <cstdint>

#include "free_rect_state.h"

namespace free_rect {

// State.FrameRect from the generator, in this order: left := RandomInt(9) + 1, top :=
// RandomInt(9) + 1, width := RandomInt(screenMaxX() - 50) + 100, height := RandomInt(screenMaxY()
// - 50) + 100; then right := left + width, bottom := top + height.
const Frame& MakeRandomFrame(int16_t (*screenMaxX)(), int16_t (*screenMaxY)());

// Point i of State.Points2D in State.FrameRect: x := left + RandomInt(width), then y := top +
// RandomInt(height).
const Point2D& MakeRandomPoint(int32_t i);

}  // namespace free_rect
