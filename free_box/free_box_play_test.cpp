// free_box end to end: the program run by the player from scripts, checked through its trace of
// kit calls and its snapshots.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "empty_box_search.h"
#include "free_box_state.h"
#include "graphkit/palette.h"
#include "graphkit/runtime.h"
#include "tools/kitplay/play_checks.h"
#include "view_projection.h"

namespace free_box {
namespace {

// One frame as the trace shows it: the drawing calls from ClearScreen on, and the two page
// selections that end it.
struct TracedFrame {
  std::vector<std::string> drawing;  // SetDrawColor, DrawLine, PlotPixel, DrawCircle lines
  int drawPageAfter = -1;
  int shownPage = -1;
};

using kitplay::StartsWith;

std::vector<TracedFrame> FramesOf(const std::string& trace) {
  std::vector<TracedFrame> frames;
  TracedFrame current;
  for (const std::string& line : kitplay::TraceLines(trace)) {
    if (line == "ClearScreen") {
      current = TracedFrame{};
    } else if (StartsWith(line, "SetDrawColor ") || StartsWith(line, "DrawLine ") ||
               StartsWith(line, "PlotPixel ") || StartsWith(line, "DrawCircle ")) {
      current.drawing.push_back(line);
    } else if (StartsWith(line, "SelectDrawPage ")) {
      current.drawPageAfter = std::stoi(line.substr(15));
    } else if (StartsWith(line, "SelectShownPage ")) {
      current.shownPage = std::stoi(line.substr(16));
      frames.push_back(current);
    }
  }
  return frames;
}

int CountLines(const std::string& trace, const std::string& head) {
  return kitplay::CountLines(kitplay::TraceLines(trace), head);
}

kitplay::PlayResult PlayScript(const std::string& script) {
  kitplay::PlayResult r = kitplay::Play("free_box", script);
  EXPECT_EQ(r.exitCode, 0) << r.errors;
  return r;
}

// A setup made from the clock value the way the program makes it, searched with the search.
struct SeededSetup {
  Frame3D frame;
  Point3D points[30];
  Box3D best;
};

SeededSetup MakeSetup(uint32_t clock) {
  gk::SeedRandom(clock);
  SeededSetup s{};
  Frame3D& f = s.frame;
  f.x0 = gk::RandomInt(100);
  f.y0 = gk::RandomInt(100);
  f.z0 = gk::RandomInt(100);
  f.width = gk::RandomInt(799 - 100) + 100;
  f.height = gk::RandomInt(599 - 100) + 100;
  f.depth = gk::RandomInt(599 - 100) + 100;  // from the height's range, like the height
  f.x1 = f.x0 + f.width;
  f.y1 = f.y0 + f.height;
  f.z1 = f.z0 + f.depth;
  State = FreeBoxState{};
  State.PointCount = 30;
  for (int i = 0; i < 30; ++i) {
    const double x = gk::RandomReal() * f.width + f.x0;
    const double y = gk::RandomReal() * f.height + f.y0;
    const double z = gk::RandomReal() * f.depth + f.z0;
    s.points[i] = Point3D{x, y, z};
    State.Points3D[i + 1] = s.points[i];
  }
  SearchEmptyBox(1, f.x0, f.y0, f.z0, f.x1, f.y1, f.z1);
  s.best = State.BestBox;
  return s;
}

std::string LineOf(const EdgePlan& e) {
  return "DrawLine " + std::to_string(e.x1) + " " + std::to_string(e.y1) + " " + std::to_string(e.x2) + " " +
         std::to_string(e.y2);
}

// What identifies a frame of a setup seen at given angles: the first edge of the frame box, the
// first edge of the largest empty box and the centre pixels of the point marks.
std::vector<std::string> Landmarks(const SeededSetup& s, double a, double b, double c) {
  State.AngleA = a;
  State.AngleB = b;
  State.AngleC = c;
  auto edge = [](double x1, double y1, double z1, double x2, double y2, double z2) {
    return LineOf(PlanEdge(ViewTransform(x1, y1, z1), ViewTransform(x2, y2, z2), 400, 300, 599));
  };
  std::vector<std::string> marks;
  marks.push_back(edge(s.frame.x0, s.frame.y0, s.frame.z0, s.frame.x1, s.frame.y0, s.frame.z0));
  marks.push_back(edge(s.best.x1, s.best.y1, s.best.z1, s.best.x2, s.best.y1, s.best.z1));
  for (const Point3D& p : s.points) {
    const PointPlan m = PlanPoint(ViewTransform(p.x, p.y, p.z), 400, 300, 599);
    marks.push_back("PlotPixel " + std::to_string(m.x) + " " + std::to_string(m.y) + " " + std::to_string(gk::kYellow));
  }
  return marks;
}

std::vector<std::string> Landmarks(const TracedFrame& f) {
  std::vector<std::string> marks, lines;
  for (const std::string& line : f.drawing) {
    if (StartsWith(line, "DrawLine ")) lines.push_back(line);
    if (StartsWith(line, "PlotPixel ")) marks.push_back(line);
  }
  if (lines.size() != 24) return {};
  marks.insert(marks.begin(), {lines[0], lines[12]});
  return marks;
}

TEST(FreeBoxPlay, FirstFrameIsDrawnOnPageZeroWhileShownAndPagesAlternate) {
  const kitplay::PlayResult r = PlayScript("clock 1234\nidle\nsnap first.png\nkey 1 2 3\nidle\nkey 27\nidle\n");
  const std::vector<std::string> lines = kitplay::TraceLines(r.trace);
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0], "OpenGraphWindow 3 6 \" CEA MAI MARE SUPRAFATA LIBERA 2D\"");
  EXPECT_EQ(lines[1], "SeedRandomFromClock -> 1234");
  EXPECT_EQ(lines.back(), "CloseGraphWindow");
  // No page is selected before the first frame: it goes to page 0, the page shown.
  for (const std::string& line : lines) {
    if (line == "ClearScreen") break;
    EXPECT_FALSE(StartsWith(line, "Select")) << line;
  }
  const std::vector<TracedFrame> frames = FramesOf(r.trace);
  ASSERT_EQ(frames.size(), 4u);  // the first frame and one for each of 1, 2, 3; none after Esc
  for (size_t i = 0; i < frames.size(); ++i) {
    EXPECT_EQ(frames[i].shownPage, int(i % 2)) << i;
    EXPECT_EQ(frames[i].drawPageAfter, 1 - int(i % 2)) << i;
    EXPECT_EQ(frames[i].drawing, frames[0].drawing) << i;
  }
  EXPECT_EQ(Landmarks(frames[0]), Landmarks(MakeSetup(1234), 0, 0, 0));

  // The snapshot after the first frame: the last point's centre in yellow, its circle in the
  // colour of the last edge (red, the largest empty box's last edge).
  const kitplay::Snapshot snap = kitplay::ReadSnapshot(r, "first.png");
  ASSERT_EQ(snap.width, 800);
  ASSERT_EQ(snap.height, 600);
  const std::string& last = frames[0].drawing.back();  // DrawCircle X Y 2
  int x = 0, y = 0;
  ASSERT_EQ(std::sscanf(last.c_str(), "DrawCircle %d %d 2", &x, &y), 2) << last;
  ASSERT_TRUE(x >= 2 && x < 798 && y >= 0 && y < 600) << last;
  EXPECT_TRUE(snap.Is(x, y, gk::kYellow));
  EXPECT_TRUE(snap.Is(x + 2, y, gk::kRed));
}

TEST(FreeBoxPlay, ArrowsAndLettersTurnTheirAngles) {
  const SeededSetup s = MakeSetup(77);
  const struct {
    int code;
    char letter;
    double a, b, c;
  } keys[] = {{75, 'K', 0, 3, 0}, {77, 'M', 3, 0, 0}, {80, 'P', 0, 0, 3}};
  for (const auto& k : keys) {
    SCOPED_TRACE(k.letter);
    const std::string code = std::to_string(k.code);
    // The arrow: 0 then its code, two frames, the first unchanged.
    const kitplay::PlayResult arrow = PlayScript("clock 77\nidle\nkey 0 " + code + "\nidle\nkey 27\nidle\n");
    const std::vector<TracedFrame> af = FramesOf(arrow.trace);
    ASSERT_EQ(af.size(), 3u);
    EXPECT_EQ(af[1].drawing, af[0].drawing);
    EXPECT_NE(af[2].drawing, af[0].drawing);
    EXPECT_EQ(Landmarks(af[2]), Landmarks(s, k.a, k.b, k.c));
    // The capital letter: the same turn in one frame.
    const kitplay::PlayResult letter =
        PlayScript("clock 77\nidle\nkey " + std::to_string(int(k.letter)) + "\nidle\nkey 27\nidle\n");
    const std::vector<TracedFrame> lf = FramesOf(letter.trace);
    ASSERT_EQ(lf.size(), 2u);
    EXPECT_EQ(lf[1].drawing, af[2].drawing);
  }
}

TEST(FreeBoxPlay, UpArrowAndTheCloseBoxGiveTwoUnchangedFrames) {
  for (const std::string& input : {std::string("key 0 72"), std::string("close")}) {
    SCOPED_TRACE(input);
    const kitplay::PlayResult r = PlayScript("clock 5\nidle\n" + input + "\nidle\nkey 27\nidle\n");
    const std::vector<TracedFrame> frames = FramesOf(r.trace);
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[1].drawing, frames[0].drawing);
    EXPECT_EQ(frames[2].drawing, frames[0].drawing);
    EXPECT_EQ(CountLines(r.trace, "CloseGraphWindow"), 1);
  }
}

TEST(FreeBoxPlay, SpaceReversesTheFollowingTurns) {
  // Space (unchanged frame), M twice (-3, -6), Space, P (+3 on AngleC), Space, Space, K (+3).
  const kitplay::PlayResult r = PlayScript("clock 9\nidle\nkey 32 77 77 32 80 32 32 75\nidle\nkey 27\nidle\n");
  const std::vector<TracedFrame> frames = FramesOf(r.trace);
  ASSERT_EQ(frames.size(), 9u);
  const SeededSetup s = MakeSetup(9);
  EXPECT_EQ(frames[1].drawing, frames[0].drawing);
  EXPECT_EQ(Landmarks(frames[2]), Landmarks(s, -3, 0, 0));
  EXPECT_EQ(Landmarks(frames[3]), Landmarks(s, -6, 0, 0));
  EXPECT_EQ(frames[4].drawing, frames[3].drawing);
  EXPECT_EQ(Landmarks(frames[5]), Landmarks(s, -6, 0, 3));
  EXPECT_EQ(Landmarks(frames[8]), Landmarks(s, -6, 3, 3));
}

TEST(FreeBoxPlay, EnterMakesANewSetupWithTheViewBackAtItsStart) {
  // Turn and reverse the sense in the first setup; Enter with a new clock; M then turns by +3.
  const kitplay::PlayResult r =
      PlayScript("clock 11\nidle\nkey 77 32\nidle\nclock 22\nkey 13\nidle\nkey 77\nidle\nkey 27\nidle\n");
  const std::vector<std::string> lines = kitplay::TraceLines(r.trace);
  EXPECT_EQ(CountLines(r.trace, "SeedRandomFromClock"), 2);
  // Nothing is cleared or shown between the last frame of the old setup and the new seeding.
  size_t reseed = 0;
  while (reseed < lines.size() && lines[reseed] != "SeedRandomFromClock -> 22") ++reseed;
  ASSERT_LT(reseed, lines.size());
  EXPECT_EQ(lines[reseed - 1], "SelectShownPage 0");  // the third frame, on page 0
  const std::vector<TracedFrame> frames = FramesOf(r.trace);
  ASSERT_EQ(frames.size(), 5u);
  EXPECT_EQ(Landmarks(frames[3]), Landmarks(MakeSetup(22), 0, 0, 0));
  EXPECT_EQ(Landmarks(frames[4]), Landmarks(MakeSetup(22), 3, 0, 0));
  // The page alternation runs on across setups.
  for (size_t i = 0; i < frames.size(); ++i) EXPECT_EQ(frames[i].shownPage, int(i % 2)) << i;
}

TEST(FreeBoxPlay, EscEndsAtOnce) {
  const kitplay::PlayResult r = PlayScript("clock 3\nkey 27\nidle\n");
  const std::vector<std::string> lines = kitplay::TraceLines(r.trace);
  EXPECT_EQ(FramesOf(r.trace).size(), 1u);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "CloseGraphWindow");
}

}  // namespace
}  // namespace free_box
