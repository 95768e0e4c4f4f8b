// Interim, until the kit's own routine for this lands: the cut of a real screen segment to the
// values that round into the kit's 16-bit coordinates.
#pragma once

namespace pipes_wire {

// When every value rounds (halves to even) into -32768..32767, true with the segment unchanged.
// Otherwise cuts the segment to the part whose values round into that range, each end held
// within it; false when no part does or a value is not a number.
bool ClipToKitRange(double& x1, double& y1, double& x2, double& y2);

}  // namespace pipes_wire
