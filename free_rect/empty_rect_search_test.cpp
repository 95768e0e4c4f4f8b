#include "empty_rect_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

namespace free_rect {
namespace {

struct Pt {
  int32_t x, y;
};

void Load(const Frame& frame, const std::vector<Pt>& points) {
  State = FreeRectState{};
  State.FrameRect = frame;
  State.PointCount = int32_t(points.size());
  for (size_t i = 0; i < points.size(); ++i) State.Points2D[i + 1] = Point2D{points[i].x, points[i].y};
}

Frame MakeFrame(int32_t left, int32_t top, int32_t width, int32_t height) {
  return Frame{left, top, width, height, left + width, top + height};
}

void Search() {
  const Frame& f = State.FrameRect;
  SearchEmptyRect(1, f.left, f.top, f.right, f.bottom);
}

bool StrictlyInside(const Pt& p, int32_t l, int32_t t, int32_t r, int32_t b) {
  return l < p.x && p.x < r && t < p.y && p.y < b;
}

// Largest area over every rectangle whose edges are frame edges or point coordinates, among
// those with no point strictly inside.
int64_t BruteForceBestArea(const Frame& f, const std::vector<Pt>& points) {
  std::vector<int32_t> xs{f.left, f.right}, ys{f.top, f.bottom};
  for (const Pt& p : points) {
    xs.push_back(p.x);
    ys.push_back(p.y);
  }
  std::sort(xs.begin(), xs.end());
  xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
  std::sort(ys.begin(), ys.end());
  ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
  int64_t best = 0;
  for (size_t a = 0; a < xs.size(); ++a)
    for (size_t b = a + 1; b < xs.size(); ++b)
      for (size_t c = 0; c < ys.size(); ++c)
        for (size_t d = ys.size() - 1; d > c; --d) {  // areas fall as d falls
          const int64_t area = int64_t(xs[b] - xs[a]) * (ys[d] - ys[c]);
          if (area <= best) break;
          bool empty = true;
          for (const Pt& p : points)
            if (StrictlyInside(p, xs[a], ys[c], xs[b], ys[d])) {
              empty = false;
              break;
            }
          if (empty) best = area;
        }
  return best;
}

void ExpectLargestEmpty(const Frame& f, const std::vector<Pt>& points) {
  Load(f, points);
  Search();
  const Rect r = State.BestRect;
  EXPECT_EQ(State.BestArea, BruteForceBestArea(f, points));
  EXPECT_EQ(int64_t(State.BestArea), int64_t(r.right - r.left) * (r.bottom - r.top));
  EXPECT_TRUE(f.left <= r.left && r.left <= r.right && r.right <= f.right);
  EXPECT_TRUE(f.top <= r.top && r.top <= r.bottom && r.bottom <= f.bottom);
  for (const Pt& p : points) EXPECT_FALSE(StrictlyInside(p, r.left, r.top, r.right, r.bottom));
}

TEST(PointInRect, AllFourBoundsInclusive) {
  struct Case { Pt p; bool in; };
  // Rectangle (10, 20) - (30, 40).
  const Case cases[] = {{{10, 20}, true},  {{30, 40}, true},  {{10, 40}, true},  {{20, 30}, true},
                        {{9, 30}, false},  {{31, 30}, false}, {{20, 19}, false}, {{20, 41}, false},
                        {{9, 19}, false},  {{31, 41}, false}};
  for (const Case& c : cases) {
    Load(MakeFrame(0, 0, 100, 100), {c.p});
    EXPECT_EQ(PointInRect(1, 10, 20, 30, 40), c.in) << c.p.x << "," << c.p.y;
  }
}

TEST(SearchEmptyRect, FirstLeafWinsAmongEqualAreas) {
  // In the frame (0, 0) - (10, 10) the first point's leaves are the parts below, above, left and
  // right of it, in that order. Two points on one vertical line leave the left and right halves
  // whole and cut the parts below and above.
  struct Case { std::vector<Pt> points; Rect want; };
  const Case cases[] = {
      {{{5, 5}}, {0, 5, 10, 10}},          // all four 50: below comes first
      {{{4, 6}}, {0, 0, 10, 6}},           // above and right 60: above comes first
      {{{7, 7}}, {0, 0, 10, 7}},           // above and left 70: above comes first
      {{{7, 3}}, {0, 3, 10, 10}},          // below and left 70: below comes first
      {{{5, 3}, {5, 7}}, {0, 0, 5, 10}},   // left and right 50, the rest less: left comes first
      {{{6, 5}}, {0, 0, 6, 10}},           // below, above 50; left 60, right 40
      {{{4, 5}}, {4, 0, 10, 10}},          // right 60 alone
      {{{0, 5}}, {0, 0, 10, 10}},          // on the left edge: the right part is the whole frame
      {{{5, 0}}, {0, 0, 10, 10}},          // on the top edge: the part below is the whole frame
      {{{0, 0}}, {0, 0, 10, 10}},          // the top left corner
  };
  for (const Case& c : cases) {
    Load(MakeFrame(0, 0, 10, 10), c.points);
    Search();
    const Rect r = State.BestRect;
    const Pt& p = c.points[0];
    EXPECT_EQ(r.left, c.want.left) << p.x << "," << p.y;
    EXPECT_EQ(r.top, c.want.top) << p.x << "," << p.y;
    EXPECT_EQ(r.right, c.want.right) << p.x << "," << p.y;
    EXPECT_EQ(r.bottom, c.want.bottom) << p.x << "," << p.y;
  }
}

TEST(SearchEmptyRect, EqualAreaDoesNotReplaceTheBestSoFar) {
  Load(MakeFrame(2, 3, 10, 10), {{20, 20}});  // the point lies outside the frame
  State.BestArea = 100;
  State.BestRect = Rect{-1, -2, -3, -4};
  Search();
  EXPECT_EQ(State.BestArea, 100);
  EXPECT_EQ(State.BestRect.left, -1);
  EXPECT_EQ(State.BestRect.bottom, -4);
  State.BestArea = 99;
  Search();
  EXPECT_EQ(State.BestArea, 100);
  EXPECT_EQ(State.BestRect.left, 2);
  EXPECT_EQ(State.BestRect.top, 3);
  EXPECT_EQ(State.BestRect.right, 12);
  EXPECT_EQ(State.BestRect.bottom, 13);
}

TEST(SearchEmptyRect, TieBetweenLeavesOfDifferentBranches) {
  // Points (3, 7) then (7, 3) in (0, 0) - (10, 10): (0, 0) - (7, 7) and (3, 3) - (10, 10) both
  // have the largest area 49. The first is a leaf under the part above point 1, the second
  // under the part to its right, which the search reaches later.
  Load(MakeFrame(0, 0, 10, 10), {{3, 7}, {7, 3}});
  Search();
  EXPECT_EQ(State.BestArea, 49);
  EXPECT_EQ(State.BestRect.left, 0);
  EXPECT_EQ(State.BestRect.top, 0);
  EXPECT_EQ(State.BestRect.right, 7);
  EXPECT_EQ(State.BestRect.bottom, 7);
}

TEST(SearchEmptyRect, SmallSetsWithSharedAndCoincidentCoordinatesMatchBruteForce) {
  std::mt19937 rng(20240601);
  for (int round = 0; round < 400; ++round) {
    const int32_t width = 1 + int32_t(rng() % 12), height = 1 + int32_t(rng() % 12);
    const Frame f = MakeFrame(int32_t(rng() % 10), int32_t(rng() % 10), width, height);
    const int n = 1 + int(rng() % 9);
    std::vector<Pt> points;
    for (int i = 0; i < n; ++i)  // as the program draws them: left..right-1, top..bottom-1
      points.push_back({f.left + int32_t(rng() % uint32_t(width)), f.top + int32_t(rng() % uint32_t(height))});
    SCOPED_TRACE(round);
    ExpectLargestEmpty(f, points);
  }
}

TEST(SearchEmptyRect, FullSizePicturesMatchBruteForce) {
  std::mt19937 rng(777);
  for (int round = 0; round < 40; ++round) {
    const Frame f = MakeFrame(1 + int32_t(rng() % 9), 1 + int32_t(rng() % 9), 100 + int32_t(rng() % 749),
                              100 + int32_t(rng() % 549));
    std::vector<Pt> points;
    for (int i = 0; i < kPointCapacity; ++i)
      points.push_back({f.left + int32_t(rng() % uint32_t(f.width)), f.top + int32_t(rng() % uint32_t(f.height))});
    // Some rounds put a few points on shared lines, on one another and on the left and top edges.
    if (round % 2 == 1) {
      points[40] = points[11];
      points[55].x = points[2].x;
      points[62].y = points[8].y;
      points[70].x = f.left;
      points[85].y = f.top;
      points[93] = {f.left, f.top};
    }
    SCOPED_TRACE(round);
    ExpectLargestEmpty(f, points);
  }
}

}  // namespace
}  // namespace free_rect
