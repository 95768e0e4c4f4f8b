/*
 * Checks the pairing functions on small fixed cases and on seeded random ones, where the integer
 * calculations TwiceArea and CrossOracle give the expected answer without rounding. LoadAll and
 * LoadPairs replace State before filling its lists from position 1, so no test depends on an
 * earlier one. Random runs of UntanglePairs are judged by properties of the result, the fixed ones
 * by the exact Partner they end with.
 */
#include "pairing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace point_pairs {
namespace {

struct Pt {
  int64_t x, y;
};

RealPoint R(const Pt& p) { return RealPoint{double(p.x), double(p.y)}; }

TEST(Orientation, SignTellsTheSideOfTheLine) {
  struct Case { RealPoint p, a, b; double want; };
  // Exact equality works because these whole numbers and their products are exact in double. For P
  // = (3, 4), A = (1, 1), B = (5, 2) the terms are 4 * 4 - 1 * 3 + 1 * 2 - 5 * 1 = 10.
  const Case cases[] = {
      {{0, 1}, {0, 0}, {1, 0}, 1},  {{0, -1}, {0, 0}, {1, 0}, -1}, {{5, 0}, {0, 0}, {1, 0}, 0},
      {{3, 4}, {1, 1}, {5, 2}, 10},  // (4, 1) x (2, 3)
      {{798, 598}, {0, 0}, {798, 0}, 798.0 * 598.0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Orientation(c.p, c.a, c.b), c.want) << c.p.x << "," << c.p.y;
}

TEST(SegmentsCross, OnlyProperCrossingsCount) {
  struct Case { const char* what; RealPoint p1, p2, p3, p4; bool want; };
  // In the T-junctions one end has orientation 0, and a zero product is not below zero. The last
  // two cases separate the two tests: in the first of them d1 and d2 are -2 and 2, which passes,
  // but d3 and d4 are 10 and 6, which rejects; with the segments exchanged the first test already
  // rejects.
  const Case cases[] = {
      {"proper crossing", {0, 0}, {2, 2}, {0, 2}, {2, 0}, true},
      {"proper crossing, ends swapped", {2, 2}, {0, 0}, {2, 0}, {0, 2}, true},
      {"T-junction", {0, 0}, {2, 0}, {1, 0}, {1, 2}, false},
      {"T-junction, other way round", {1, 0}, {1, 2}, {0, 0}, {2, 0}, false},
      {"shared end", {0, 0}, {2, 0}, {2, 0}, {3, 5}, false},
      {"collinear overlap", {0, 0}, {2, 0}, {1, 0}, {3, 0}, false},
      {"collinear apart", {0, 0}, {1, 1}, {2, 2}, {3, 3}, false},
      {"parallel", {0, 0}, {4, 0}, {0, 1}, {4, 1}, false},
      {"second segment beside the first's line", {0, 0}, {2, 0}, {5, -1}, {5, 1}, false},
      {"first segment beside the second's line", {5, -1}, {5, 1}, {0, 0}, {2, 0}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(SegmentsCross(c.p1, c.p2, c.p3, c.p4), c.want) << c.what;
}

void LoadAll(const std::vector<Pt>& points) {
  State = PointPairsState{};
  State.allCount = int32_t(points.size());
  for (size_t i = 0; i < points.size(); ++i) State.AllPoints[i + 1] = R(points[i]);
}

// Twice the signed area of the triangle by the shoelace formula.
int64_t TwiceArea(const Pt& a, const Pt& b, const Pt& c) {
  return a.x * b.y - b.x * a.y + b.x * c.y - c.x * b.y + c.x * a.y - a.x * c.y;
}

TEST(FindCollinearTriple, FixedSets) {
  struct Case { const char* what; std::vector<Pt> points; bool found; Pt p1, p2, p3; };
  // With coincident points b - a is (0, 0), so both products are 0 and the next point completes
  // the triple. The vertical line shows that the result keeps list order, not order of height.
  // With two points the outer loop never runs, so even a coincident pair gives false.
  const Case cases[] = {
      {"none on a parabola", {{0, 0}, {1, 1}, {2, 4}, {3, 9}, {4, 16}, {5, 25}}, false, {}, {}, {}},
      {"first in order: (1, 2, 5) before (2, 3, 4)",
       {{0, 0}, {1, 1}, {10, 0}, {20, 0}, {2, 2}}, true, {0, 0}, {1, 1}, {2, 2}},
      {"red 1 and cyan 1 coincide", {{7, 3}, {7, 3}, {100, 5}, {40, 90}}, true, {7, 3}, {7, 3}, {100, 5}},
      {"vertical line", {{5, 1}, {0, 0}, {9, 4}, {5, 9}, {5, 4}}, true, {5, 1}, {5, 9}, {5, 4}},
      {"only two points", {{1, 1}, {1, 1}}, false, {}, {}, {}},
  };
  for (const Case& c : cases) {
    LoadAll(c.points);
    RealPoint p1{-1, -1}, p2{-1, -1}, p3{-1, -1};
    ASSERT_EQ(FindCollinearTriple(State.allCount, p1, p2, p3), c.found) << c.what;
    if (!c.found) continue;
    EXPECT_EQ(p1.x, double(c.p1.x)) << c.what;
    EXPECT_EQ(p1.y, double(c.p1.y)) << c.what;
    EXPECT_EQ(p2.x, double(c.p2.x)) << c.what;
    EXPECT_EQ(p2.y, double(c.p2.y)) << c.what;
    EXPECT_EQ(p3.x, double(c.p3.x)) << c.what;
    EXPECT_EQ(p3.y, double(c.p3.y)) << c.what;
  }
}

TEST(FindCollinearTriple, FirstTripleOnSeededGridSets) {
  std::mt19937 rng(11);
  int foundCount = 0;
  for (int round = 0; round < 300; ++round) {
    std::vector<Pt> points(3 + rng() % 10);
    const uint32_t side = 4 + rng() % 30;  // small grids make collinear triples common
    for (Pt& p : points) p = {int64_t(rng() % side), int64_t(rng() % side)};
    // The first triple in lexicographic order of positions with zero area.
    const int n = int(points.size());
    // wi also serves as the found flag: once it is set all three loops stop, which keeps the first
    // triple. These positions count from 0, those in State from 1.
    int wi = -1, wj = -1, wk = -1;
    for (int i = 0; i < n && wi < 0; ++i)
      for (int j = i + 1; j < n && wi < 0; ++j)
        for (int k = j + 1; k < n && wi < 0; ++k)
          if (TwiceArea(points[i], points[j], points[k]) == 0) wi = i, wj = j, wk = k;
    LoadAll(points);
    RealPoint p1{}, p2{}, p3{};
    const bool found = FindCollinearTriple(n, p1, p2, p3);
    ASSERT_EQ(found, wi >= 0) << round;
    if (!found) continue;
    ++foundCount;
    EXPECT_EQ(p1.x, double(points[wi].x)) << round;
    EXPECT_EQ(p1.y, double(points[wi].y)) << round;
    EXPECT_EQ(p2.x, double(points[wj].x)) << round;
    EXPECT_EQ(p2.y, double(points[wj].y)) << round;
    EXPECT_EQ(p3.x, double(points[wk].x)) << round;
    EXPECT_EQ(p3.y, double(points[wk].y)) << round;
  }
  // Both bounds together make sure that sets with and without a triple were really tried.
  EXPECT_GT(foundCount, 50);
  EXPECT_LT(foundCount, 300);
}

// Proper crossing by the parametric form: P1 + t (P2 - P1) = P3 + u (P4 - P3) with t and u
// strictly between 0 and 1, in exact integers.
bool CrossOracle(const Pt& p1, const Pt& p2, const Pt& p3, const Pt& p4) {
  // tn and un are t and u multiplied by den, so no division is needed; a negative den flips all
  // three signs to keep the comparisons valid. For (0, 0)-(2, 2) and (0, 2)-(2, 0), den is -8 and
  // tn and un are -4; flipped, 4 lies between 0 and 8, so they cross. Parallel and collinear
  // segments have den 0.
  const int64_t ax = p2.x - p1.x, ay = p2.y - p1.y, bx = p4.x - p3.x, by = p4.y - p3.y;
  const int64_t cx = p3.x - p1.x, cy = p3.y - p1.y;
  int64_t den = ax * by - ay * bx;
  if (den == 0) return false;
  int64_t tn = cx * by - cy * bx, un = cx * ay - cy * ax;
  if (den < 0) den = -den, tn = -tn, un = -un;
  return 0 < tn && tn < den && 0 < un && un < den;
}

TEST(SegmentsCross, AgreesWithParametricFormOnSeededSegments) {
  std::mt19937 rng(3);
  for (int round = 0; round < 20000; ++round) {
    const uint32_t side = round % 2 == 0 ? 6 : 799;  // small grids give touching and collinear cases
    Pt p[4];
    // Points may repeat. A segment of length zero gives den 0 in the oracle and a product that is
    // not negative in SegmentsCross, so both answer false.
    for (Pt& q : p) q = {int64_t(rng() % side), int64_t(rng() % side)};
    ASSERT_EQ(SegmentsCross(R(p[0]), R(p[1]), R(p[2]), R(p[3])), CrossOracle(p[0], p[1], p[2], p[3])) << round;
  }
}

// red[i] starts joined to cyan[i]; LoadPairs writes this as Partner[i + 1] = i + 1.
struct Pairs {
  std::vector<Pt> red, cyan;
};

void LoadPairs(const Pairs& s) {
  State = PointPairsState{};
  State.PairCount = int32_t(s.red.size());
  for (size_t i = 0; i < s.red.size(); ++i) {
    State.RedPoints[i + 1] = R(s.red[i]);
    State.CyanPoints[i + 1] = R(s.cyan[i]);
    State.Partner[i + 1] = int32_t(i + 1);
  }
}

double TotalLength(const Pairs& s, const std::vector<int32_t>& partner) {
  double sum = 0;
  for (size_t i = 0; i < s.red.size(); ++i) {
    const Pt& a = s.red[i];
    const Pt& b = s.cyan[size_t(partner[i] - 1)];
    sum += std::hypot(double(b.x - a.x), double(b.y - a.y));
  }
  return sum;
}

// 30 red and 30 cyan points on the screen, no three of the 60 on one line.
Pairs RandomPairs(std::mt19937& rng) {
  std::vector<Pt> all;
  while (all.size() < 60) {
    const Pt p{int64_t(rng() % 799), int64_t(rng() % 599)};
    // Rejecting a point in line with two kept ones keeps ends off other segments, so the crossings
    // left are proper ones, which SegmentsCross can see.
    bool ok = true;
    for (size_t i = 0; i < all.size() && ok; ++i)
      for (size_t j = i + 1; j < all.size() && ok; ++j) ok = TwiceArea(all[i], all[j], p) != 0;
    if (ok) all.push_back(p);
  }
  Pairs s;
  for (size_t i = 0; i < all.size(); i += 2) {
    s.red.push_back(all[i]);
    s.cyan.push_back(all[i + 1]);
  }
  return s;
}

TEST(UntanglePairs, SeededSetsEndWithNoCrossingAndNoLongerTotal) {
  std::mt19937 rng(2024);
  int changed = 0;
  for (int round = 0; round < 200; ++round) {
    const Pairs s = RandomPairs(rng);
    LoadPairs(s);
    UntanglePairs();
    std::vector<int32_t> partner, identity;
    for (int32_t i = 1; i <= 30; ++i) {
      partner.push_back(State.Partner[i]);
      identity.push_back(i);
    }
    // Exchanges only swap entries, so the sorted partners must still be 1 to 30.
    std::vector<int32_t> sorted = partner;
    std::sort(sorted.begin(), sorted.end());
    ASSERT_EQ(sorted, identity) << round;
    for (int i = 0; i < 30; ++i)
      for (int k = i + 1; k < 30; ++k)
        ASSERT_FALSE(CrossOracle(s.red[i], s.cyan[partner[i] - 1], s.red[k], s.cyan[partner[k] - 1]))
            << round << ": " << i + 1 << " and " << k + 1;
    // Two crossing segments are the diagonals of a quadrilateral; an exchange replaces them by two
    // opposite sides, which together are shorter.
    EXPECT_LE(TotalLength(s, partner), TotalLength(s, identity)) << round;
    if (partner != identity) ++changed;
  }
  EXPECT_GT(changed, 190);  // 30 random segments almost never start without a crossing
}

TEST(UntanglePairs, TwoCrossingPairsExchangeOnce) {
  // The segments cross at (1, 1). One exchange leaves them on y = 0 and y = 2, and the second
  // sweep finds nothing.
  LoadPairs(Pairs{{{0, 0}, {0, 2}}, {{2, 2}, {2, 0}}});
  UntanglePairs();
  EXPECT_EQ(State.Partner[1], 2);  // red (0, 0) to cyan (2, 0)
  EXPECT_EQ(State.Partner[2], 1);  // red (0, 2) to cyan (2, 2)
}

TEST(UntanglePairs, ASinglePairStaysAsItIs) {
  // With PairCount 1 the sweep's i already equals count, so no crossing is tested.
  LoadPairs(Pairs{{{0, 0}}, {{5, 5}}});
  UntanglePairs();
  EXPECT_EQ(State.Partner[1], 1);
}

TEST(UntanglePairs, ExchangesFollowTheSweepOrder) {
  // Each exchange is followed by a new scan of the same red point from the next segment on;
  // moving on to the next red point, going on with the scan where it stood, or starting the
  // sweep over at red point 1 would end in another pairing.
  struct Case { const char* what; Pairs s; std::vector<int32_t> want; };
  // In the first case segment 1 crosses 2, giving partners 2, 1, 3. Scanned again from 2, the new
  // segment (2, 0)-(10, 9) misses segment 2 but crosses (0, 5)-(4, 1), giving 3, 1, 2. Nothing
  // crosses after that.
  const Case cases[] = {
      {"1 takes 2's cyan, then crosses 3 and takes its cyan",
       {{{2, 0}, {1, 0}, {0, 5}}, {{4, 4}, {10, 9}, {4, 1}}}, {3, 1, 2}},
      {"1 takes 4's cyan, then crosses 2 and takes its cyan",
       {{{8, 4}, {2, 11}, {8, 5}, {6, 1}}, {{1, 9}, {11, 5}, {10, 10}, {11, 10}}}, {2, 4, 3, 1}},
      {"1 takes 3's cyan, then crosses 2, passed before, and then 4",
       {{{2, 11}, {0, 1}, {2, 10}, {11, 7}}, {{3, 8}, {10, 7}, {11, 0}, {0, 9}}}, {4, 3, 1, 2}},
      {"1 and 2 exchange, then 2 and 3, then 3 and 4, all in the first sweep",
       {{{6, 7}, {8, 10}, {0, 10}, {10, 8}}, {{8, 0}, {4, 1}, {11, 8}, {2, 7}}}, {2, 3, 4, 1}},
  };
  for (const Case& c : cases) {
    LoadPairs(c.s);
    UntanglePairs();
    std::vector<int32_t> partner;
    for (int32_t i = 1; i <= State.PairCount; ++i) partner.push_back(State.Partner[i]);
    EXPECT_EQ(partner, c.want) << c.what;
  }
}

TEST(UntanglePairs, PointsOnTwoVerticalLinesEndPairedInOrderOfHeight) {
  // Reds on x = 0 and cyans on x = 30: the only pairing without a crossing joins them in order
  // of y. It takes several exchanges, some for the same red point, and more than one sweep.
  const Pairs s{{{0, 0}, {0, 10}, {0, 20}, {0, 30}}, {{30, 31}, {30, 1}, {30, 19}, {30, 11}}};
  // Two segments cross here when their ends are in opposite order of y on the two lines. The
  // partners run 1 2 3 4, 2 1 3 4, 2 3 1 4, 2 4 1 3, 2 4 3 1; the second and third exchanges are
  // both for red 2. The next sweep changes nothing and ends the loop.
  LoadPairs(s);
  UntanglePairs();
  std::vector<int32_t> partner;
  for (int32_t i = 1; i <= 4; ++i) partner.push_back(State.Partner[i]);
  for (int i = 0; i < 4; ++i)
    for (int k = i + 1; k < 4; ++k)
      EXPECT_FALSE(CrossOracle(s.red[i], s.cyan[partner[i] - 1], s.red[k], s.cyan[partner[k] - 1]));
  EXPECT_EQ(partner, (std::vector<int32_t>{2, 4, 3, 1}));
}

}  // namespace
}  // namespace point_pairs
