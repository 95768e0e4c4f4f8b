/*
 * Checks font lookup, text layout and glyph drawing by comparing page images pixel by pixel. Most
 * expectations come from a reference drawing made by the same kit: a text is drawn once, then
 * again moved, turned, cut or over another background, and the second image must follow from the
 * first. Font, anchor and colour are kit state that stays set between drawings, so a test sets
 * them before it draws, while the fixture opens a new window for each test. The lookup tests need
 * the Liberation and DejaVu fonts installed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

#include "fonts.h"
#include "graphkit/graphkit.h"
#include "headless_page.h"
#include "text_layout.h"

namespace gk {
namespace {

constexpr int W = page_test::kWidth, H = page_test::kHeight;

using Page = std::vector<uint8_t>;

// The edges start outside the page on the opposite sides, so the first ink pixel replaces all
// four.
struct Box {
  int left = W, top = H, right = -1, bottom = -1;  // inclusive; empty when right < left
  int count = 0;
  bool Empty() const { return count == 0; }
};

// Counts the pixels that differ from background, so text drawn in the background's own colour
// would go unnoticed.
Box InkBox(const Page& page, uint8_t background = 0) {
  Box b;
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x)
      if (page[y * W + x] != background) {
        b.left = std::min(b.left, x);
        b.right = std::max(b.right, x);
        b.top = std::min(b.top, y);
        b.bottom = std::max(b.bottom, y);
        ++b.count;
      }
  return b;
}

// Shot copies page 0, and no test here selects another drawing page. The copy stays valid when the
// page is cleared for the next drawing, which lets tests keep a reference image.
class Text : public page_test::HeadlessPage {
 protected:
  static Page Shot() { return page_test::PageImage(0); }

  // The page after drawing `text` alone on a black page, with the current font and anchor.
  static Page Draw(int x, int y, std::string_view text) {
    ClearScreen();
    DrawTextAt(int16_t(x), int16_t(y), text);
    return Shot();
  }
};

TEST_F(Text, FacesResolveToTheirMetricCompatibleFonts) {
  struct Case { int face; const char* family; const char* file; };
  const Case cases[] = {
      {0, "Liberation Mono", "LiberationMono-Regular.ttf"},
      {1, "Liberation Sans", "LiberationSans-Regular.ttf"},
      {2, "Liberation Serif", "LiberationSerif-Regular.ttf"},
      {3, "Liberation Sans", "LiberationSans-Regular.ttf"},
  };
  for (const Case& c : cases) {
    const FontFile& f = FontFileOfFace(c.face);
    EXPECT_EQ(f.family, c.family) << "face " << c.face;
    EXPECT_EQ(std::filesystem::path(f.path).filename(), c.file) << "face " << c.face;
    // A substitute font could still draw text, but its metrics would undermine the exact advances
    // expected further down.
    EXPECT_FALSE(f.fellBack) << "face " << c.face;
    EXPECT_NE(FontOfFace(c.face).face, nullptr) << "face " << c.face;
  }
  for (int face = 4; face < 16; ++face) EXPECT_EQ(FontFileOfFace(face).path, FontFileOfFace(0).path);
  // 18 is binary 10010, whose low four bits are 0010, face 2.
  EXPECT_EQ(FontFileOfFace(16 + 2).path, FontFileOfFace(2).path);  // only bits 0-3 count
}

TEST_F(Text, MissingFamilyFallsBackAndSaysSo) {
  const FontFile f = FindFontFile("No Such Family Anywhere", "DejaVu Sans");
  EXPECT_TRUE(f.fellBack);
  EXPECT_EQ(f.family, "DejaVu Sans");
  EXPECT_EQ(std::filesystem::path(f.path).filename(), "DejaVuSans.ttf");
  // Naming a fallback must not set the flag by itself: here the first choice is installed and
  // wins.
  const FontFile found = FindFontFile("Liberation Serif", "DejaVu Serif");
  EXPECT_FALSE(found.fellBack);
  EXPECT_EQ(found.family, "Liberation Serif");
}

// Face 0 advances half the cell per character at sizes 1-5 (8 pixels at size 2): a text draws
// exactly as its characters drawn one by one, each that many pixels right of the one before.
TEST_F(Text, FixedPitchFaceAdvancesHalfTheCell) {
  const std::string text = "AMi0_jW|";
  for (int size = 1; size <= 5; ++size) {
    SetFont(0, 0, size);
    // Half of the 8 x size cell, so 12 pixels at size 3, with characters at columns 20, 32, 44 and
    // so on. The formula stops at size 5, because larger sizes are the cell height itself.
    const int advance = 4 * size;
    const Page whole = Draw(20, 200, text);
    ClearScreen();
    for (std::size_t i = 0; i < text.size(); ++i)
      DrawTextAt(int16_t(20 + advance * int(i)), 200, text.substr(i, 1));
    // Equal images show that the advance is a whole number of pixels and that no rounding error
    // builds up along the text.
    EXPECT_EQ(whole, Shot()) << "size " << size;
    EXPECT_EQ(TextWidth(*GlyphsOf(0, TextCellOf(0, size).pixelSize), text), advance * int(text.size()));
  }
}

TEST_F(Text, AnchorsPutTheTextBoxOnThePoint) {
  SetFont(0, 0, 2);
  const TextCell cell = TextCellOf(0, 2);
  ASSERT_EQ(cell.height, 16);
  ASSERT_EQ(cell.ascent + cell.descent, 16);
  EXPECT_GE(cell.ascent, 10);
  EXPECT_LE(cell.ascent, 13);
  const std::string text = "Hgjp";
  // Half of the 16-pixel cell for each of four characters, 32 in all; the horizontal shifts below
  // are therefore 0, -16 and -32.
  const int width = 8 * int(text.size());
  const int x = 400, y = 300;
  SetTextAnchor(0, 0);
  const Box ref = InkBox(Draw(x, y, text));
  ASSERT_FALSE(ref.Empty());
  // Left and top: the letters lie inside the cell that hangs right and down from the point.
  EXPECT_GE(ref.left, x);
  EXPECT_LT(ref.right, x + width);
  EXPECT_GE(ref.top, y);
  EXPECT_LT(ref.bottom, y + 16);
  const int shiftX[3] = {0, -width / 2, -width};
  // Measured from anchor 0, whose baseline lies ascent rows below the point. Anchor 1 puts it at
  // -descent, a move of -(ascent + descent) = -16; anchor 2 puts it at 0, a move of -ascent.
  const int shiftY[3] = {0, -16, -cell.ascent};
  for (int h = 0; h < 3; ++h)
    for (int v = 0; v < 3; ++v) {
      SetTextAnchor(h, v);
      const Box b = InkBox(Draw(x, y, text));
      EXPECT_EQ(b.left, ref.left + shiftX[h]) << h << "," << v;
      EXPECT_EQ(b.right, ref.right + shiftX[h]) << h << "," << v;
      EXPECT_EQ(b.top, ref.top + shiftY[v]) << h << "," << v;
      EXPECT_EQ(b.bottom, ref.bottom + shiftY[v]) << h << "," << v;
      // An equal count as well as equal edges means no ink was lost or added by the move.
      EXPECT_EQ(b.count, ref.count) << h << "," << v;
    }
}

// On the baseline anchor, letters without descent end on the row just above the point, and
// descenders go below it; the same on every face.
TEST_F(Text, BaselineAnchorSitsLettersOnThePoint) {
  SetTextAnchor(0, 2);
  for (int face = 0; face < 4; ++face)
    for (int size : {1, 2, 3, 30}) {
      SetFont(face, 0, size);
      const Box capitals = InkBox(Draw(100, 300, "HEL"));
      // The baseline is the upper edge of row 300, so the last row of a letter standing on it is
      // 299.
      EXPECT_EQ(capitals.bottom, 299) << "face " << face << " size " << size;
      const Box descent = InkBox(Draw(100, 300, "gjpq"));
      EXPECT_GE(descent.bottom, 300) << "face " << face << " size " << size;
      // The cell's last row is 300 + descent - 1; a descender reaching further would leave the
      // cell.
      EXPECT_LT(descent.bottom, 300 + TextCellOf(face, size).descent) << "face " << face << " size " << size;
    }
}

TEST_F(Text, TextsAreCutAt255Characters) {
  // 300 characters in all, with the A at index 254 as the last one kept.
  std::string text = std::string(254, 'x') + "A";
  text += std::string(45, 'B');
  SetFont(0, 0, 1);
  SetTextAnchor(2, 0);  // right end on the page: the last characters drawn are visible
  // The cut has to come before the width is measured. 255 characters of 4 pixels make 1020, so the
  // pen starts at column -230 and the A ends at the anchor; measuring all 300 would shift the text
  // 180 columns further left.
  const Page full = Draw(790, 100, text);
  EXPECT_FALSE(InkBox(full).Empty());
  EXPECT_EQ(full, Draw(790, 100, text.substr(0, 255)));
  EXPECT_NE(full, Draw(790, 100, text.substr(0, 254)));  // the 255th is drawn
}

TEST_F(Text, OnlyTheDrawColourIsWritten) {
  const uint8_t colour = 44;
  SetDrawColor(colour);
  for (int face = 0; face < 4; ++face)
    for (int size : {1, 2, 5, 40})
      for (int direction : {0, 30, 90}) {
        SetFont(face, direction, size);
        const Page page = Draw(300, 300, "Monochrome, @#& 123");
        int ink = 0;
        for (uint8_t p : page) {
          // Any third value would mean blended edges or a painted background.
          ASSERT_TRUE(p == 0 || p == colour) << int(p);
          ink += p == colour;
        }
        // A blank page would pass the loop above, so some ink is required too.
        EXPECT_GT(ink, 20) << face << " " << size << " " << direction;
      }
}

TEST_F(Text, NothingIsPaintedBehindTheLetters) {
  SetDrawColor(kYellow);
  // Drawn on black first, this image serves as a mask: its nonzero pixels are the ones the second
  // drawing may change.
  const Page ink = Draw(50, 40, "Fundal neatins: Wg");
  // A busy page: every pixel a colour of its own, none the draw colour.
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) PlotPixel(int16_t(x), int16_t(y), 100 + (x * 7 + y * 13) % 100);
  const Page before = Shot();
  DrawTextAt(50, 40, "Fundal neatins: Wg");
  const Page after = Shot();
  for (int i = 0; i < W * H; ++i)
    ASSERT_EQ(after[i], ink[i] != 0 ? uint8_t(kYellow) : before[i]) << "pixel " << i % W << "," << i / W;
}

// Turned by a multiple of 90 degrees about the anchor, the text is the straight text's pixels
// moved exactly: the pixel at (x + u, y + v) goes to (x + f(u, v)).
TEST_F(Text, QuarterTurnsMoveEveryPixelAboutTheAnchor) {
  // The maps take a pixel's offset (u, v) from the anchor and give its offset after the turn.
  // Pixel u spans u to u + 1, so mirrored it spans -u - 1 to -u, which is where the extra -1 comes
  // from. At 90 degrees the offset (5, -3) becomes (-3, -6).
  struct Case { int direction; int (*mapX)(int, int); int (*mapY)(int, int); };
  // Directions are reduced modulo 360, negative ones raised by 360: -90 must match 270, 450 must
  // match 90, and 360 must leave the text straight.
  const Case cases[] = {
      {90, [](int, int v) { return v; }, [](int u, int) { return -u - 1; }},
      {180, [](int u, int) { return -u - 1; }, [](int, int v) { return -v - 1; }},
      {270, [](int, int v) { return -v - 1; }, [](int u, int) { return u; }},
      {-90, [](int, int v) { return -v - 1; }, [](int u, int) { return u; }},
      {450, [](int, int v) { return v; }, [](int u, int) { return -u - 1; }},
      {360, [](int u, int) { return u; }, [](int, int v) { return v; }},
  };
  const int x = 400, y = 300;
  for (int anchor : {0, 1}) {
    // Gives anchors (0, 0) and (1, 2): the cell's top left corner, then the middle of the
    // baseline.
    SetTextAnchor(anchor, 2 * anchor);
    for (int face : {0, 2}) {
      SetFont(face, 0, 3);
      const Page straight = Draw(x, y, "Sus 90!");
      for (const Case& c : cases) {
        SetFont(face, c.direction, 3);
        const Page turned = Draw(x, y, "Sus 90!");
        Page expected(W * H, 0);
        for (int py = 0; py < H; ++py)
          for (int px = 0; px < W; ++px)
            if (straight[py * W + px] != 0) {
              const int u = px - x, v = py - y;
              // The index has no bounds check, so the text must stay on the page in every
              // direction. Seven characters of 12 pixels on face 0 reach 84 columns from the
              // point, well inside.
              expected[(y + c.mapY(u, v)) * W + x + c.mapX(u, v)] = straight[py * W + px];
            }
        EXPECT_EQ(turned, expected) << "direction " << c.direction << " face " << face;
      }
    }
  }
}

// At any other angle the text is the straight text turned: its ink centre turns with it and its
// amount of ink stays about the same.
TEST_F(Text, OtherAnglesTurnTheTextAboutTheAnchor) {
  const int x = 400, y = 300;
  SetTextAnchor(1, 1);
  SetFont(3, 0, 4);
  const Page straight = Draw(x, y, "Text inclinat");
  const auto centre = [&](const Page& p, double& cx, double& cy) {
    double sx = 0, sy = 0;
    int n = 0;
    for (int py = 0; py < H; ++py)
      for (int px = 0; px < W; ++px)
        if (p[py * W + px] != 0) {
          // Adding 0.5 measures from pixel centres, the same points at which the turned drawing
          // samples the glyphs.
          sx += px + 0.5 - x;
          sy += py + 0.5 - y;
          ++n;
        }
    cx = sx / n;
    cy = sy / n;
    return n;
  };
  double cx0 = 0, cy0 = 0;
  const int ink0 = centre(straight, cx0, cy0);
  for (int direction : {15, 45, 135, 200, 330}) {
    SetFont(3, direction, 4);
    double cx = 0, cy = 0;
    const int ink = centre(Draw(x, y, "Text inclinat"), cx, cy);
    const double a = direction * std::numbers::pi / 180.0;
    // Rows grow downwards, so a counter-clockwise turn takes (10, 0) at 90 degrees to (0, -10), up
    // the screen.
    EXPECT_NEAR(cx, cx0 * std::cos(a) + cy0 * std::sin(a), 1.0) << direction;
    EXPECT_NEAR(cy, cy0 * std::cos(a) - cx0 * std::sin(a), 1.0) << direction;
    // A page pixel takes one glyph pixel or none, so strokes gain or lose a few pixels with the
    // angle and the count can only be close.
    EXPECT_NEAR(double(ink) / ink0, 1.0, 0.12) << direction;
  }
}

TEST_F(Text, PartlyOffThePageIsClipped) {
  SetFont(2, 0, 3);
  // This reference must show the whole text, since ink cut off here would be missing from every
  // expected image.
  const Page inside = Draw(40, 40, "Margine");
  struct Case { int dx, dy; };
  for (const Case c : {Case{-60, 0}, Case{0, -50}, Case{-45, -35}, Case{740, 0}, Case{0, 545}}) {
    const Page moved = Draw(40 + c.dx, 40 + c.dy, "Margine");
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) {
        // Looks up where the pixel came from; a source outside the page expects black. With dx =
        // -60, column 0 is compared with column 60 of the reference.
        const int sx = x - c.dx, sy = y - c.dy;
        const uint8_t want = sx >= 0 && sx < W && sy >= 0 && sy < H ? inside[sy * W + sx] : 0;
        ASSERT_EQ(moved[y * W + x], want) << c.dx << "," << c.dy << " at " << x << "," << y;
      }
  }
  EXPECT_TRUE(InkBox(Draw(-30000, 32000, "Margine")).Empty());
  SetFont(2, 45, 3);
  // At 45 degrees the turned path runs, and its clamped row and column ranges are empty this far
  // out.
  EXPECT_TRUE(InkBox(Draw(32000, -30000, "Margine")).Empty());
}

TEST_F(Text, SizesMapToCellHeights) {
  struct Case { int size; int same; };
  // Sizes 0 and -7 count as 1, while 16, 24 and 40 are heights equal to 8 x 2, 8 x 3 and 8 x 5.
  const Case cases[] = {{0, 1}, {-7, 1}, {16, 2}, {24, 3}, {40, 5}};
  for (const Case& c : cases) {
    SetFont(1, 0, c.size);
    const Page a = Draw(10, 100, "Celula 8 x n");
    SetFont(1, 0, c.same);
    EXPECT_EQ(a, Draw(10, 100, "Celula 8 x n")) << c.size;
  }
  for (int size : {1, 2, 3, 4, 5, 6, 50, 200}) {
    const TextCell cell = TextCellOf(3, size);
    EXPECT_EQ(cell.height, size <= 5 ? 8 * size : size);
    EXPECT_EQ(cell.ascent + cell.descent, cell.height);
  }
  // A larger cell gives taller letters.
  SetFont(0, 0, 2);
  const Box small = InkBox(Draw(10, 100, "H"));
  SetFont(0, 0, 48);
  const Box large = InkBox(Draw(10, 100, "H"));
  // 48 rows are three times the 16 of size 2; the 3 rows of slack allow for rounding of the letter
  // heights.
  EXPECT_GE(large.bottom - large.top + 1, 3 * (small.bottom - small.top + 1) - 3);
}

TEST_F(Text, BytesAreLatin1Characters) {
  SetFont(3, 0, 4);
  SetTextAnchor(0, 2);
  const Box plain = InkBox(Draw(100, 200, "e"));
  const Box acute = InkBox(Draw(100, 200, "\xE9"));  // e with acute accent
  // Rows count from the top, so the accent must reach at least three rows higher. Byte 0xE9 has to
  // arrive as 233 even where char is signed.
  EXPECT_LT(acute.top, plain.top - 2);
  EXPECT_EQ(acute.bottom, plain.bottom);
  const Box plainCapital = InkBox(Draw(100, 200, "A"));
  const Box ringCapital = InkBox(Draw(100, 200, "\xC5"));  // A with ring above
  EXPECT_LT(ringCapital.top, plainCapital.top - 2);
  EXPECT_EQ(ringCapital.bottom, plainCapital.bottom);
}

}  // namespace
}  // namespace gk
