// Drawing a point_pairs pass through the kit: the page, the point marks, the pairing's segments,
// and the collinear triple with its message.
#pragma once

#include "point_pairs_state.h"

namespace point_pairs {

void StartPassPage();                              // dark grey background, 3-pixel pen, cleared
void DrawPointMark(const RealPoint& p, bool red);  // a circle of radius 3 in red or cyan
void DrawPairing();                                // red i to its partner, white, for every pair

// The triple as two light green segments, P1-P2 and P2-P3, and "PUNCTE COLINIARE !" centred
// above the window's middle.
void ShowCollinear(const RealPoint& P1, const RealPoint& P2, const RealPoint& P3);

}  // namespace point_pairs
