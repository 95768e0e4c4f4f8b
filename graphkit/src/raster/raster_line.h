// Pen lines on a page: exact Bresenham lines clipped in closed form, with a 16-bit pattern and a
// thickness. Kit-internal; the drawing verbs in raster.cpp build on it.
#pragma once
#include <cstdint>

namespace gk {

// Patterns of pen styles 1-4, 16 pixels each, the first pixel of a line in bit 15. Dots are two
// pixels, gaps two, dashes ten (dash-dot), twelve (dashed) or six (dash-dot-dot).
inline constexpr uint16_t kDottedPattern = 0xCCCC;      // 11001100 11001100
inline constexpr uint16_t kDashDotPattern = 0xFFCC;     // 11111111 11001100
inline constexpr uint16_t kDashedPattern = 0xFFF0;      // 11111111 11110000
inline constexpr uint16_t kDashDotDotPattern = 0xFCCC;  // 11111100 11001100

// The pattern a pen of this style draws with: 0 solid (all ones), 1-4 the patterns above, 5 the
// user's pattern, 6 invisible (no bit set).
uint16_t PenPattern(int style, uint16_t userPattern);

// The band of a thick pen, as offsets from the line across its minor axis: lo..hi, hi - lo + 1 =
// thickness. For an even thickness the extra pixel goes to the larger coordinate (below an x-major
// line, right of a y-major one). A thickness below 1 counts as 1.
struct PenBand {
  int lo;
  int hi;
};
PenBand BandOf(int thickness);

// Draws the line from (x1, y1) to (x2, y2), both ends included, on an 800 x 600 page, clipped to
// it. The line steps along its major axis (x when |dx| >= |dy|); its n + 1 pixels, counted from the
// end with the smaller major coordinate, lie at minor offset i * d / n rounded to the nearest
// integer, an exact half rounding away from that end (so both directions give the same pixels).
// Pixel j, counted from (x1, y1), is drawn when bit 15 - j % 16 of pattern is set; a thick line
// draws, at each step, the whole band across the minor axis or nothing. Off-page parts cost no
// time: the visible steps are found in closed form.
void StrokeLine(uint8_t* page, int x1, int y1, int x2, int y2, uint8_t colour, uint16_t pattern,
                int thickness);

}  // namespace gk
