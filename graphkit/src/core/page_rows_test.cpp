// The page rows: every writer marks what it may change, so a page cleared through its rows is
// all one colour and two pages compared through them compare as the plain byte comparison does.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "core/kit_state.h"
#include "core/page_rows.h"
#include "graphkit/graphkit.h"
#include "headless_page.h"

namespace gk::page_test {
namespace {

// Where a page breaks its rows: the first pixel outside the spans that is not the ground.
::testing::AssertionResult RowsHold(int page) {
  const uint8_t* p = PageData(page);
  const PageRows& rows = Kit().rows[page];
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      if ((x < rows.lo[y / kBandRows] || x > rows.hi[y / kBandRows]) && p[y * kWidth + x] != rows.ground)
        return ::testing::AssertionFailure() << "page " << page << " pixel (" << x << ", " << y << ") is "
                                             << int(p[y * kWidth + x]) << " outside columns "
                                             << rows.lo[y / kBandRows] << ".." << rows.hi[y / kBandRows]
                                             << " of ground " << int(rows.ground);
  return ::testing::AssertionSuccess();
}

using PageRowsTest = HeadlessPage;

// Seeded runs of every drawing verb, with random pens, fills, fonts, angles and coordinates that
// reach off the page, on random pages; after each call every page must keep its rows, and a
// cleared page must be the background colour throughout.
TEST_F(PageRowsTest, EveryDrawingVerbMarksWhatItWrites) {
  std::mt19937 rng(20261217);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  auto coord = [&](int size) { return int16_t(pick(0, 9) == 0 ? pick(-3000, 3000) : pick(-40, size + 40)); };
  const uint8_t user[8] = {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81};
  SetUserFillPattern(user);
  for (int step = 0; step < 1500; ++step) {
    SetDrawColor(pick(1, 255));
    SetPenStyle(int16_t(pick(0, 5)), int16_t(pick(0, 0xffff)), int16_t(pick(1, 7)));
    const int verb = pick(0, 9);
    switch (verb) {
      case 0: DrawLine(coord(kWidth), coord(kHeight), coord(kWidth), coord(kHeight)); break;
      case 1: DrawRect(coord(kWidth), coord(kHeight), coord(kWidth), coord(kHeight)); break;
      case 2: DrawCircle(coord(kWidth), coord(kHeight), int16_t(pick(-2, 120))); break;
      case 3:
        SetFillMode(pick(0, 9), pick(0, 255));
        FillBar(coord(kWidth), coord(kHeight), coord(kWidth), coord(kHeight));
        break;
      case 4: PlotPixel(coord(kWidth), coord(kHeight), pick(0, 255)); break;
      case 5: {
        SetFont(pick(0, 4), pick(0, 3) == 0 ? pick(-400, 400) : 0, pick(1, 4));
        SetTextAnchor(pick(0, 2), pick(0, 2));
        std::string text;
        for (int i = pick(0, 20); i > 0; --i) text += char(pick(32, 255));
        DrawTextAt(coord(kWidth), coord(kHeight), text);
        break;
      }
      case 6:
        SetBackColor(pick(0, 3) == 0 ? pick(0, 255) : 0);
        ClearScreen();
        for (int i = 0; i < kWidth * kHeight; i += 997)
          ASSERT_EQ(PageData(Kit().drawPage)[i], Kit().backColor) << "step " << step;
        break;
      case 7: SelectDrawPage(pick(0, kPageCount - 1)); break;
      case 8: SelectShownPage(pick(0, kPageCount - 1)); break;
      default: SetRedrawMode(pick(0, 1)); break;
    }
    // Only the drawing page is written; now and then every page is looked at.
    ASSERT_TRUE(RowsHold(Kit().drawPage)) << "step " << step << " verb " << verb;
    if (step % 50 == 0) {
      for (int page = 0; page < kPageCount; ++page) ASSERT_TRUE(RowsHold(page)) << "step " << step;
    }
  }
}

// Random marks on a page, each drawn inside its marked box.
void Scribble(std::mt19937& rng, std::vector<uint8_t>& page, PageRows& rows, int marks) {
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  for (int m = 0; m < marks; ++m) {
    const bool wide = pick(0, 3) == 0;  // whole-width bands are compared and cleared in one piece
    const int x0 = wide ? 0 : pick(0, kWidth - 1), y0 = pick(0, kHeight - 1);
    const int x1 = wide ? kWidth - 1 : std::min(kWidth - 1, x0 + pick(0, 300));
    const int y1 = std::min(kHeight - 1, y0 + pick(0, 40));
    rows.Mark(x0, y0, x1, y1);
    for (int n = pick(1, 30); n > 0; --n) page[std::size_t(pick(y0, y1) * kWidth + pick(x0, x1))] = uint8_t(pick(0, 3));
  }
}

// Against memcmp over seeded sequences of pictures: the same picture again, one with a pixel
// changed inside or outside the marks, a fresh clear of the same or another ground, pictures whose
// marks grow or shrink. Each answer also checks the copy kept from the picture before.
TEST(PictureCopyTest, AnswersAsTheByteComparisonDoes) {
  std::mt19937 rng(4242);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  const std::size_t size = std::size_t(kWidth) * kHeight;
  PictureCopy copy;
  std::vector<uint8_t> page(size, 0), last;
  PageRows rows;
  int sames = 0, differents = 0;
  for (int step = 0; step < 600; ++step) {
    switch (pick(0, 5)) {
      case 0: break;  // the same picture
      case 1: {        // one pixel anywhere, perhaps outside every mark (marked then)
        const int x = pick(0, kWidth - 1), y = pick(0, kHeight - 1);
        rows.Mark(x, y, x, y);
        page[std::size_t(y * kWidth + x)] = uint8_t(pick(0, 3));
        break;
      }
      case 2: {        // cleared and drawn again, as a frame loop does
        const auto ground = uint8_t(pick(0, 4) == 0 ? pick(0, 2) : rows.ground);
        ClearPage(page.data(), rows, ground);
        Scribble(rng, page, rows, pick(0, 6));
        break;
      }
      case 3: Scribble(rng, page, rows, 1); break;
      case 4: {        // the same picture, its marks wider than they need be
        rows.Mark(pick(0, kWidth - 1), pick(0, kHeight - 1), pick(0, kWidth - 1), pick(0, kHeight - 1));
        break;
      }
      default: {       // a clear and the very marks drawn again from the last picture
        if (last.empty()) break;
        PageRows again = rows;
        ClearPage(page.data(), rows, rows.ground);
        for (int y = 0; y < kHeight; ++y) {
          const int lo = again.lo[y / kBandRows], hi = again.hi[y / kBandRows];
          if (lo > hi) continue;
          rows.Mark(lo, y, hi, y);
          std::memcpy(&page[std::size_t(y * kWidth + lo)], &last[std::size_t(y * kWidth + lo)], std::size_t(hi - lo + 1));
        }
        break;
      }
    }
    const bool want = !last.empty() && last == page;
    ASSERT_EQ(copy.SameAndTake(page.data(), rows), want) << "step " << step;
    (want ? sames : differents) += 1;
    last = page;
    if (pick(0, 40) == 0) {
      copy.Forget();
      last.clear();
    }
  }
  EXPECT_GT(sames, 100);
  EXPECT_GT(differents, 100);
}

}  // namespace
}  // namespace gk::page_test
