// point_pairs end to end: the program run by the player from scripts, checked through its
// trace of kit calls and its snapshots.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "graphkit/palette.h"
#include "graphkit/runtime.h"
#include "pairing.h"
#include "tools/kitplay/play_checks.h"

namespace point_pairs {
namespace {

struct Pt {
  int x, y;
};

using kitplay::CallLine;
using kitplay::CountLines;

// A pass made from a clock value as the program makes it: its points, and either the first
// collinear triple or the pairing that the sweeps give.
struct Pass {
  Pt red[30], cyan[30];
  bool collinear = false;
  Pt triple[3];
  // Partner numbers count from 1, as in State, so cyan[partner[i] - 1] is the cyan end of red[i].
  // They stay zero in a collinear pass, where no pairing is made.
  int32_t partner[30];
};

// Repeats ScatterPairs' draws and then calls the program's own FindCollinearTriple and
// UntanglePairs, so it predicts what a play will draw but does not check those two independently.
// It overwrites State; the results are copied out into the Pass.
Pass MakePass(uint32_t clock) {
  gk::SeedRandom(clock);
  Pass p{};
  State = PointPairsState{};
  State.PairCount = 30;
  for (int i = 0; i < 30; ++i) {
    // The draws must keep the order red x, red y, cyan x, cyan y with the limits 799 and 599; one
    // swapped or extra call would move the points away from the program's.
    p.red[i].x = gk::RandomInt(799);
    p.red[i].y = gk::RandomInt(599);
    p.cyan[i].x = gk::RandomInt(799);
    p.cyan[i].y = gk::RandomInt(599);
    State.RedPoints[i + 1] = RealPoint{double(p.red[i].x), double(p.red[i].y)};
    State.CyanPoints[i + 1] = RealPoint{double(p.cyan[i].x), double(p.cyan[i].y)};
    // Pair i takes places 2i + 1 and 2i + 2: pair 0 fills 1 and 2, pair 29 fills 59 and 60, which
    // gives the count passed to FindCollinearTriple.
    State.AllPoints[2 * i + 1] = State.RedPoints[i + 1];
    State.AllPoints[2 * i + 2] = State.CyanPoints[i + 1];
    State.Partner[i + 1] = i + 1;
  }
  RealPoint t[3];
  p.collinear = FindCollinearTriple(60, t[0], t[1], t[2]);
  if (p.collinear) {
    for (int i = 0; i < 3; ++i) p.triple[i] = Pt{int(t[i].x), int(t[i].y)};
  } else {
    UntanglePairs();
    for (int i = 0; i < 30; ++i) p.partner[i] = State.Partner[i + 1];
  }
  return p;
}

// The first clock value from `from` on whose pass does (or does not) hold a collinear triple.
uint32_t FindClock(uint32_t from, bool collinear) {
  // There is no upper limit: the search runs until a pass fits, and each try replaces State.
  for (uint32_t c = from;; ++c)
    if (MakePass(c).collinear == collinear) return c;
}

bool HasCoincidentPoints(const Pass& p) {
  std::vector<Pt> all;
  for (int i = 0; i < 30; ++i) all.insert(all.end(), {p.red[i], p.cyan[i]});
  for (size_t i = 0; i < all.size(); ++i)
    for (size_t j = i + 1; j < all.size(); ++j)
      if (all[i].x == all[j].x && all[i].y == all[j].y) return true;
  return false;
}

// The 60 points form 60 * 59 / 2 = 1770 pairs, each equal with a chance near 1 in 799 * 599, so
// with even draws about 1 clock in 270 will do.
uint32_t FindClockWithCoincidentPoints() {
  for (uint32_t c = 0;; ++c)
    if (HasCoincidentPoints(MakePass(c))) return c;
}

const std::string kOpen = "OpenGraphWindow 3 6 \"UNIREA PERECHILOR DE PUNCTE FARA CA SA SE INTERSECTEZE\"";

// The trace lines of one pass up to its WaitKey.
std::vector<std::string> PassLines(uint32_t clock) {
  const Pass p = MakePass(clock);
  std::vector<std::string> lines = {CallLine("SetBackColor", {gk::kDarkGrey}), "SetPenStyle 0 0 3", "ClearScreen",
                                    "SeedRandomFromClock -> " + std::to_string(clock)};
  for (int i = 0; i < 30; ++i) {
    // Red comes before cyan, and both size calls before the circle, because each point is drawn as
    // soon as it is made and asks for the window's size afresh.
    for (const auto& [q, colour] : {std::pair{p.red[i], gk::kRed}, std::pair{p.cyan[i], gk::kCyan}}) {
      lines.push_back("ScreenMaxX -> 799");
      lines.push_back("ScreenMaxY -> 599");
      lines.push_back(CallLine("SetDrawColor", {colour}));
      lines.push_back(CallLine("DrawCircle", {q.x, q.y, 3}));
    }
  }
  if (p.collinear) {
    const Pt* t = p.triple;
    for (const std::string& l :
         {CallLine("SetDrawColor", {gk::kLightGreen}), std::string("SetFont 0 0 3"), std::string("SetTextAnchor 1 1"),
          CallLine("DrawLine", {t[0].x, t[0].y, t[1].x, t[1].y}), CallLine("DrawLine", {t[1].x, t[1].y, t[2].x, t[2].y}),
          std::string("ScreenMaxX -> 799"), std::string("ScreenMaxY -> 599"),
          std::string("DrawTextAt 399 299 \"PUNCTE COLINIARE !\"")})
      lines.push_back(l);
  } else {
    lines.push_back(CallLine("SetDrawColor", {gk::kWhite}));
    for (int i = 0; i < 30; ++i) {
      const Pt& c = p.cyan[p.partner[i] - 1];
      lines.push_back(CallLine("DrawLine", {p.red[i].x, p.red[i].y, c.x, c.y}));
    }
  }
  return lines;
}

kitplay::PlayResult PlayScript(const std::string& script) {
  kitplay::PlayResult r = kitplay::Play("point_pairs", script);
  // ASSERT would not compile in a function that returns a value; after a failure here the caller
  // still compares the trace.
  EXPECT_EQ(r.exitCode, 0) << r.errors;
  return r;
}

TEST(PointPairsPlay, PairingPassThenEsc) {
  const uint32_t clock = FindClock(0, false);
  const kitplay::PlayResult r = PlayScript("clock " + std::to_string(clock) + "\nidle\nkey 27\nidle\n");
  std::vector<std::string> want = {kOpen};
  for (const std::string& l : PassLines(clock)) want.push_back(l);
  want.push_back("CloseGraphWindow");
  EXPECT_EQ(kitplay::TraceLines(r.trace), want);
}

TEST(PointPairsPlay, EveryKeyButEscStartsANewPassSeededFromTheClock) {
  const uint32_t first = FindClock(0, false);
  // Searched from first + 1 so that the two passes have different seeds, and without a triple
  // because a collinear pass would end the program before Esc.
  const uint32_t second = FindClock(first + 1, false);
  struct Case { const char* input; int passes; };
  // passes counts the passes drawn after the input and before Esc. The codes 0 and 72 are read by
  // two WaitKey calls, neither giving 27, so two passes follow; closing the window is expected to
  // give two as well.
  const Case cases[] = {{"key 65", 1}, {"key 55", 1}, {"key 13", 1}, {"key 0 72", 2}, {"close", 2}};
  for (const Case& c : cases) {
    const kitplay::PlayResult r = PlayScript("clock " + std::to_string(first) + "\nidle\nclock " +
                                             std::to_string(second) + "\n" + c.input + "\nidle\nkey 27\nidle\n");
    std::vector<std::string> want = {kOpen};
    for (const std::string& l : PassLines(first)) want.push_back(l);
    for (int i = 0; i < c.passes; ++i)
      for (const std::string& l : PassLines(second)) want.push_back(l);
    want.push_back("CloseGraphWindow");
    EXPECT_EQ(kitplay::TraceLines(r.trace), want) << c.input;
  }
}

TEST(PointPairsPlay, CollinearPassShowsTheTripleAndEndsAfterAnyKey) {
  const uint32_t clock = FindClock(0, true);
  for (const char* input : {"key 65", "key 27", "key 0 72", "close"}) {
    // If the program wrongly went on after the input, the later keys 66 and 27 would let it draw
    // another pass and still end, and the trace would show it.
    const kitplay::PlayResult r =
        PlayScript("clock " + std::to_string(clock) + "\nidle\n" + input + "\nidle\nkey 66\nidle\nkey 27\nidle\n");
    std::vector<std::string> want = {kOpen};
    for (const std::string& l : PassLines(clock)) want.push_back(l);
    want.push_back("CloseGraphWindow");
    EXPECT_EQ(kitplay::TraceLines(r.trace), want) << input;
  }
}

// The first three points of the list on one line, by twice the signed area of their triangle;
// empty when there are none.
std::vector<Pt> FirstCollinear(const std::vector<Pt>& list) {
  const int n = int(list.size());
  // Triples are tried with i < j < k in dictionary order, so the result depends on the order of
  // the list, which the test below relies on.
  for (int i = 0; i < n; ++i)
    for (int j = i + 1; j < n; ++j)
      for (int k = j + 1; k < n; ++k) {
        const Pt &a = list[i], &b = list[j], &c = list[k];
        // Whole-number arithmetic makes the zero exact: (0, 0), (2, 2), (5, 5) give 2 * 5 - 5 * 2
        // = 0. Two equal points also give 0 with any third.
        if (int64_t(b.x - a.x) * (c.y - a.y) - int64_t(c.x - a.x) * (b.y - a.y) == 0) return {a, b, c};
      }
  return {};
}

// Order counts: the same three points listed differently are not the same, since they would be
// drawn as other segments.
bool Same(const std::vector<Pt>& a, const std::vector<Pt>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].x != b[i].x || a[i].y != b[i].y) return false;
  return true;
}

TEST(PointPairsPlay, TheTripleShownIsTheFirstInTheOrderRedCyanPairByPair) {
  // A clock whose first collinear triple differs when the 60 points are listed cyan before red
  // in each pair, or all red points before all cyan points.
  uint32_t clock = 0;
  std::vector<Pt> want;
  for (;; ++clock) {
    const Pass p = MakePass(clock);
    // Without a triple the three lists would all give an empty result and could not be told apart.
    if (!p.collinear) continue;
    std::vector<Pt> redFirst, cyanFirst, redsThenCyans(p.red, p.red + 30);
    for (int i = 0; i < 30; ++i) {
      redFirst.insert(redFirst.end(), {p.red[i], p.cyan[i]});
      cyanFirst.insert(cyanFirst.end(), {p.cyan[i], p.red[i]});
      redsThenCyans.push_back(p.cyan[i]);
    }
    want = FirstCollinear(redFirst);
    // Both other orders must differ, so a program that listed its points in either of them would
    // fail the comparison below.
    if (!Same(want, FirstCollinear(cyanFirst)) && !Same(want, FirstCollinear(redsThenCyans))) break;
  }
  const kitplay::PlayResult r = PlayScript("clock " + std::to_string(clock) + "\nidle\nkey 65\nidle\n");
  const std::vector<std::string> lines = kitplay::TraceLines(r.trace);
  std::vector<std::string> drawn;
  for (const std::string& l : lines)
    if (kitplay::StartsWith(l, "DrawLine ")) drawn.push_back(l);
  // Exactly two lines also shows that no pairing was drawn. The expected triple comes from integer
  // areas, not from FindCollinearTriple.
  EXPECT_EQ(drawn, (std::vector<std::string>{CallLine("DrawLine", {want[0].x, want[0].y, want[1].x, want[1].y}),
                                             CallLine("DrawLine", {want[1].x, want[1].y, want[2].x, want[2].y})}))
      << clock;
}

TEST(PointPairsPlay, CoincidentPointsStopThePassToo) {
  // Two points at the same place lie on one line with any third, so the pass ends as a collinear
  // one.
  const uint32_t clock = FindClockWithCoincidentPoints();
  const kitplay::PlayResult r = PlayScript("clock " + std::to_string(clock) + "\nidle\nkey 65\nidle\n");
  const std::vector<std::string> lines = kitplay::TraceLines(r.trace);
  EXPECT_EQ(CountLines(lines, "DrawTextAt 399 299 \"PUNCTE COLINIARE !\""), 1);
  EXPECT_EQ(CountLines(lines, "ClearScreen"), 1);
  EXPECT_EQ(lines.back(), "CloseGraphWindow");
}

TEST(PointPairsPlay, SnapshotsShowThePointsAndSegmentsInTheirColours) {
  for (bool collinear : {false, true}) {
    const uint32_t clock = FindClock(100, collinear);
    const kitplay::PlayResult r = PlayScript("clock " + std::to_string(clock) + "\nidle\nsnap pass.png\nkey 27\nidle\n");
    const kitplay::Snapshot snap = kitplay::ReadSnapshot(r, "pass.png");
    ASSERT_EQ(snap.width, 800);
    ASSERT_EQ(snap.height, 600);
    auto is = [&](int x, int y, int colour) { return snap.Is(x, y, colour); };
    const Pass p = MakePass(clock);
    // The background fills nearly all of the window.
    int background = 0;
    for (int y = 0; y < 600; ++y)
      for (int x = 0; x < 800; ++x) background += is(x, y, gk::kDarkGrey);
    EXPECT_GT(background, 800 * 600 * 9 / 10) << collinear;
    // Each point's circle shows in its colour in most places (segments and later circles may
    // cover a few): count the circles whose rightmost pixel holds their colour.
    int redShown = 0, cyanShown = 0;
    for (int i = 0; i < 30; ++i) {
      redShown += is(p.red[i].x + 3, p.red[i].y, gk::kRed);
      cyanShown += is(p.cyan[i].x + 3, p.cyan[i].y, gk::kCyan);
    }
    EXPECT_GT(redShown, 15) << collinear;
    EXPECT_GT(cyanShown, 15) << collinear;
    if (collinear) {
      // The middle of the first green segment, and no white anywhere.
      const Pt a = p.triple[0], b = p.triple[1];
      // Halving drops fractions: (10, 20) and (15, 41) give (12, 30) instead of (12.5, 30.5),
      // which the 3-pixel pen still covers. The segments are drawn after the circles, so no circle
      // hides this pixel.
      EXPECT_TRUE(is((a.x + b.x) / 2, (a.y + b.y) / 2, gk::kLightGreen));
      int white = 0;
      for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) white += is(x, y, gk::kWhite);
      EXPECT_EQ(white, 0);
    } else {
      // The middle of every segment whose middle no circle covers is white.
      int checked = 0;
      for (int i = 0; i < 30; ++i) {
        const Pt a = p.red[i], b = p.cyan[p.partner[i] - 1];
        const int mx = (a.x + b.x) / 2, my = (a.y + b.y) / 2;
        // Within 5 pixels on both axes counts as near: radius 3 plus half of a 3-pixel pen reaches
        // 4.5.
        bool nearCircle = false;
        for (int j = 0; j < 30; ++j)
          for (const Pt& q : {p.red[j], p.cyan[j]})
            nearCircle = nearCircle || (std::abs(q.x - mx) <= 5 && std::abs(q.y - my) <= 5);
        if (nearCircle) continue;
        EXPECT_TRUE(is(mx, my, gk::kWhite)) << "segment " << i + 1;
        ++checked;
      }
      // Keeps the skips from emptying the test: at least 21 of the 30 segments must have been
      // checked.
      EXPECT_GT(checked, 20);
    }
  }
}

}  // namespace
}  // namespace point_pairs
