#include "palette_match.h"

#include <gtest/gtest.h>

#include <random>

#include "graphkit/palette.h"

namespace gk {
namespace {

// The plain search over all 256 entries (least squared distance, lowest index on a tie).
int BruteNearest(int r, int g, int b) {
  return NearestPaletteIndex(uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b));
}

TEST(PaletteMatch, PaletteEntriesGiveTheFirstEntryOfTheirColour) {
  PaletteMatcher m;
  for (int i = 0; i < 256; ++i) {
    const Rgb c = kVgaPalette[i];
    int first = 0;
    while (kVgaPalette[first].r != c.r || kVgaPalette[first].g != c.g || kVgaPalette[first].b != c.b)
      ++first;
    EXPECT_EQ(m.Nearest(c.r, c.g, c.b), first) << "entry " << i;
  }
}

TEST(PaletteMatch, RandomColoursMatchThePlainSearch) {
  PaletteMatcher m;
  std::mt19937 rng(20240611);
  for (int n = 0; n < 200000; ++n) {
    const uint32_t c = rng() & 0xffffff;
    const int r = int(c >> 16), g = int(c >> 8 & 0xff), b = int(c & 0xff);
    ASSERT_EQ(m.Nearest(uint8_t(r), uint8_t(g), uint8_t(b)), BruteNearest(r, g, b))
        << std::hex << "colour " << c;
  }
}

// Colours on and beside the edges of the lookup's 32-wide cells, on all three axes at once.
TEST(PaletteMatch, ColoursAtCellEdgesMatchThePlainSearch) {
  std::vector<int> values = {0, 1, 254, 255};
  for (int k = 1; k < 8; ++k) {
    values.push_back(32 * k - 1);
    values.push_back(32 * k);
  }
  PaletteMatcher m;
  for (int r : values)
    for (int g : values)
      for (int b : values)
        ASSERT_EQ(m.Nearest(uint8_t(r), uint8_t(g), uint8_t(b)), BruteNearest(r, g, b))
            << r << " " << g << " " << b;
}

// The midpoint of two entries is equally far from both: the lower index must win, also when a
// third entry is not nearer.
TEST(PaletteMatch, TiesGoToTheLowerIndex) {
  PaletteMatcher m;
  std::mt19937 rng(7);
  int ties = 0;
  for (int n = 0; n < 20000; ++n) {
    const int i = int(rng() % 256), j = int(rng() % 256);
    const Rgb a = kVgaPalette[i], b = kVgaPalette[j];
    if ((a.r + b.r) % 2 || (a.g + b.g) % 2 || (a.b + b.b) % 2) continue;
    const int r = (a.r + b.r) / 2, g = (a.g + b.g) / 2, bl = (a.b + b.b) / 2;
    const int expected = BruteNearest(r, g, bl);
    const int da = (a.r - r) * (a.r - r) + (a.g - g) * (a.g - g) + (a.b - bl) * (a.b - bl);
    const Rgb e = kVgaPalette[expected];
    const int de = (e.r - r) * (e.r - r) + (e.g - g) * (e.g - g) + (e.b - bl) * (e.b - bl);
    if (i != j && de == da && (expected == std::min(i, j))) ++ties;
    ASSERT_EQ(m.Nearest(uint8_t(r), uint8_t(g), uint8_t(bl)), expected) << i << " " << j;
  }
  EXPECT_GT(ties, 100);  // the loop did reach real two-way ties
}

}  // namespace
}  // namespace gk
