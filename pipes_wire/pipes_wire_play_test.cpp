// pipes_wire end to end: the program run by the player from scripts, checked through its trace of
// kit calls and its snapshots against the model and the projection run here on the same numbers.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "fly_camera.h"
#include "graphkit/constants.h"
#include "graphkit/palette.h"
#include "graphkit/runtime.h"
#include "pipe_model/pipe_growth.h"
#include "pipe_model/pipe_model_state.h"
#include "pipe_model/reference_pipes.h"
#include "pipes_wire_state.h"
#include "tools/kitplay/play_run.h"
#include "wire_projection.h"

namespace pipes_wire {
namespace {

using pipe_model::Model;

bool StartsWith(const std::string& line, const std::string& head) { return line.rfind(head, 0) == 0; }

// One frame as the trace shows it, from its SelectDrawPage on.
struct TracedFrame {
  std::vector<std::string> calls;    // every line, the input readings included when traced
  std::vector<std::string> drawing;  // SetDrawColor and DrawLine lines
};

std::vector<TracedFrame> FramesOf(const std::string& trace) {
  std::vector<TracedFrame> frames;
  for (const std::string& line : kitplay::TraceLines(trace)) {
    if (StartsWith(line, "SelectDrawPage ")) frames.emplace_back();
    if (frames.empty() || line == "CloseGraphWindow") continue;
    frames.back().calls.push_back(line);
    if (StartsWith(line, "SetDrawColor ") || StartsWith(line, "DrawLine ")) frames.back().drawing.push_back(line);
  }
  return frames;
}

// The input readings of the trace (made with --trace-input), each frame's readings together:
// those before its SelectDrawPage and the Esc poll after its drawing.
std::vector<std::string> Readings(const std::string& trace) {
  std::vector<std::string> out;
  for (const std::string& line : kitplay::TraceLines(trace))
    if (StartsWith(line, "GetAsyncKeyState ") || StartsWith(line, "Mouse")) out.push_back(line);
  return out;
}

// What one frame of the program should draw, worked out here: the model from the same seed, the
// camera moved and turned as the inputs say, and every segment through the projection.
class Simulation {
 public:
  explicit Simulation(uint32_t clock) {
    State = PipesWireState{};
    Model = pipe_model::PipeModelState{};
    Model.MaxPipes = 48;
    Model.VoluntaryTurns = false;
    gk::SeedRandom(clock);
    pipe_model::InitLattice();
  }
  ~Simulation() {
    State = PipesWireState{};
    Model = pipe_model::PipeModelState{};
  }

  // One frame with these keys held and this turn (in pixels of drag down and right); the lines
  // it draws.
  std::vector<std::string> Frame(const std::set<int>& held, int pitchPixels = 0, int yawPixels = 0) {
    FlyCamera& c = State.camera;
    const struct {
      int vk;
      Vec3 FlyCamera::*axis;
      double amount;
    } moves[] = {{38, &FlyCamera::forward, 0.05}, {40, &FlyCamera::forward, -0.05},
                 {65, &FlyCamera::down, -0.05},   {90, &FlyCamera::down, 0.05},
                 {37, &FlyCamera::right, -0.05},  {39, &FlyCamera::right, 0.05}};
    for (const auto& m : moves)
      if (held.count(m.vk)) MoveCamera(c.*m.axis, m.amount);
    TurnCamera(pitchPixels / 256.0, yawPixels / 256.0);
    pipe_model::TrySpawnPipe();
    pipe_model::AdvancePipes();
    return Drawing();
  }

 private:
  void Line(std::vector<std::string>& out, Vec3 a, Vec3 b) {
    const ScreenLine l = ToKitLine(ProjectSegment(State.camera, a, b, 399.5, 299.5, 399.5));
    if (l.drawn)
      out.push_back("DrawLine " + std::to_string(l.x1) + " " + std::to_string(l.y1) + " " + std::to_string(l.x2) +
                    " " + std::to_string(l.y2));
  }
  static Vec3 Low(Vec3 p) { return Vec3{p.x - 8, p.y - 8, p.z - 8}; }

  std::vector<std::string> Drawing() {
    std::vector<std::string> out;
    for (int n = 0; n < Model.pipeCount; ++n) {
      const pipe_model::Pipe& p = Model.PipeTable[n];
      out.push_back("SetDrawColor " + std::to_string(p.active ? p.colorIndex : gk::kGreen));
      Line(out, Low(p.head), Low(p.points[p.pointCount - 1]));
      for (int j = 1; j < p.pointCount; ++j) Line(out, Low(p.points[j - 1]), Low(p.points[j]));
    }
    out.push_back("SetDrawColor " + std::to_string(gk::kWhite));
    for (int e = 0; e < 12; ++e) {
      // Edges 1-4 on the face x = -8, 5-8 on x = 8, then 9-12 along x.
      static const Vec3 kEdges[12][2] = {
          {{-8, -8, -8}, {-8, -8, 8}}, {{-8, -8, 8}, {-8, 8, 8}}, {{-8, 8, 8}, {-8, 8, -8}},
          {{-8, 8, -8}, {-8, -8, -8}}, {{8, -8, -8}, {8, -8, 8}}, {{8, -8, 8}, {8, 8, 8}},
          {{8, 8, 8}, {8, 8, -8}},     {{8, 8, -8}, {8, -8, -8}}, {{-8, -8, -8}, {8, -8, -8}},
          {{-8, -8, 8}, {8, -8, 8}},   {{-8, 8, -8}, {8, 8, -8}}, {{-8, 8, 8}, {8, 8, 8}}};
      Line(out, kEdges[e][0], kEdges[e][1]);
    }
    return out;
  }
};

kitplay::PlayResult PlayScript(const std::string& script, bool traceInput = false) {
  kitplay::PlayResult r = kitplay::Play("pipes_wire", script, traceInput);
  EXPECT_EQ(r.exitCode, 0) << r.errors;
  return r;
}

TEST(PipesWirePlay, OpensSeedsAndDrawsEveryFrameOnAlternatePagesLikeTheSimulation) {
  const kitplay::PlayResult r = PlayScript("clock 4321\nframes 300\ndown 27\nframes 1\n");
  const std::vector<std::string> lines = kitplay::TraceLines(r.trace);
  ASSERT_GE(lines.size(), 5u);
  EXPECT_EQ(lines[0], "OpenGraphWindow 3 6 \"CONDUCTE 3D\"");
  EXPECT_EQ(lines[1], "SeedRandomFromClock -> 4321");
  EXPECT_EQ(lines[2], "SelectDrawPage 0");
  EXPECT_EQ(lines[3], "SelectShownPage 1");
  EXPECT_EQ(lines[4], "ClearScreen");
  EXPECT_EQ(lines.back(), "CloseGraphWindow");
  const std::vector<TracedFrame> frames = FramesOf(r.trace);
  ASSERT_EQ(frames.size(), 300u);
  Simulation sim(4321);
  size_t mostPipes = 0;
  for (size_t i = 0; i < frames.size(); ++i) {
    SCOPED_TRACE("frame " + std::to_string(i + 1));
    const std::vector<std::string>& calls = frames[i].calls;
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls[0], "SelectDrawPage " + std::to_string(i % 2));
    EXPECT_EQ(calls[1], "SelectShownPage " + std::to_string(1 - i % 2));
    EXPECT_EQ(calls[2], "ClearScreen");
    // Every segment reads the screen's size before it is drawn.
    for (size_t k = 3; k < calls.size(); ++k)
      if (StartsWith(calls[k], "DrawLine ")) {
        ASSERT_EQ(calls[k - 2], "ScreenMaxX -> 799");
        ASSERT_EQ(calls[k - 1], "ScreenMaxY -> 599");
      }
    const std::vector<std::string> want = sim.Frame({});
    ASSERT_EQ(frames[i].drawing, want);
    mostPipes = size_t(Model.pipeCount);
  }
  // New pipes keep appearing in the first frames.
  EXPECT_GT(mostPipes, 40u);
  EXPECT_LE(mostPipes, 48u);
}

TEST(PipesWirePlay, EachHeldKeyMovesTheCameraAlongItsAxisEveryFrameWhileHeld) {
  struct Case {
    const char* what;
    std::vector<int> keys;
  };
  const Case cases[] = {
      {"Up", {gk::kVkUp}},       {"Down", {gk::kVkDown}},
      {"A", {gk::kVkA}},         {"Z", {gk::kVkZ}},
      {"Left", {gk::kVkLeft}},   {"Right", {gk::kVkRight}},
      {"Up with Down", {gk::kVkUp, gk::kVkDown}},
      {"A with Z, Left and Up", {gk::kVkA, gk::kVkZ, gk::kVkLeft, gk::kVkUp}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string keys;
    for (int k : c.keys) keys += " " + std::to_string(k);
    // Held from the start for 20 frames, then let go for 5; Esc ends the 25th.
    const kitplay::PlayResult r =
        PlayScript("clock 99\ndown" + keys + "\nframes 20\nup" + keys + "\nframes 5\ndown 27\nframes 1\n");
    const std::vector<TracedFrame> frames = FramesOf(r.trace);
    ASSERT_EQ(frames.size(), 25u);
    Simulation sim(99);
    const std::set<int> held(c.keys.begin(), c.keys.end());
    for (size_t i = 0; i < frames.size(); ++i) {
      ASSERT_EQ(frames[i].drawing, sim.Frame(i < 20 ? held : std::set<int>{})) << "frame " << i + 1;
    }
    // The camera did move (or, for opposite keys, came back to the start up to rounding).
    const Vec3 p = State.camera.position;
    const double moved = std::abs(p.x) + std::abs(p.y) + std::abs(p.z - 20);
    if (c.keys.size() == 2) {
      EXPECT_LT(moved, 1e-12);
    } else {
      EXPECT_NEAR(moved, c.keys.size() == 1 ? 1.0 : 2.0, 1e-9);
    }
  }
}

TEST(PipesWirePlay, KeysAndMouseAreReadInTheirOrderAndEscOnlyAtTheEndOfAFrame) {
  const kitplay::PlayResult r = PlayScript("clock 1\nframes 2\ndown 27\nframes 1\n", true);
  const std::vector<std::string> readings = Readings(r.trace);
  const std::vector<std::string> frame = {"GetAsyncKeyState 38 -> 0", "GetAsyncKeyState 40 -> 0",
                                          "GetAsyncKeyState 65 -> 0", "GetAsyncKeyState 90 -> 0",
                                          "GetAsyncKeyState 37 -> 0", "GetAsyncKeyState 39 -> 0",
                                          "MouseX -> 0",              "MouseY -> 0",
                                          "MouseButtons -> 0"};
  std::vector<std::string> want;
  for (int f = 0; f < 2; ++f) {
    want.insert(want.end(), frame.begin(), frame.end());
    want.push_back(f == 0 ? "GetAsyncKeyState 27 -> 0" : "GetAsyncKeyState 27 -> -32768");
  }
  EXPECT_EQ(readings, want);
  // The readings come before the frame's page flip, the Esc poll after its drawing.
  const std::vector<std::string> lines = kitplay::TraceLines(r.trace);
  size_t i = 0;
  while (i < lines.size() && !StartsWith(lines[i], "SelectDrawPage")) ++i;
  ASSERT_LT(i, lines.size());
  EXPECT_EQ(lines[i - 1], "MouseButtons -> 0");
  EXPECT_EQ(lines[lines.size() - 2], "GetAsyncKeyState 27 -> -32768");
  EXPECT_EQ(lines.back(), "CloseGraphWindow");
}

TEST(PipesWirePlay, AnEscPressBetweenTwoTestsIsMissed) {
  // Esc goes down at frame 4's first key poll and up before its Esc poll; held again after the
  // 5th frame is shown, it ends that frame.
  const kitplay::PlayResult r =
      PlayScript("clock 1\nframes 3\npolls 1\ndown 27\npolls 5\nup 27\nframes 2\ndown 27\nframes 1\n", true);
  const std::vector<std::string> readings = Readings(r.trace);
  std::vector<std::string> escPolls;
  int downSeen = 0;
  for (const std::string& l : readings) {
    if (StartsWith(l, "GetAsyncKeyState 27 ")) escPolls.push_back(l);
    downSeen += l == "GetAsyncKeyState 38 -> 0";
  }
  EXPECT_EQ(escPolls.size(), 5u);
  for (size_t i = 0; i + 1 < escPolls.size(); ++i) EXPECT_EQ(escPolls[i], "GetAsyncKeyState 27 -> 0") << i;
  EXPECT_EQ(escPolls.back(), "GetAsyncKeyState 27 -> -32768");
  EXPECT_EQ(FramesOf(r.trace).size(), 5u);
  EXPECT_EQ(downSeen, 5);
}

TEST(PipesWirePlay, ARightButtonDragTurnsTheViewAndOtherButtonsOnlyMoveTheRememberedPosition) {
  struct Step {
    int16_t x, y, buttons;  // the mouse state for this frame's readings
    int pitch, yaw;         // the turn expected, in pixels (1/256 radian each)
  };
  struct Case {
    const char* what;
    std::vector<Step> steps;  // one a frame
  };
  const int16_t right = gk::kMouseRight;
  const Case cases[] = {
      {"right button held from the first frame: turns by the position from (0, 0)",
       {{30, 20, right, 20, 30}, {30, 20, right, 0, 0}}},
      {"a drag right, then down, then still",
       {{0, 0, 0, 0, 0}, {12, 0, right, 0, 12}, {12, 9, right, 9, 0}, {12, 9, right, 0, 0}, {5, 1, right, -8, -7}}},
      {"with Shift or Ctrl: no turn, but the position is remembered",
       {{40, 40, right | gk::kMouseShift, 0, 0}, {50, 40, right, 0, 10}, {60, 45, right | gk::kMouseCtrl, 0, 0},
        {61, 45, right, 0, 1}}},
      {"with the left button too: no turn",
       {{5, 5, 0, 0, 0}, {25, 15, right | gk::kMouseLeft, 0, 0}, {35, 15, right, 0, 10}}},
      {"other buttons alone: no turn", {{25, 15, gk::kMouseLeft, 0, 0}, {-10, 3, gk::kMouseMiddle, 0, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string script = "clock 7\n";
    for (const Step& s : c.steps)
      script += "mouse " + std::to_string(s.x) + " " + std::to_string(s.y) + " " + std::to_string(s.buttons) +
                "\nframes 1\n";
    script += "down 27\nframes 1\n";
    // Each state is set after the previous frame is shown, so it is in place for the readings of
    // its own frame; Esc ends the last.
    const kitplay::PlayResult r = PlayScript(script);
    const std::vector<TracedFrame> frames = FramesOf(r.trace);
    ASSERT_EQ(frames.size(), c.steps.size());
    Simulation sim(7);
    for (size_t i = 0; i < frames.size(); ++i) {
      const Step& s = c.steps[i];
      ASSERT_EQ(frames[i].drawing, sim.Frame({}, s.pitch, s.yaw)) << "frame " << i + 1;
    }
  }
}

TEST(PipesWirePlay, TheFirstFrameComesOnScreenWithTheSecond) {
  const kitplay::PlayResult r =
      PlayScript("clock 3\nframes 1\nsnap first.png\nframes 1\nsnap second.png\ndown 27\nframes 1\n");
  int w = 0, h = 0;
  const std::vector<uint8_t> first = kitplay::ReadPngRgb(r.outDir + "/first.png", w, h);
  ASSERT_EQ(w, 800);
  ASSERT_EQ(h, 600);
  const std::vector<uint8_t> second = kitplay::ReadPngRgb(r.outDir + "/second.png", w, h);
  ASSERT_EQ(second.size(), first.size());
  // Shown while frame 1 is drawn: page 1, never drawn, all black.
  for (uint8_t v : first) ASSERT_EQ(v, 0);
  // Shown while frame 2 is drawn: frame 1 on page 0, the box's near corners white.
  const gk::Rgb white = gk::kVgaPalette[gk::kWhite];
  for (const auto& [x, y] : {std::pair{133, 33}, {666, 33}, {133, 566}, {666, 566}}) {
    const uint8_t* p = &second[size_t(y * 800 + x) * 3];
    EXPECT_TRUE(p[0] == white.r && p[1] == white.g && p[2] == white.b) << x << " " << y;
  }
}

// The pipes of a run drawn by a separately written model that reads the random numbers of the
// run's trace, frame by frame, seen from the start camera.
std::vector<std::string> ReferenceDrawing(const reference_pipes::Lattice& lattice) {
  std::vector<std::string> out;
  auto line = [&](reference_pipes::Point a, reference_pipes::Point b) {
    const Vec3 p1{a[0] - 8, a[1] - 8, a[2] - 8}, p2{b[0] - 8, b[1] - 8, b[2] - 8};
    const ScreenLine l = ToKitLine(ProjectSegment(kStartCamera, p1, p2, 399.5, 299.5, 399.5));
    if (l.drawn)
      out.push_back("DrawLine " + std::to_string(l.x1) + " " + std::to_string(l.y1) + " " + std::to_string(l.x2) +
                    " " + std::to_string(l.y2));
  };
  for (const reference_pipes::Tube& t : lattice.Tubes()) {
    out.push_back("SetDrawColor " + std::to_string(t.growing ? t.colour : gk::kGreen));
    line(t.tip, t.corners.back());
    for (size_t j = 1; j < t.corners.size(); ++j) line(t.corners[j - 1], t.corners[j]);
  }
  return out;
}

TEST(PipesWirePlay, PipesAreThoseOfASeparateModelReadingTheTracedRandomNumbers) {
  kitplay::PlayOptions options;
  options.traceRandom = true;
  const int kFrames = 4000;
  const kitplay::PlayResult r =
      kitplay::Play("pipes_wire", "clock 31\nframes " + std::to_string(kFrames) + "\ndown 27\nframes 1\n", options);
  ASSERT_EQ(r.exitCode, 0) << r.errors;
  // Per frame: the numbers drawn in it (after its page flip), then what it drew.
  struct Frame {
    std::vector<std::pair<int32_t, int32_t>> draws;
    std::vector<std::string> drawing;
  };
  std::vector<Frame> frames;
  for (const std::string& l : kitplay::TraceLines(r.trace)) {
    if (StartsWith(l, "SelectDrawPage ")) frames.emplace_back();
    if (frames.empty()) continue;
    int n = 0, value = 0;
    if (std::sscanf(l.c_str(), "RandomInt %d -> %d", &n, &value) == 2) frames.back().draws.emplace_back(n, value);
    if (StartsWith(l, "SetDrawColor ") || StartsWith(l, "DrawLine ")) frames.back().drawing.push_back(l);
  }
  ASSERT_EQ(frames.size(), size_t(kFrames));
  size_t next = 0;
  const Frame* current = nullptr;
  bool mismatch = false;
  reference_pipes::Lattice lattice(48, false, [&](int32_t n) {
    if (next >= current->draws.size() || current->draws[next].first != n) {
      mismatch = true;
      return int32_t(0);
    }
    return current->draws[next++].second;
  });
  for (size_t i = 0; i < frames.size(); ++i) {
    current = &frames[i];
    next = 0;
    lattice.Frame();
    ASSERT_FALSE(mismatch) << "frame " << i + 1;
    ASSERT_EQ(next, current->draws.size()) << "frame " << i + 1;
    std::vector<std::string> want = ReferenceDrawing(lattice);
    want.push_back("SetDrawColor " + std::to_string(gk::kWhite));
    const std::vector<std::string>& got = frames[i].drawing;
    ASSERT_GE(got.size(), want.size());
    // The pipes' part of the frame; the box follows.
    ASSERT_EQ(std::vector<std::string>(got.begin(), got.begin() + ptrdiff_t(want.size())), want) << "frame " << i + 1;
  }
  size_t turns = 0;
  for (const reference_pipes::Tube& t : lattice.Tubes()) turns += t.corners.size() - 1;
  EXPECT_EQ(lattice.Tubes().size(), 48u);
  EXPECT_GT(turns, 5u);
}

}  // namespace
}  // namespace pipes_wire
