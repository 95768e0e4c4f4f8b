// Reduces a picture to a square icon: the whole picture scaled down to fit the icon's side by
// exact area averaging, centred, with transparent margins where its shape leaves room.
//
// Contract: for a picture of w x h pixels (both at least 1) and an icon side s >= 1, the scaled
// picture is s wide and round(h * s / w) high when w >= h (s high and round(w * s / h) wide
// otherwise; halves round up), at least 1 pixel either way; its margins are split evenly (the extra pixel of an odd
// margin goes to the bottom or right). Each of its pixels is the average of the source pixels it
// covers, each weighted by the area of its part under the icon pixel, rounded to nearest (halves
// up); its alpha is 255. Margin pixels are 0 in all four channels. Integer arithmetic only, so
// the result is the same on every build.
#pragma once

#include <cstdint>
#include <vector>

namespace icon {

struct RgbPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;  // rows top to bottom, 3 bytes a pixel
};

struct RgbaIcon {
  int side = 0;
  std::vector<std::uint8_t> rgba;  // side x side, rows top to bottom, 4 bytes a pixel
};

RgbaIcon FitInSquare(const RgbPicture& picture, int side);

// A small icon from a square part of a line drawing: the part of `crop` x `crop` pixels whose top
// left corner is (x, y) reduced to side x side, so that lines one pixel wide stay bright where
// averaging would fade them into the background.
//
// Contract: the part lies inside the picture and side <= crop (else the result is empty, side 0).
// Icon pixel (i, j) covers the source pixels (x + u, y + v) of the part with
// floor(u * side / crop) = i and floor(v * side / crop) = j; it takes the colour of the brightest
// source pixel it covers (largest r + g + b; the first in rows top to bottom, each left to right,
// on a tie), with alpha 255.
RgbaIcon BrightestInCrop(const RgbPicture& picture, int x, int y, int crop, int side);

}  // namespace icon
