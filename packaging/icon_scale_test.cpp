/*
 * Checks both icon reductions against slower reference calculations on random pictures, and
 * against hand-worked cases for placement and refusals. The averaging reference cuts source pixels
 * into equal subpixels and counts them, where the code under test multiplies overlap lengths. The
 * brightest-pixel reference walks the source and works out the cell of a pixel, where the code
 * under test walks the cells. Seeds are fixed, so a failing round comes back on the next run.
 */
#include "icon_scale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <random>
#include <string>

namespace {

using icon::FitInSquare;
using icon::RgbaIcon;
using icon::RgbPicture;

// The generator is taken by reference, so successive calls carry on one sequence and give
// different pictures.
RgbPicture RandomPicture(std::mt19937& random, int width, int height) {
  RgbPicture picture{width, height, std::vector<std::uint8_t>(std::size_t(width) * height * 3)};
  for (std::uint8_t& byte : picture.rgb) byte = std::uint8_t(random() % 256);
  return picture;
}

// The icon worked out another way: every source pixel split into scaledWidth x scaledHeight equal
// subpixels, so that each icon pixel covers a whole block of width x height of them.
RgbaIcon BruteForceIcon(const RgbPicture& picture, int side) {
  const int longest = std::max(picture.width, picture.height);
  const auto scaled = [&](int length) {
    // A quotient that is exactly a half is exact in a double too, so adding 0.5 and taking the
    // floor rounds halves up as the integer formula does.
    return std::max(1, int(std::floor(double(length) * side / longest + 0.5)));
  };
  const int scaledWidth = scaled(picture.width);
  const int scaledHeight = scaled(picture.height);
  const int left = (side - scaledWidth) / 2;
  const int top = (side - scaledHeight) / 2;
  RgbaIcon expected{side, std::vector<std::uint8_t>(std::size_t(side) * side * 4, 0)};
  for (int y = 0; y < scaledHeight; ++y) {
    for (int x = 0; x < scaledWidth; ++x) {
      long sum[3] = {0, 0, 0};
      // Dividing a subpixel index by the scaled length gives its source pixel. For width 5 scaled
      // to 2, icon column 1 covers subcolumns 5 to 9, which fall in source columns 2, 3, 3, 4, 4:
      // the weights 1, 2, 2.
      for (int sy = y * picture.height; sy < (y + 1) * picture.height; ++sy) {
        for (int sx = x * picture.width; sx < (x + 1) * picture.width; ++sx) {
          const int px = sx / scaledWidth;
          const int py = sy / scaledHeight;
          for (int k = 0; k < 3; ++k) sum[k] += picture.rgb[(std::size_t(py) * picture.width + px) * 3 + k];
        }
      }
      // One icon pixel covers width x height subpixels of equal size, so their plain count is the
      // divisor.
      const long count = long(picture.width) * picture.height;
      std::uint8_t* out = &expected.rgba[(std::size_t(top + y) * side + left + x) * 4];
      for (int k = 0; k < 3; ++k) out[k] = std::uint8_t((2 * sum[k] + count) / (2 * count));
      out[3] = 255;
    }
  }
  return expected;
}

// Sizes up to 23 and sides up to 19 overlap, so the rounds include enlarging as well as reducing,
// and thin shapes whose short side would round to 0.
TEST(FitInSquare, MatchesTheSubpixelAverageOnRandomPictures) {
  std::mt19937 random(20261216);
  for (int round = 0; round < 400; ++round) {
    const int width = 1 + int(random() % 23);
    const int height = 1 + int(random() % 23);
    const int side = 1 + int(random() % 19);
    const RgbPicture picture = RandomPicture(random, width, height);
    const RgbaIcon got = FitInSquare(picture, side);
    const RgbaIcon expected = BruteForceIcon(picture, side);
    ASSERT_EQ(got.side, side);
    ASSERT_EQ(got.rgba, expected.rgba) << width << " x " << height << " into " << side;
  }
}

// Where the picture lands in the icon: the opaque rectangle, and transparent zeros around it.
struct Placement {
  int width, height, side;
  int left, top, right, bottom;  // the opaque rectangle, right and bottom exclusive
};

// GoogleTest finds this by argument-dependent lookup and shows the shape in messages instead of
// raw bytes.
void PrintTo(const Placement& p, std::ostream* out) {
  *out << p.width << " x " << p.height << " into " << p.side;
}

class FitInSquarePlacement : public testing::TestWithParam<Placement> {};

TEST_P(FitInSquarePlacement, OpaqueInsideTransparentAround) {
  const Placement p = GetParam();
  RgbPicture picture{p.width, p.height, std::vector<std::uint8_t>(std::size_t(p.width) * p.height * 3)};
  // The average of a uniform picture is its own colour, so a mismatch points at placement or
  // alpha. Three different channel values also reveal swapped channels.
  for (std::size_t i = 0; i < picture.rgb.size(); i += 3) {
    picture.rgb[i] = 17;
    picture.rgb[i + 1] = 200;
    picture.rgb[i + 2] = 3;
  }
  const RgbaIcon got = FitInSquare(picture, p.side);
  for (int y = 0; y < p.side; ++y) {
    for (int x = 0; x < p.side; ++x) {
      const bool inside = x >= p.left && x < p.right && y >= p.top && y < p.bottom;
      const std::uint8_t* pixel = &got.rgba[(std::size_t(y) * p.side + x) * 4];
      const std::vector<std::uint8_t> want =
          inside ? std::vector<std::uint8_t>{17, 200, 3, 255} : std::vector<std::uint8_t>{0, 0, 0, 0};
      ASSERT_EQ(std::vector<std::uint8_t>(pixel, pixel + 4), want) << "at " << x << ", " << y;
    }
  }
}

// For 800 x 600 into 256 the scaled height is 192, which leaves 64 rows: 32 above, and the picture
// in rows 32 to 223. For 8 x 3 into 16 the height is 6 and the margin 10, so rows 5 to 10 are
// opaque.
INSTANTIATE_TEST_SUITE_P(Shapes, FitInSquarePlacement,
                         testing::Values(Placement{800, 600, 256, 0, 32, 256, 224},  // a snapshot
                                         Placement{600, 800, 256, 32, 0, 224, 256},
                                         Placement{40, 40, 16, 0, 0, 16, 16},
                                         Placement{5, 2, 4, 0, 1, 4, 3},   // 1.6 rounds to 2
                                         Placement{7, 1, 4, 0, 1, 4, 2},   // never less than 1
                                         Placement{3, 2, 3, 0, 0, 3, 2},   // 2 rows, 1 margin below
                                         Placement{8, 3, 16, 0, 5, 16, 11}),  // scaled up
                         [](const testing::TestParamInfo<Placement>& info) {
                           const Placement& p = info.param;
                           // Test names must be unique and made of letters, digits and
                           // underscores, so the numbers are joined with "x" and "_into_".
                           return std::to_string(p.width) + "x" + std::to_string(p.height) + "_into_" +
                                  std::to_string(p.side);
                         });

// Brute force over the whole picture: for every icon pixel, every source pixel inside the part
// whose scaled position (its offset times side, divided by crop) falls in that icon pixel.
TEST(BrightestInCrop, MatchesTheBrightestSourcePixelOfEachCell) {
  std::mt19937 random(7);
  for (int round = 0; round < 200; ++round) {
    const int width = 1 + int(random() % 40), height = 1 + int(random() % 40);
    // crop is bounded by the shorter side, side by crop, and the corner by the room left over, so
    // all rounds meet the contract and a non-empty icon is due.
    const int crop = 1 + int(random() % std::min(width, height));
    const int side = 1 + int(random() % crop);
    const int x = int(random() % (width - crop + 1)), y = int(random() % (height - crop + 1));
    RgbPicture picture = RandomPicture(random, width, height);
    // Few levels, so that ties between equally bright pixels happen.
    for (std::uint8_t& byte : picture.rgb) byte %= 3;
    std::vector<int> best(std::size_t(side) * side, -1);
    // Alpha is filled in here because the copy below moves just the three colour bytes.
    RgbaIcon expected{side, std::vector<std::uint8_t>(std::size_t(side) * side * 4, 255)};
    for (int sy = y; sy < y + crop; ++sy) {
      for (int sx = x; sx < x + crop; ++sx) {
        // The offset stays below crop, so the quotient stays below side: with crop 5 and side 2,
        // offsets 0 to 2 go to cell 0 and offsets 3 and 4 to cell 1.
        const int i = (sx - x) * side / crop, j = (sy - y) * side / crop;
        const std::uint8_t* pixel = &picture.rgb[(std::size_t(sy) * width + sx) * 3];
        const int brightness = pixel[0] + pixel[1] + pixel[2];
        const std::size_t cell = std::size_t(j) * side + i;
        // The strict comparison keeps the first of equally bright pixels in row order, the tie
        // rule of the contract.
        if (brightness > best[cell]) {
          best[cell] = brightness;
          std::copy(pixel, pixel + 3, &expected.rgba[cell * 4]);
        }
      }
    }
    const RgbaIcon got = icon::BrightestInCrop(picture, x, y, crop, side);
    ASSERT_EQ(got.side, side);
    ASSERT_EQ(got.rgba, expected.rgba) << width << "x" << height << " crop " << crop << " at " << x
                                       << "," << y << " to " << side;
  }
}

TEST(BrightestInCrop, APartOutsideThePictureOrAnIconLargerThanItGivesNothing) {
  std::mt19937 random(3);
  const RgbPicture picture = RandomPicture(random, 20, 10);
  struct Case { int x, y, crop, side; };
  // In a 20 x 10 picture the third case ends at column 21 and the fourth at row 11. Crop 11 is
  // taller than the picture, side 5 exceeds crop 4, and the last side is 0.
  for (const Case& c : {Case{-1, 0, 5, 5}, Case{0, -1, 5, 5}, Case{16, 0, 5, 5}, Case{0, 6, 5, 5},
                        Case{0, 0, 11, 5}, Case{0, 0, 4, 5}, Case{0, 0, 4, 0}}) {
    EXPECT_EQ(icon::BrightestInCrop(picture, c.x, c.y, c.crop, c.side).side, 0)
        << c.x << "," << c.y << " crop " << c.crop << " side " << c.side;
  }
  // The accepting limit: this part ends exactly at the right and bottom edges, and its side equals
  // its crop.
  EXPECT_EQ(icon::BrightestInCrop(picture, 10, 0, 10, 10).side, 10);
}

}  // namespace
