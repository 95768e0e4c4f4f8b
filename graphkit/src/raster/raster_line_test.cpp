/*
 * Checks the lines that DrawLine puts on a page. Short lines are compared with pixel sets written
 * out by hand; long, clipped, patterned and thick ones with a slow reference that visits each
 * pixel of the line. The reference steps with a running decision value, while StrokeLine finds its
 * visible run by division, so the two reach the same pixels by different routes. A typical case
 * wipes the page, sets the pen, draws, then compares the page image with the expected one. The
 * seeded tests draw on page 1 and afterwards require pages 0 and 2 to be blank.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <set>
#include <utility>

#include "core/kit_state.h"
#include "graphkit/graphkit.h"
#include "headless_page.h"
#include "raster_line.h"

namespace gk::page_test {
namespace {

using Pixel = std::pair<int, int>;

// Plain Bresenham over the whole line, every pixel bounds-checked: from the end with the smaller
// major coordinate, the minor coordinate steps when the decision value is >= 0 (an exact half
// steps). Pixel j counted from (x1, y1) is drawn when bit 15 - j % 16 of pattern is set; `shift`
// moves the whole line across its major axis (one row of a thick pen).
void OracleLine(Image& img, long x1, long y1, long x2, long y2, uint8_t colour,
                uint16_t pattern = 0xffff, long shift = 0) {
  // A 45-degree line is not steep, so it counts as x-major, as in Orient. The tie matters for
  // thick pens: the shift then moves the line down the page, not across it.
  const bool steep = std::labs(y2 - y1) > std::labs(x2 - x1);
  if (steep) {
    std::swap(x1, y1);
    std::swap(x2, y2);
  }
  // From here x is the major coordinate. Walking upward whichever end came first gives both
  // directions the same pixels; only the pattern count j still depends on the direction.
  const bool reversed = x1 > x2;
  if (reversed) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  // With y1 == y2 ystep is -1, but it moves no drawn pixel: for dx > 0 the decision stays at -dx,
  // and a one-pixel line steps only after its pixel is put.
  const long dx = x2 - x1, dy = std::labs(y2 - y1), ystep = y1 < y2 ? 1 : -1;
  // For (0,0) to (4,2) the decision starts at 4 - 4 = 0, an exact half, so y steps at once and the
  // second pixel is (1,1). It then runs -4, 0, -4, 0, giving y = 1, 2, 2 for x = 2, 3, 4.
  long decision = 2 * dy - dx, y = y1 + shift;
  for (long x = x1; x <= x2; ++x) {
    const long j = reversed ? x2 - x : x - x1;
    if ((pattern >> (15 - j % 16)) & 1) {
      if (steep) Put(img, y, x, colour);
      else Put(img, x, y, colour);
    }
    if (decision >= 0) {
      y += ystep;
      decision -= 2 * dx;
    }
    decision += 2 * dy;
  }
}

// The thick pen as the union of shifted plain lines: shifts -(t - 1) / 2 .. t / 2.
void OracleThickLine(Image& img, long x1, long y1, long x2, long y2, uint8_t colour, uint16_t pattern,
                     int thickness) {
  // The two halves add up to t rows: thickness 4 gives shifts -1..2, thickness 5 gives -2..2, and
  // zero or less gives the single shift 0.
  const int t = std::max(thickness, 1);
  for (long k = -((t - 1) / 2); k <= t / 2; ++k) OracleLine(img, x1, y1, x2, y2, colour, pattern, k);
}

// Colour 0 counts as background here, so lines checked this way must be drawn in a nonzero colour.
std::set<Pixel> Lit(const Image& img) {
  std::set<Pixel> out;
  for (int y = 0; y < kPageHeight; ++y)
    for (int x = 0; x < kPageWidth; ++x)
      if (At(img, x, y) != 0) out.insert({x, y});
  return out;
}

using LineTest = HeadlessPage;

// Having no exact half matters: a half rounds away from the smaller major end, and mirroring along
// the major axis changes which end that is, so a line such as (4, 2) would not match its mirror
// image.
TEST_F(LineTest, EightOctantsOfOneSlopeAreItsMirrorImages) {
  // The line of (5, 2): i * 2 / 5 rounded, never an exact half.
  const Pixel base[] = {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}};
  struct Octant { int sx, sy; bool swap; };
  const Octant octants[] = {{1, 1, false},  {1, 1, true},  {-1, 1, true},  {-1, 1, false},
                            {-1, -1, false}, {-1, -1, true}, {1, -1, true}, {1, -1, false}};
  const int cx = 100, cy = 100;
  for (const Octant& o : octants) {
    auto place = [&](Pixel p) {
      // The swap comes before the signs, so sx and sy apply to page x and y in steep octants too:
      // (5, 2) with swap and signs -1, 1 lands at (98, 105).
      const int a = o.swap ? p.second : p.first, b = o.swap ? p.first : p.second;
      return Pixel{cx + o.sx * a, cy + o.sy * b};
    };
    std::set<Pixel> want;
    for (Pixel p : base) want.insert(place(p));
    const Pixel end = place({5, 2});
    for (bool backwards : {false, true}) {
      Wipe();
      if (backwards) DrawLine(int16_t(end.first), int16_t(end.second), cx, cy);
      else DrawLine(cx, cy, int16_t(end.first), int16_t(end.second));
      EXPECT_EQ(Lit(PageImage(0)), want) << "octant " << o.sx << " " << o.sy << " " << o.swap
                                         << (backwards ? " drawn backwards" : "");
    }
  }
}

// In the first case the offsets i * 2 / 4 are 0, 0.5, 1, 1.5, 2 and round to 0, 1, 1, 2, 2. The
// second case does the same with falling y, the third with the axes exchanged. Each must give the
// same set when drawn from its other end.
TEST_F(LineTest, ExactHalvesRoundAwayFromTheSmallerMajorEnd) {
  struct Case { int x1, y1, x2, y2; std::set<Pixel> want; };
  const Case cases[] = {
      {0, 0, 4, 2, {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}},
      {10, 20, 14, 18, {{10, 20}, {11, 19}, {12, 19}, {13, 18}, {14, 18}}},
      {0, 0, 2, 4, {{0, 0}, {1, 1}, {1, 2}, {2, 3}, {2, 4}}},
      {7, 7, 7, 7, {{7, 7}}},
      {3, 9, 8, 9, {{3, 9}, {4, 9}, {5, 9}, {6, 9}, {7, 9}, {8, 9}}},
      {5, 5, 8, 8, {{5, 5}, {6, 6}, {7, 7}, {8, 8}}},
  };
  for (const Case& c : cases) {
    for (bool backwards : {false, true}) {
      Wipe();
      if (backwards) DrawLine(int16_t(c.x2), int16_t(c.y2), int16_t(c.x1), int16_t(c.y1));
      else DrawLine(int16_t(c.x1), int16_t(c.y1), int16_t(c.x2), int16_t(c.y2));
      EXPECT_EQ(Lit(PageImage(0)), c.want) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2
                                           << (backwards ? " backwards" : "");
    }
  }
}

TEST_F(LineTest, DrawsInTheDrawColourAndMovesThePosition) {
  SetDrawColor(300);  // modulo 256: 44
  DrawLine(10, 10, 20, 15);
  EXPECT_EQ(At(PageImage(0), 10, 10), 44);
  EXPECT_EQ(At(PageImage(0), 20, 15), 44);
  EXPECT_EQ(Kit().curX, 20);
  EXPECT_EQ(Kit().curY, 15);
  // An invisible pen draws nothing, yet the position must still move to the end given, even one
  // far off the page.
  SetPenStyle(6, 0, 1);
  DrawLine(-500, 4000, 31000, -7);
  EXPECT_EQ(Kit().curX, 31000);
  EXPECT_EQ(Kit().curY, -7);
}

// The longest lines have major length 65535, so the product 2 * i * d passes 32 bits. Some cases
// must leave the page blank: the antidiagonals between the extreme corners follow x + y = -1 and
// pass just outside the origin.
TEST_F(LineTest, FarOutsideLinesDrawExactlyTheirOnPagePixels) {
  struct Case { int x1, y1, x2, y2; };
  const Case cases[] = {
      {-32768, -32768, 32767, 32767}, {32767, -32768, -32768, 32767}, {-32768, 300, 32767, 300},
      {400, -32768, 400, 32767},      {-32768, -32768, 32767, -32767}, {-32768, 32767, 32767, -32768},
      {-1, -1, 800, 600},             {799, 0, 0, 599},                {-32768, 0, 32767, 599},
      {-20000, 17, 31000, 555},       {5, -32768, 790, 32767},         {32767, 32767, 32767, 32767},
      {-5, 300, -5, 310},             {799, -32768, 799, 32767},       {0, 599, 32767, 599},
  };
  for (const Case& c : cases) {
    Wipe();
    DrawLine(int16_t(c.x1), int16_t(c.y1), int16_t(c.x2), int16_t(c.y2));
    Image want = Blank();
    OracleLine(want, c.x1, c.y1, c.x2, c.y2, kWhite);
    EXPECT_TRUE(SameImage(want, PageImage(0))) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
  }
}

// Endpoints drawn from a few ranges: near the page, around its edges, anywhere in 16 bits.
int16_t RandomCoord(std::mt19937& rng, int pageSize) {
  // The ranges overlap on purpose: uniform 16-bit ends alone would seldom give short lines or ends
  // close to a page edge.
  switch (rng() % 4) {
    case 0: return int16_t(std::uniform_int_distribution<int>(0, pageSize - 1)(rng));
    case 1: return int16_t(std::uniform_int_distribution<int>(-40, pageSize + 40)(rng));
    case 2: return int16_t(std::uniform_int_distribution<int>(-3000, pageSize + 3000)(rng));
    default: return int16_t(std::uniform_int_distribution<int>(-32768, 32767)(rng));
  }
}

TEST_F(LineTest, SeededLinesMatchPlainBresenham) {
  SelectDrawPage(1);  // a stray write past either edge of the page would land on page 0 or 2
  std::mt19937 rng(20240611);
  for (int n = 0; n < 1500; ++n) {
    // Each coordinate has its own initialiser, which fixes the order of the random draws; as
    // arguments of one call their order would be unspecified.
    const int16_t x1 = RandomCoord(rng, kPageWidth), y1 = RandomCoord(rng, kPageHeight);
    const int16_t x2 = RandomCoord(rng, kPageWidth), y2 = RandomCoord(rng, kPageHeight);
    Wipe();
    DrawLine(x1, y1, x2, y2);
    Image want = Blank();
    OracleLine(want, x1, y1, x2, y2, kWhite);
    ASSERT_TRUE(SameImage(want, PageImage(1))) << "line " << n << ": " << x1 << "," << y1 << " " << x2 << "," << y2;
  }
  EXPECT_TRUE(SameImage(Blank(), PageImage(0)));
  EXPECT_TRUE(SameImage(Blank(), PageImage(2)));
}

// 0xC000 sets bits 15 and 14, so pixels 0, 1, 16 and 17 are drawn. The second line counts them
// from x = 40 leftwards, hence 40, 39, 24 and 23.
TEST_F(LineTest, PatternStartsAtTheFirstEndWithBitFifteen) {
  SetPenStyle(5, int16_t(0xC000), 1);
  DrawLine(10, 5, 40, 5);
  DrawLine(40, 8, 10, 8);
  std::set<Pixel> want = {{10, 5}, {11, 5}, {26, 5}, {27, 5}, {40, 8}, {39, 8}, {24, 8}, {23, 8}};
  EXPECT_EQ(Lit(PageImage(0)), want);
}

TEST_F(LineTest, StylesOneToFourUseTheirPatterns) {
  struct Case { int16_t style; uint16_t pattern; };
  const Case cases[] = {{0, 0xffff}, {1, kDottedPattern}, {2, kDashDotPattern}, {3, kDashedPattern},
                        {4, kDashDotDotPattern}};
  for (const Case& c : cases) {
    Wipe();
    SetPenStyle(c.style, 0, 1);
    DrawLine(100, 7, 131, 7);  // two turns of the pattern
    const Image img = PageImage(0);
    for (int j = 0; j < 32; ++j)
      EXPECT_EQ(At(img, 100 + j, 7) != 0, ((c.pattern >> (15 - j % 16)) & 1) != 0) << "style " << c.style << " pixel " << j;
  }
}

TEST_F(LineTest, InvisiblePenAndEmptyPatternDrawNothing) {
  // The user pattern -1 has all bits set, so this also shows that style 6 ignores it.
  SetPenStyle(6, -1, 3);
  DrawLine(0, 0, 799, 599);
  DrawRect(10, 10, 50, 50);
  SetPenStyle(5, 0, 1);
  DrawLine(0, 599, 799, 0);
  DrawRect(20, 20, 60, 60);
  EXPECT_TRUE(Lit(PageImage(0)).empty());
}

// Thickness 4 on row 50 covers offsets -1..2, rows 49 to 52. In the last case the offset at x =
// 799 is 0.5, which rounds to 1 and puts the line at y = -2; band offset 2 brings it to row 0.
// Rounding down would leave the page blank.
TEST_F(LineTest, ThickBandsAreCentredWithTheEvenExtraBelowOrRight) {
  struct Case { int16_t thickness; int x1, y1, x2, y2; int xlo, ylo, xhi, yhi; };
  const Case cases[] = {
      {3, 100, 50, 110, 50, 100, 49, 110, 51}, {4, 100, 50, 110, 50, 100, 49, 110, 52},
      {2, 100, 50, 110, 50, 100, 50, 110, 51}, {2, 30, 60, 30, 70, 30, 60, 31, 70},
      {5, 30, 70, 30, 60, 28, 60, 32, 70},     {0, 5, 5, 9, 5, 5, 5, 9, 5},
      {-7, 5, 5, 5, 9, 5, 5, 5, 9},            {1, 3, 3, 3, 3, 3, 3, 3, 3},
      // Only one pixel shows: the top band row at x = 799, where the line's own pixel is an exact half.
      {5, 798, -3, 802, -1, 799, 0, 799, 0},
  };
  for (const Case& c : cases) {
    Wipe();
    SetPenStyle(0, 0, c.thickness);
    DrawLine(int16_t(c.x1), int16_t(c.y1), int16_t(c.x2), int16_t(c.y2));
    std::set<Pixel> want;
    for (int y = c.ylo; y <= c.yhi; ++y)
      for (int x = c.xlo; x <= c.xhi; ++x) want.insert({x, y});
    EXPECT_EQ(Lit(PageImage(0)), want) << "thickness " << c.thickness << " from " << c.x1 << "," << c.y1;
  }
}

// The band is -16383..16383, but only offsets -300..299 bring row 300 onto the page, and
// StrokeLine tries just those.
TEST_F(LineTest, WidestPenOverAWholeRowFillsThePage) {
  SetPenStyle(0, 0, 32767);
  DrawLine(-32768, 300, 32767, 300);
  const Image img = PageImage(0);
  EXPECT_EQ(std::count(img.begin(), img.end(), uint8_t(kWhite)), long(img.size()));
}

TEST_F(LineTest, SeededStyledAndThickLinesMatchShiftedPlainLines) {
  SelectDrawPage(1);
  std::mt19937 rng(77031);
  for (int n = 0; n < 600; ++n) {
    const int16_t x1 = RandomCoord(rng, kPageWidth), y1 = RandomCoord(rng, kPageHeight);
    const int16_t x2 = RandomCoord(rng, kPageWidth), y2 = RandomCoord(rng, kPageHeight);
    const int16_t style = int16_t(rng() % 6);
    const uint16_t user = uint16_t(rng());
    // Mostly 0 to 8, where 0 must act as 1; about one pen in eight is up to 399 wide, so that
    // bands hang over the page edges.
    const int16_t thickness = int16_t(rng() % 8 == 0 ? rng() % 400 : rng() % 9);
    Wipe();
    SetPenStyle(style, int16_t(user), thickness);
    DrawLine(x1, y1, x2, y2);
    Image want = Blank();
    // PenPattern serves the reference too, so this compares how a pattern is laid along the line;
    // StylesOneToFourUseTheirPatterns ties the styles to their constants.
    OracleThickLine(want, x1, y1, x2, y2, kWhite, PenPattern(style, user), thickness);
    ASSERT_TRUE(SameImage(want, PageImage(1))) << "line " << n << ": " << x1 << "," << y1 << " " << x2 << ","
                                               << y2 << " style " << style << " thickness " << thickness;
  }
  EXPECT_TRUE(SameImage(Blank(), PageImage(0)));
  EXPECT_TRUE(SameImage(Blank(), PageImage(2)));
}

}  // namespace
}  // namespace gk::page_test
