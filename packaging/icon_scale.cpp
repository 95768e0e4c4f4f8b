/*
 * Makes square icons from RGB pictures in two ways that share no steps. FitInSquare rounds the
 * scaled size with ScaledLength, then asks Cover for the source rows and columns under a target
 * pixel and sums the colours with the products of their weights. BrightestInCrop cuts a square
 * part into cells and copies one source pixel out of each. Both work in integers, widened to 64
 * bits where products could outgrow an int.
 */
#include "icon_scale.h"

#include <algorithm>

namespace icon {

namespace {

// Along one axis, source pixel i spans [i * to, (i + 1) * to) and target pixel j spans
// [j * from, (j + 1) * from), both in units of 1 / (from * to) of the whole length: the
// weights of the source pixels under target pixel j, which add up to from.
struct Span {
  int first = 0;
  std::vector<std::int64_t> weights;
};

// With from = 5, to = 2 and j = 1 the target spans [5, 10): first is 2 and the weights are 1, 2, 2
// for source pixels 2, 3 and 4. Both lengths must be at least 1.
Span Cover(int j, int from, int to) {
  const std::int64_t begin = std::int64_t(j) * from;
  const std::int64_t end = begin + from;
  Span span;
  span.first = int(begin / to);
  for (std::int64_t i = span.first; i * to < end; ++i) {
    const std::int64_t low = std::max(begin, i * to);
    const std::int64_t high = std::min(end, (i + 1) * to);
    span.weights.push_back(high - low);
  }
  return span;
}

int ScaledLength(int length, int longest, int side) {
  // Numerator and denominator are doubled so that half of longest can be added in whole numbers:
  // length 2, longest 5, side 4 gives 21 / 10 = 2 for 1.6. longest is the divisor and must not be
  // 0.
  const std::int64_t scaled = (std::int64_t(length) * side * 2 + longest) / (2 * std::int64_t(longest));
  return int(std::max<std::int64_t>(1, scaled));
}

}  // namespace

RgbaIcon FitInSquare(const RgbPicture& picture, int side) {
  const int longest = std::max(picture.width, picture.height);
  const int width = ScaledLength(picture.width, longest, side);
  const int height = ScaledLength(picture.height, longest, side);
  const int left = (side - width) / 2;
  const int top = (side - height) / 2;

  RgbaIcon result;
  result.side = side;
  // The zero fill is what makes the margins, since the loops below write just the scaled
  // rectangle.
  result.rgba.assign(std::size_t(side) * side * 4, 0);
  // Row weights add up to the picture's height and column weights to its width, so this one
  // divisor serves all icon pixels.
  const std::int64_t total = std::int64_t(picture.width) * picture.height;
  for (int y = 0; y < height; ++y) {
    const Span rows = Cover(y, picture.height, height);
    for (int x = 0; x < width; ++x) {
      const Span columns = Cover(x, picture.width, width);
      std::int64_t sum[3] = {0, 0, 0};
      for (std::size_t r = 0; r < rows.weights.size(); ++r) {
        const std::uint8_t* row =
            &picture.rgb[(std::size_t(rows.first + int(r)) * picture.width + columns.first) * 3];
        for (std::size_t c = 0; c < columns.weights.size(); ++c) {
          const std::int64_t weight = rows.weights[r] * columns.weights[c];
          for (int k = 0; k < 3; ++k) sum[k] += weight * row[c * 3 + k];
        }
      }
      std::uint8_t* out = &result.rgba[(std::size_t(top + y) * side + left + x) * 4];
      // Adding total before dividing by 2 * total rounds: a sum of 21 over a total of 2 gives 44 /
      // 4 = 11.
      for (int k = 0; k < 3; ++k) out[k] = std::uint8_t((sum[k] * 2 + total) / (2 * total));
      out[3] = 255;
    }
  }
  return result;
}

RgbaIcon BrightestInCrop(const RgbPicture& picture, int x, int y, int crop, int side) {
  // The first offset u with floor(u * side / crop) >= i: ceil(i * crop / side).
  const auto start = [crop, side](int i) { return int((std::int64_t(i) * crop + side - 1) / side); };
  // Comparing x with width - crop avoids the sum x + crop, which could overflow. Since crop >=
  // side from here on, no cell is empty and brightest is set before it is copied.
  if (side < 1 || crop < side || x < 0 || y < 0 || x > picture.width - crop || y > picture.height - crop) {
    return RgbaIcon{};
  }
  RgbaIcon result{side, std::vector<std::uint8_t>(std::size_t(side) * side * 4)};
  for (int j = 0; j < side; ++j) {
    const int rowEnd = y + start(j + 1);
    for (int i = 0; i < side; ++i) {
      const int columnEnd = x + start(i + 1);
      const std::uint8_t* brightest = nullptr;
      // Below the brightness 0 of a black pixel, so a wholly black cell still picks one.
      int best = -1;
      for (int sy = y + start(j); sy < rowEnd; ++sy) {
        for (int sx = x + start(i); sx < columnEnd; ++sx) {
          const std::uint8_t* pixel = &picture.rgb[(std::size_t(sy) * picture.width + sx) * 3];
          const int brightness = pixel[0] + pixel[1] + pixel[2];
          if (brightness > best) {
            best = brightness;
            brightest = pixel;
          }
        }
      }
      std::uint8_t* out = &result.rgba[(std::size_t(j) * side + i) * 4];
      std::copy(brightest, brightest + 3, out);
      out[3] = 255;
    }
  }
  return result;
}

}  // namespace icon
