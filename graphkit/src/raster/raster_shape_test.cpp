#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>

#include "core/kit_state.h"
#include "graphkit/graphkit.h"
#include "headless_page.h"

namespace gk::page_test {
namespace {

using ShapeTest = HeadlessPage;

// ---- rectangles ----

TEST_F(ShapeTest, RectOutlineIncludesItsCornersWhateverTheirOrder) {
  struct Case { int16_t thickness; int lo, hi; };  // the band's offsets across a side
  const Case pens[] = {{1, 0, 0}, {3, -1, 1}, {2, 0, 1}, {6, -2, 3}};
  const int xa = 40, ya = 30, xb = 90, yb = 75;
  const int corners[4][4] = {{xa, ya, xb, yb}, {xb, yb, xa, ya}, {xa, yb, xb, ya}, {xb, ya, xa, yb}};
  for (const Case& pen : pens) {
    for (const auto& c : corners) {
      Wipe();
      SetPenStyle(0, 0, pen.thickness);
      DrawRect(int16_t(c[0]), int16_t(c[1]), int16_t(c[2]), int16_t(c[3]));
      // The outer box less the inner box.
      Image want = Blank();
      for (int y = ya + pen.lo; y <= yb + pen.hi; ++y)
        for (int x = xa + pen.lo; x <= xb + pen.hi; ++x) {
          const bool inner = x > xa + pen.hi && x < xb + pen.lo && y > ya + pen.hi && y < yb + pen.lo;
          if (!inner) Put(want, x, y, kWhite);
        }
      EXPECT_TRUE(SameImage(want, PageImage(0)))
          << "thickness " << pen.thickness << " corners " << c[0] << "," << c[1] << " " << c[2] << "," << c[3];
    }
  }
}

TEST_F(ShapeTest, RectFarOutsideShowsOnlyItsOnPageSides) {
  DrawRect(-32768, 100, 32767, 32767);  // only the top side crosses the page
  DrawRect(200, -5, 300, 700);          // two vertical sides run over the page's height
  Image want = Blank();
  for (int x = 0; x < kPageWidth; ++x) Put(want, x, 100, kWhite);
  for (int y = 0; y < kPageHeight; ++y) {
    Put(want, 200, y, kWhite);
    Put(want, 300, y, kWhite);
  }
  EXPECT_TRUE(SameImage(want, PageImage(0)));
}

// ---- bars ----

// Which pixels of each hatch carry the fill colour, stated as geometry of the page.
bool HatchSet(int pattern, int x, int y, const uint8_t user[8]) {
  const bool horizontal = y % 8 == 0, vertical = x % 8 == 0;
  const bool rising = (x + y) % 8 == 7, falling = (x - y + 800) % 8 == 0;
  switch (pattern) {
    case 1: return true;
    case 2: return horizontal;
    case 3: return vertical;
    case 4: return horizontal || vertical;
    case 5: return rising;
    case 6: return falling;
    case 7: return rising || falling;
    case 8: return (user[y % 8] & (0x80 >> (x % 8))) != 0;
    default: return false;
  }
}

TEST_F(ShapeTest, BarsFillEveryPatternAlignedToThePageOrigin) {
  const uint8_t user[8] = {0x81, 0x42, 0x24, 0x18, 0xf0, 0x0f, 0x00, 0xff};
  SetUserFillPattern(user);
  SetBackColor(kBlue);
  const int xa = 13, ya = 7, xb = 61, yb = 38;  // deliberately off the 8-pixel grid
  for (int pattern = 0; pattern <= 9; ++pattern) {
    Wipe();
    SetFillMode(pattern, kYellow);
    FillBar(int16_t(xb), int16_t(ya), int16_t(xa), int16_t(yb));
    Image want = Blank();
    if (pattern != 9)
      for (int y = ya; y <= yb; ++y)
        for (int x = xa; x <= xb; ++x) Put(want, x, y, HatchSet(pattern, x, y, user) ? kYellow : kBlue);
    EXPECT_TRUE(SameImage(want, PageImage(0))) << "pattern " << pattern;
  }
}

TEST_F(ShapeTest, BarCornersInAnyOrderAndFarOutsideAreClipped) {
  struct Case { int x1, y1, x2, y2; };
  const Case cases[] = {
      {100, 200, 150, 260}, {150, 260, 100, 200}, {100, 260, 150, 200}, {150, 200, 100, 260},
      {-32768, -32768, 32767, 32767}, {32767, 10, -32768, 12}, {-9, -9, 0, 0},
      {799, 599, 900, 700}, {800, 0, 900, 599}, {-100, -100, -1, 599}, {5, 5, 5, 5},
  };
  for (const Case& c : cases) {
    Wipe();
    FillBar(int16_t(c.x1), int16_t(c.y1), int16_t(c.x2), int16_t(c.y2));
    Image want = Blank();
    for (long y = std::min(c.y1, c.y2); y <= std::max(c.y1, c.y2); ++y) {
      if (y < 0 || y >= kPageHeight) continue;
      for (long x = std::min(c.x1, c.x2); x <= std::max(c.x1, c.x2); ++x) Put(want, x, y, kWhite);
    }
    EXPECT_TRUE(SameImage(want, PageImage(0))) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
  }
}

// ---- circles ----

// The plain midpoint circle, its eight symmetric points per step, each bounds-checked.
void OracleCircle(Image& img, long cx, long cy, long r, uint8_t colour) {
  long x = r, y = 0, err = 1 - r;
  while (x >= y) {
    const long pts[8][2] = {{x, y}, {y, x}, {-y, x}, {-x, y}, {-x, -y}, {-y, -x}, {y, -x}, {x, -y}};
    for (const auto& p : pts) Put(img, cx + p[0], cy + p[1], colour);
    ++y;
    if (err < 0) {
      err += 2 * y + 1;
    } else {
      --x;
      err += 2 * (y - x) + 1;
    }
  }
}

TEST_F(ShapeTest, ThinCirclesAreTheMidpointCircle) {
  SelectDrawPage(1);  // a stray write past either edge of the page would land on page 0 or 2
  std::mt19937 rng(4411);
  for (int n = 0; n < 400; ++n) {
    int16_t cx, cy, r;
    if (n % 4 == 3) {  // huge circles whose arcs may cross the page
      r = int16_t(std::uniform_int_distribution<int>(700, 32767)(rng));
      cx = int16_t(std::uniform_int_distribution<int>(-32768, 32767)(rng));
      cy = int16_t(std::uniform_int_distribution<int>(-32768, 32767)(rng));
    } else {
      r = int16_t(std::uniform_int_distribution<int>(0, n % 4 == 0 ? 12 : 500)(rng));
      cx = int16_t(std::uniform_int_distribution<int>(-200, 1000)(rng));
      cy = int16_t(std::uniform_int_distribution<int>(-200, 800)(rng));
    }
    Wipe();
    DrawCircle(cx, cy, r);
    Image want = Blank();
    OracleCircle(want, cx, cy, r, kWhite);
    ASSERT_TRUE(SameImage(want, PageImage(1))) << "circle " << n << ": " << cx << "," << cy << " r " << r;
  }
  EXPECT_TRUE(SameImage(Blank(), PageImage(0)));
  EXPECT_TRUE(SameImage(Blank(), PageImage(2)));
}

TEST_F(ShapeTest, ThickRingsSpanTheirWidthAcrossTheRadius) {
  struct Case { int16_t r, thickness; int inner, outer; };  // radii of the ring's inner and outer circles
  const Case cases[] = {{10, 3, 9, 11}, {10, 2, 10, 11}, {3, 3, 2, 4}, {40, 7, 37, 43},
                        {25, 8, 22, 29}, {2, 7, -1, 5}, {0, 3, -1, 1}, {0, 1, 0, 0}};
  const int cx = 300, cy = 250;
  for (const Case& c : cases) {
    Wipe();
    SetPenStyle(0, 0, c.thickness);
    DrawCircle(cx, cy, c.r);
    const Image got = PageImage(0);
    const std::string what = "r " + std::to_string(c.r) + " thickness " + std::to_string(c.thickness);
    // Every concentric midpoint circle of the band lies in the ring.
    Image circles = Blank();
    for (int radius = std::max(c.inner, 0); radius <= c.outer; ++radius) OracleCircle(circles, cx, cy, radius, kWhite);
    int lit = 0;
    for (int y = 0; y < kPageHeight; ++y)
      for (int x = 0; x < kPageWidth; ++x) {
        EXPECT_TRUE(!At(circles, x, y) || At(got, x, y)) << what << " misses " << x << "," << y;
        if (!At(got, x, y)) continue;
        ++lit;
        // Nothing strays more than a pixel from the band, and the ring is eightfold symmetric.
        const double dist = std::hypot(x - cx, y - cy);
        EXPECT_TRUE(dist > c.inner - 1 && dist < c.outer + 1) << what << " strays to " << x << "," << y;
        const int dx = x - cx, dy = y - cy;
        EXPECT_TRUE(At(got, cx - dx, cy + dy) && At(got, cx + dy, cy + dx) && At(got, cx + dx, cy - dy))
            << what << " asymmetric at " << x << "," << y;
      }
    // Along the axes the ring is exactly inner..outer (or the whole diameter when it is a disc).
    for (int d = -c.outer - 2; d <= c.outer + 2; ++d) {
      const bool want = std::abs(d) <= c.outer && std::abs(d) >= std::max(c.inner, 0);
      EXPECT_EQ(At(got, cx + d, cy) != 0, want) << what << " axis offset " << d;
      EXPECT_EQ(At(got, cx, cy + d) != 0, want) << what << " axis offset " << d;
    }
    EXPECT_GT(lit, 0) << what;
  }
}

TEST_F(ShapeTest, ThickRingHasNoHoles) {
  // Between the inner and outer circle every row of the ring is one run per side: no pixel in the
  // band's distance range is left out.
  SetPenStyle(0, 0, 5);
  const int cx = 400, cy = 300, r = 120;
  DrawCircle(cx, cy, r);
  const Image got = PageImage(0);
  for (int y = 0; y < kPageHeight; ++y)
    for (int x = 0; x < kPageWidth; ++x) {
      const double dist = std::hypot(x - cx, y - cy);
      EXPECT_TRUE(dist < r - 1.5 || dist > r + 1.5 || At(got, x, y)) << x << "," << y;
    }
}

TEST_F(ShapeTest, CircleClippedAtTheExtremesAndNegativeRadius) {
  DrawCircle(-32768, -32768, 32767);
  DrawCircle(32767, 32767, 32767);
  Image want = Blank();
  OracleCircle(want, -32768, -32768, 32767, kWhite);
  OracleCircle(want, 32767, 32767, 32767, kWhite);
  EXPECT_TRUE(SameImage(want, PageImage(0)));
  Wipe();
  DrawCircle(400, 300, -5);
  EXPECT_TRUE(SameImage(Blank(), PageImage(0)));
}

// ---- pixels and pages ----

TEST_F(ShapeTest, PlotPixelTakesColourModuloAndKeepsTheDrawColour) {
  SetDrawColor(kCyan);
  const int drawColour = Kit().drawColor;
  struct Case { int x, y, colour, want; };
  const Case cases[] = {{0, 0, 7, 7}, {799, 599, 256 + 9, 9}, {5, 6, -1, 255}, {400, 300, 1000, 1000 % 256}};
  for (const Case& c : cases) PlotPixel(int16_t(c.x), int16_t(c.y), c.colour);
  const Image img = PageImage(0);
  for (const Case& c : cases) EXPECT_EQ(At(img, c.x, c.y), c.want) << c.x << "," << c.y;
  EXPECT_EQ(Kit().drawColor, drawColour);
  // Off the page nothing changes.
  const Image before = PageImage(0);
  for (auto [x, y] : {std::pair{-1, 0}, {800, 0}, {0, 600}, {0, -1}, {32767, -32768}}) PlotPixel(int16_t(x), int16_t(y), 3);
  EXPECT_TRUE(SameImage(before, PageImage(0)));
}

TEST_F(ShapeTest, DrawingOnAHiddenPageLeavesTheShownOneUntouched) {
  const std::function<void()> draw = [] {
    SetPenStyle(1, 0, 3);
    DrawLine(-100, 20, 900, 580);
    DrawRect(50, 60, 700, 500);
    SetFillMode(7, kRed);
    FillBar(100, 100, 300, 200);
    DrawCircle(400, 300, 90);
    PlotPixel(799, 599, kGreen);
  };
  SelectShownPage(0);
  SelectDrawPage(2);
  draw();
  EXPECT_TRUE(SameImage(Blank(), PageImage(0)));
  const Image hidden = PageImage(2);
  // The same drawing on the shown page gives the same picture.
  SelectDrawPage(0);
  draw();
  EXPECT_TRUE(SameImage(hidden, PageImage(0)));
  EXPECT_FALSE(SameImage(Blank(), hidden));
}

}  // namespace
}  // namespace gk::page_test
