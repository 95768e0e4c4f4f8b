/*
 * Checks the palette by fixed expectations: sampled entries as packed colours, the named colour
 * constants as plain indexes, and the lookups in both directions between index and colour. The
 * cases run through tables whose failure message names the entry or colour at fault. No window is
 * opened, since none of these lookups needs one.
 */
#include "graphkit/palette.h"

#include <gtest/gtest.h>

#include "graphkit/graphkit.h"

namespace gk {
namespace {

// Packs the components as 0xRRGGBB, so (0xa8, 0x54, 0x00) becomes 0xa85400 and compares directly
// with the tables.
uint32_t Hex(int index) {
  const Rgb c = kVgaPalette[index];
  return uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b;
}

TEST(Palette, StandardVgaEntries) {
  struct Case { int index; uint32_t rgb; };
  const Case cases[] = {
      {0, 0x000000}, {1, 0x0000a8}, {6, 0xa85400}, {7, 0xa8a8a8}, {8, 0x545454},
      {10, 0x54fc54}, {11, 0x54fcfc}, {12, 0xfc5454}, {13, 0xfc54fc}, {14, 0xfcfc54},
      {15, 0xfcfcfc}, {16, 0x000000}, {23, 0x606060}, {31, 0xfcfcfc}, {32, 0x0000fc},
      {33, 0x4000fc}, {36, 0xfc00fc}, {40, 0xfc0000}, {44, 0xfcfc00}, {48, 0x00fc00},
      {52, 0x00fcfc}, {55, 0x0040fc}, {56, 0x7c7cfc}, {80, 0xb4b4fc}, {104, 0x000070},
      {128, 0x383870}, {152, 0x505070}, {176, 0x000040}, {200, 0x202040}, {224, 0x2c2c40},
      {247, 0x2c3040}, {248, 0x000000}, {255, 0x000000},
  };
  for (const Case& c : cases) EXPECT_EQ(Hex(c.index), c.rgb) << "entry " << c.index;
}

// Compares numbers only: renumbering a constant fails here even if its new entry has the same
// colour.
TEST(Palette, NamedColoursHoldTheNearestEntry) {
  struct Case { int colour; int index; const char* name; };
  const Case cases[] = {
      {kBlack, 0, "black"},        {kWhite, 15, "white"},        {kRed, 40, "red"},
      {kLightRed, 64, "light red"}, {kGreen, 120, "green"},      {kLightGreen, 71, "light green"},
      {kBlue, 32, "blue"},         {kLightBlue, 102, "light blue"}, {kYellow, 44, "yellow"},
      {kCyan, 52, "cyan"},         {kPink, 60, "pink"},          {kGrey, 7, "grey"},
      {kDarkGrey, 8, "dark grey"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.colour, c.index) << c.name;
}

TEST(Palette, NearestIndexPrefersTheLowestOnATie) {
  EXPECT_EQ(NearestPaletteIndex(0xfcfcfc), 15);  // 15 and 31 are both fcfcfc
  // Black is also at 16, 248 and 255, so this is a tie as well.
  EXPECT_EQ(NearestPaletteIndex(0x000000), 0);
}

TEST(Palette, ColorComponentsTakesTheIndexModulo256) {
  // No component is negative, so an output left unwritten would show.
  int r = -1, g = -1, b = -1;
  ColorComponents(14, r, g, b);
  EXPECT_EQ(r, 0xfc);
  EXPECT_EQ(g, 0xfc);
  EXPECT_EQ(b, 0x54);
  // 268 & 0xff is 12, the light red entry.
  ColorComponents(256 + 12, r, g, b);
  EXPECT_EQ(r, 0xfc);
  EXPECT_EQ(g, 0x54);
  EXPECT_EQ(b, 0x54);
}

}  // namespace
}  // namespace gk
