// A setup's frame box and points drawn from the generator in free_box's order. Nothing here
// draws; the window's size comes from the two calls passed in (the kit's ScreenMaxX and
// ScreenMaxY in the program, fixed values elsewhere), asked where the program asks them.
#pragma once
#include <cstdint>

#include "free_box_state.h"

namespace free_box {

// State.FrameBox from the generator: x0, y0, z0 := RandomInt(100) each; width :=
// RandomInt(screenMaxX() - 100) + 100; height and then depth := RandomInt(screenMaxY() - 100) +
// 100; the high corner is the low corner plus the extents. Then points 1..State.PointCount of
// State.Points3D, each x := RandomReal() * width + x0, then y and z alike.
void MakeRandomSetup(int16_t (*screenMaxX)(), int16_t (*screenMaxY)());

}  // namespace free_box
