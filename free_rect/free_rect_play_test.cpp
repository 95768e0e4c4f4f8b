// free_rect end to end: the program run by the player from scripts, checked through its trace
// of kit calls and its snapshots.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "empty_rect_search.h"
#include "graphkit/palette.h"
#include "graphkit/runtime.h"
#include "tools/kitplay/play_checks.h"

namespace free_rect {
namespace {

using kitplay::CallLine;
using kitplay::CountLines;

// A picture made from a clock value as the program makes it, with the search's result.
struct Picture {
  Frame frame;
  Point2D points[kPointCapacity];
  Rect best;
};

Picture MakePicture(uint32_t clock) {
  gk::SeedRandom(clock);
  Picture p{};
  Frame& f = p.frame;
  f.left = gk::RandomInt(9) + 1;
  f.top = gk::RandomInt(9) + 1;
  f.width = gk::RandomInt(799 - 50) + 100;
  f.height = gk::RandomInt(599 - 50) + 100;
  f.right = f.left + f.width;
  f.bottom = f.top + f.height;
  State = FreeRectState{};
  State.PointCount = kPointCapacity;
  for (int i = 0; i < kPointCapacity; ++i) {
    p.points[i].x = f.left + gk::RandomInt(f.width);
    p.points[i].y = f.top + gk::RandomInt(f.height);
    State.Points2D[i + 1] = p.points[i];
  }
  SearchEmptyRect(1, f.left, f.top, f.right, f.bottom);
  p.best = State.BestRect;
  return p;
}

// The trace lines of one picture, from its ClearScreen to the rectangle found.
std::vector<std::string> PictureLines(uint32_t clock) {
  const Picture p = MakePicture(clock);
  const Frame& f = p.frame;
  std::vector<std::string> lines = {"ClearScreen", "SeedRandomFromClock -> " + std::to_string(clock),
                                    "ScreenMaxX -> 799", "ScreenMaxY -> 599",
                                    CallLine("SetDrawColor", {gk::kLightBlue}),
                                    CallLine("DrawRect", {f.left, f.top, f.right, f.bottom}),
                                    CallLine("SetDrawColor", {gk::kYellow})};
  for (const Point2D& q : p.points) lines.push_back(CallLine("DrawCircle", {q.x, q.y, 2}));
  lines.push_back(CallLine("SetDrawColor", {gk::kLightRed}));
  lines.push_back(CallLine("DrawRect", {p.best.left, p.best.top, p.best.right, p.best.bottom}));
  return lines;
}

const std::string kOpen = "OpenGraphWindow 3 6 \" CEA MAI MARE SUPRAFATA LIBERA 2D\"";

kitplay::PlayResult PlayScript(const std::string& script) {
  kitplay::PlayResult r = kitplay::Play("free_rect", script);
  EXPECT_EQ(r.exitCode, 0) << r.errors;
  return r;
}

TEST(FreeRectPlay, OnePictureThenEsc) {
  const kitplay::PlayResult r = PlayScript("clock 1234\nidle\nkey 27\nidle\n");
  std::vector<std::string> want = {kOpen};
  for (const std::string& l : PictureLines(1234)) want.push_back(l);
  want.push_back("CloseGraphWindow");
  EXPECT_EQ(kitplay::TraceLines(r.trace), want);
}

TEST(FreeRectPlay, EveryCharacterButEscStartsOnePicture) {
  struct Case { const char* input; int pictures; };
  const Case cases[] = {
      {"key 65", 1},       {"key 13", 1},       {"key 48", 1},  {"key 0 72", 2},
      {"close", 2},        {"text \"ab\"", 2},  {"key 1 2 3", 3},
  };
  for (const Case& c : cases) {
    const kitplay::PlayResult r = PlayScript(std::string("clock 40\nidle\n") + c.input + "\nidle\nkey 27\nidle\n");
    const std::vector<std::string> lines = kitplay::TraceLines(r.trace);
    EXPECT_EQ(CountLines(lines, "ClearScreen"), 1 + c.pictures) << c.input;
    EXPECT_EQ(CountLines(lines, "CloseGraphWindow"), 1) << c.input;
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "CloseGraphWindow") << c.input;
  }
}

TEST(FreeRectPlay, EachPictureIsSeededFromTheClockAtItsStart) {
  // The second picture starts at the same clock reading as the first and repeats it; the
  // third follows the clock to 170, whose frame (8, 8) - (856, 587) reaches past the window.
  const kitplay::PlayResult r = PlayScript("clock 900\nidle\nkey 65\nidle\nclock 170\nkey 66\nidle\nkey 27\nidle\n");
  std::vector<std::string> want = {kOpen};
  for (uint32_t clock : {900u, 900u, 170u})
    for (const std::string& l : PictureLines(clock)) want.push_back(l);
  want.push_back("CloseGraphWindow");
  EXPECT_EQ(kitplay::TraceLines(r.trace), want);
}

TEST(FreeRectPlay, TheCloseBoxDoesNotEndTheProgram) {
  const kitplay::PlayResult r = PlayScript("clock 2\nidle\nclose\nidle\nkey 120\nidle\nkey 27\nidle\n");
  const std::vector<std::string> lines = kitplay::TraceLines(r.trace);
  EXPECT_EQ(CountLines(lines, "ClearScreen"), 4);
  EXPECT_EQ(CountLines(lines, "CloseGraphWindow"), 1);
}

TEST(FreeRectPlay, EscWaitingBeforeTheFirstPictureEndsAfterIt) {
  const kitplay::PlayResult r = PlayScript("clock 3\nkey 27\nidle\n");
  const std::vector<std::string> lines = kitplay::TraceLines(r.trace);
  EXPECT_EQ(CountLines(lines, "ClearScreen"), 1);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "CloseGraphWindow");
}

bool NearAnyPoint(const Picture& p, int x, int y, int reach) {
  for (const Point2D& q : p.points)
    if (std::abs(q.x - x) <= reach && std::abs(q.y - y) <= reach) return true;
  return false;
}

bool OnOutline(const Rect& r, int x, int y) {
  const bool xs = r.left <= x && x <= r.right, ys = r.top <= y && y <= r.bottom;
  return (xs && (y == r.top || y == r.bottom)) || (ys && (x == r.left || x == r.right));
}

TEST(FreeRectPlay, SnapshotShowsFrameUnderPointsUnderRectangleInTheirColours) {
  // At clock 170 the frame and the rectangle found reach past the window's right edge.
  for (uint32_t clock : {1234u, 170u}) {
    const kitplay::PlayResult r = PlayScript("clock " + std::to_string(clock) + "\nidle\nsnap pic.png\nkey 27\nidle\n");
    const kitplay::Snapshot snap = kitplay::ReadSnapshot(r, "pic.png");
    ASSERT_EQ(snap.width, 800);
    ASSERT_EQ(snap.height, 600);
    auto expectColour = [&](int x, int y, int colour, const char* what) {
      EXPECT_TRUE(snap.Is(x, y, colour)) << what << " at " << x << "," << y;
    };
    const Picture p = MakePicture(clock);
    const Frame& f = p.frame;
    // The frame's left edge where no point and no part of the rectangle found lie over it.
    int frameChecks = 0;
    for (int y = f.top; y <= std::min(f.bottom, 599); ++y)
      if (!NearAnyPoint(p, f.left, y, 2) && !OnOutline(p.best, f.left, y)) {
        expectColour(f.left, y, gk::kLightBlue, "frame");
        ++frameChecks;
      }
    EXPECT_GT(frameChecks, 50);
    // The right end of every circle that no later drawing covers.
    int pointChecks = 0;
    for (int i = 0; i < kPointCapacity; ++i) {
      const Point2D& q = p.points[i];
      bool covered = OnOutline(p.best, q.x + 2, q.y) || q.x + 2 > 799 || q.y > 599;
      for (int j = i + 1; j < kPointCapacity; ++j)
        covered = covered || (std::abs(p.points[j].x - (q.x + 2)) <= 2 && std::abs(p.points[j].y - q.y) <= 2);
      if (covered) continue;
      expectColour(q.x + 2, q.y, gk::kYellow, "point");
      ++pointChecks;
    }
    EXPECT_GT(pointChecks, 20);
    // The rectangle found, drawn last, wherever its outline lies in the window.
    const Rect& b = p.best;
    int rectChecks = 0;
    for (int x = b.left; x <= std::min(b.right, 799); ++x)
      for (int y : {b.top, b.bottom})
        if (y <= 599) {
          expectColour(x, y, gk::kLightRed, "rectangle");
          ++rectChecks;
        }
    EXPECT_GT(rectChecks, 0);
    // Inside the rectangle, away from its outline and from the points, the background.
    const int cx = (b.left + std::min(b.right, 799)) / 2, cy = (b.top + std::min(b.bottom, 599)) / 2;
    if (!NearAnyPoint(p, cx, cy, 2) && !OnOutline(b, cx, cy)) expectColour(cx, cy, gk::kBlack, "inside");
  }
}

}  // namespace
}  // namespace free_rect
