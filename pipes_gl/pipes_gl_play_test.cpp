// pipes_gl end to end: the program run by the player from scripts, checked through its trace of
// kit calls and its snapshots, against the picture oracle's projection and the pipe model run
// here on the same seed.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "graphkit/runtime.h"
#include "picture_oracle.h"
#include "pipe_model/pipe_growth.h"
#include "pipe_model/pipe_model_state.h"
#include "tools/kitplay/play_checks.h"

namespace pipes_gl {
namespace {

using oracle::PicturePoint;
using oracle::PixelAt;
using oracle::Projector;
using oracle::Rgb;
using pipe_model::Model;

// Runs of some thousands of OpenGL frames; the limit only stops a hung run.
constexpr double kRunLimitSeconds = 1800;

using kitplay::StartsWith;

kitplay::PlayResult PlayPipes(const std::string& script, bool traceInput = false) {
  kitplay::PlayResult r = kitplay::Play("pipes_gl", script, traceInput, kRunLimitSeconds);
  EXPECT_EQ(r.exitCode, 0) << r.errors;
  return r;
}

std::vector<uint8_t> Snapshot(const kitplay::PlayResult& r, const std::string& name) {
  int w = 0, h = 0;
  std::vector<uint8_t> rgb = kitplay::ReadPngRgb(r.outDir + "/" + name, w, h);
  EXPECT_EQ(w, oracle::kWidth) << name;
  EXPECT_EQ(h, oracle::kHeight) << name;
  return rgb;
}

// The trace cut into frames: each frame is the lines after the previous "SetRedrawMode 2" up to
// and including its own.
std::vector<std::vector<std::string>> FramesOf(const std::string& trace) {
  std::vector<std::vector<std::string>> frames;
  std::vector<std::string> current;
  for (const std::string& line : kitplay::TraceLines(trace)) {
    current.push_back(line);
    if (line == "SetRedrawMode 2") {
      frames.push_back(current);
      current.clear();
    }
  }
  return frames;
}

// The colour indices asked of ColorComponents in a frame, in order.
std::vector<int> ColoursAsked(const std::vector<std::string>& frame) {
  std::vector<int> colours;
  for (const std::string& line : frame) {
    int index = 0;
    if (std::sscanf(line.c_str(), "ColorComponents %d ->", &index) == 1) colours.push_back(index);
  }
  return colours;
}

// Whether a pixel shows the pipe: its colour while it grows, grey once it has stopped.
bool ShowsPipe(const Rgb& c, const pipe_model::Pipe& p) {
  const std::vector<Rgb> shown = oracle::PipeColoursShown();
  if (p.active == 1) return c == shown[std::size_t(p.colorIndex - 10)];
  return c == shown[5] || c == shown[6];
}

// The pipe model as pipes_gl sets it up, seeded with the clock and run frame by frame: the
// colours of the growing pipes in every frame.
std::vector<std::vector<int>> RunModel(uint32_t clock, int frames) {
  gk::SeedRandom(clock);
  Model = pipe_model::PipeModelState{};
  Model.MaxPipes = 28;
  Model.VoluntaryTurns = true;
  pipe_model::InitLattice();
  std::vector<std::vector<int>> colours;
  for (int f = 0; f < frames; ++f) {
    pipe_model::TrySpawnPipe();
    pipe_model::AdvancePipes();
    colours.emplace_back();
    for (int i = 0; i < Model.pipeCount; ++i)
      if (Model.PipeTable[std::size_t(i)].active == 1) colours.back().push_back(Model.PipeTable[std::size_t(i)].colorIndex);
  }
  return colours;
}

// The start, one frame's readings in their order, and the end: Esc is tested once per frame,
// after the frame is shown, and its being held ends the loop there.
TEST(PipesGLPlay, StartsInOpenGLReadsInOrderAndEndsWhenEscIsHeldAtAFramesEnd) {
  const kitplay::PlayResult r = PlayPipes("clock 4321\nframes 3\ndown 27\nframes 1000\n", true);
  const std::vector<std::string> lines = kitplay::TraceLines(r.trace);
  ASSERT_GE(lines.size(), 5u);
  EXPECT_EQ(lines[0], "OpenGraphWindow 3 6 \"CONDUCTE 3D\"");
  EXPECT_EQ(lines[1], "SeedRandomFromClock -> 4321");
  EXPECT_EQ(lines[2], "SelectGLTarget 1");
  EXPECT_EQ(lines[lines.size() - 3], "GetAsyncKeyState 27 -> -32768");
  EXPECT_EQ(lines[lines.size() - 2], "SelectGLTarget 0");
  EXPECT_EQ(lines[lines.size() - 1], "CloseGraphWindow");

  const std::vector<std::vector<std::string>> frames = FramesOf(r.trace);
  ASSERT_EQ(frames.size(), 3u);
  const std::vector<std::string> readings = {"GetAsyncKeyState 38 -> 0", "GetAsyncKeyState 40 -> 0",
                                             "GetAsyncKeyState 37 -> 0", "GetAsyncKeyState 39 -> 0",
                                             "MouseX -> 0", "MouseY -> 0", "MouseButtons -> 0"};
  for (std::size_t f = 0; f < frames.size(); ++f) {
    SCOPED_TRACE("frame " + std::to_string(f + 1));
    std::vector<std::string> frame = frames[f];
    const std::size_t start = f == 0 ? 3 : 1;  // after the start, or after the last frame's Esc test
    if (f > 0) {
      EXPECT_EQ(frame[0], "GetAsyncKeyState 27 -> 0");
    }
    ASSERT_GE(frame.size(), start + readings.size() + 1);
    EXPECT_EQ(std::vector<std::string>(frame.begin() + std::ptrdiff_t(start),
                                       frame.begin() + std::ptrdiff_t(start + readings.size())),
              readings);
    // Then only the growing pipes' colours, and the frame shown.
    for (std::size_t i = start + readings.size(); i + 1 < frame.size(); ++i)
      EXPECT_TRUE(StartsWith(frame[i], "ColorComponents ")) << frame[i];
  }
}

// Esc down while a frame reads the arrows and up again before the frame's end is missed; only
// the state at the end of a frame counts.
TEST(PipesGLPlay, EscHeldOnlyInsideAFrameIsMissed) {
  const kitplay::PlayResult r = PlayPipes(
      "clock 4321\n"
      "frames 2\n"
      "polls 1\n"   // the second frame's Esc test is done
      "down 27\n"   // held while the third frame reads Up, Down and Left
      "polls 3\n"
      "up 27\n"     // and let go before its end
      "frames 2\n"
      "down 27\n"   // held at the end of the fourth frame
      "frames 1000\n",
      true);
  const std::vector<std::vector<std::string>> frames = FramesOf(r.trace);
  ASSERT_EQ(frames.size(), 4u);
  std::vector<std::string> escTests;
  for (const std::string& line : kitplay::TraceLines(r.trace))
    if (StartsWith(line, "GetAsyncKeyState 27 ")) escTests.push_back(line);
  EXPECT_EQ(escTests, (std::vector<std::string>{"GetAsyncKeyState 27 -> 0", "GetAsyncKeyState 27 -> 0",
                                                "GetAsyncKeyState 27 -> 0", "GetAsyncKeyState 27 -> -32768"}));
}

// Right held 300 frames, then Left and Up together 200 frames, then Down 300 frames: each
// snapshot shows the box from the camera moved by a step per frame.
TEST(PipesGLPlay, HeldArrowsMoveTheCameraEveryFrame) {
  const kitplay::PlayResult r = PlayPipes(
      "clock 2024\n"
      "down 39\n"
      "frames 300\n"
      "snap right.png\n"
      "up 39\n"
      "down 37 38\n"
      "frames 200\n"
      "snap left_up.png\n"
      "up 37 38\n"
      "down 40\n"
      "frames 300\n"
      "snap down.png\n"
      "down 27\n"
      "frames 1000\n");
  EXPECT_EQ(FramesOf(r.trace).size(), 800u);
  double azimuth = 0, distance = 20;
  struct Shot {
    std::string name;
    double azimuth, distance;
  };
  std::vector<Shot> shots;
  for (int f = 0; f < 300; ++f) azimuth += 0.1;
  shots.push_back({"right.png", azimuth, distance});
  for (int f = 0; f < 200; ++f) {
    distance -= 0.01;
    azimuth -= 0.1;
  }
  shots.push_back({"left_up.png", azimuth, distance});
  for (int f = 0; f < 300; ++f) distance += 0.01;
  shots.push_back({"down.png", azimuth, distance});
  ASSERT_NEAR(shots[0].azimuth, 30, 1e-9);
  ASSERT_NEAR(shots[1].azimuth, 10, 1e-9);
  ASSERT_NEAR(shots[1].distance, 18, 1e-9);
  ASSERT_NEAR(shots[2].distance, 21, 1e-9);

  const std::vector<Rgb> pipes = oracle::PipeColoursShown();
  for (const Shot& s : shots) {
    SCOPED_TRACE(s.name);
    const std::vector<uint8_t> picture = Snapshot(r, s.name);
    ASSERT_FALSE(picture.empty());
    const oracle::BoxAgreement box = oracle::CheckBox(picture, Projector(s.azimuth, 30, s.distance), pipes);
    EXPECT_LE(box.missed, box.samples / 50) << oracle::Report(box);
    EXPECT_EQ(box.strayWhite + box.strayOther, 0) << oracle::Report(box);
    // The same picture is far from the camera at its start.
    const oracle::BoxAgreement start = oracle::CheckBox(picture, Projector(0, 30, 20), pipes);
    EXPECT_GT(start.strayWhite, 500) << oracle::Report(start);
  }
}

// A move of the mouse with the right button alone turns the camera by a degree per pixel, right
// and down; with Shift, Ctrl or another button it does not, but the position is remembered all
// the same. The remembered position starts at (0, 0), so the first frame jumps.
TEST(PipesGLPlay, RightButtonDragTurnsTheCameraAndNothingElseDoes) {
  struct Step {
    int x, y, buttons;
    const char* what;
  };
  const Step steps[] = {
      {100, 50, 2, "first frame, right button: from (0, 0)"},
      {130, 20, 2, "right 30, up 30"},
      {300, 200, 2 + 8, "with Shift"},
      {300, 200, 2, "right button at the place Shift left: no jump"},
      {250, 260, 2 + 1, "with the left button"},
      {240, 250, 2 + 16, "with Ctrl"},
      {250, 265, 4, "middle button"},
      {262, 270, 2, "right 12, down 5"},
      {300, 300, 0, "no button"},
  };
  std::string script = "clock 55\n";
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    const Step& s = steps[i];
    script += "mouse " + std::to_string(s.x) + " " + std::to_string(s.y) + " " + std::to_string(s.buttons) +
              "\nframes 1\nsnap step" + std::to_string(i) + ".png\n";
  }
  script += "down 27\nframes 1000\n";
  const kitplay::PlayResult r = PlayPipes(script);
  EXPECT_EQ(FramesOf(r.trace).size(), std::size(steps));

  const std::vector<Rgb> pipes = oracle::PipeColoursShown();
  double azimuth = 0, elevation = 30;
  int lastX = 0, lastY = 0;
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    const Step& s = steps[i];
    SCOPED_TRACE(s.what);
    if (s.buttons == 2) {
      azimuth += s.x - lastX;
      elevation += s.y - lastY;
    }
    lastX = s.x;
    lastY = s.y;
    const std::vector<uint8_t> picture = Snapshot(r, "step" + std::to_string(i) + ".png");
    ASSERT_FALSE(picture.empty());
    const oracle::BoxAgreement box = oracle::CheckBox(picture, Projector(azimuth, elevation, 20), pipes);
    EXPECT_EQ(box.missed, 0) << oracle::Report(box);
    EXPECT_EQ(box.strayWhite + box.strayOther, 0) << oracle::Report(box);
  }
  EXPECT_EQ(azimuth, 142);
  EXPECT_EQ(elevation, 55);
}

// A drag of exactly 60 pixels down from the start puts the eye straight above the centre (90
// degrees), and 240 straight below it (270): those frames show the box as the neighbouring
// elevations do, turned the same way, not a black frame.
TEST(PipesGLPlay, AtThePolesTheBoxShowsAsBesideThem) {
  const int downs[] = {59, 60, 61, 240, 60};
  std::string script = "clock 55\n";
  for (std::size_t i = 0; i < std::size(downs); ++i)
    script += "mouse 0 " + std::to_string(downs[i]) + " 2\nframes 1\nsnap pole" + std::to_string(i) + ".png\n";
  script += "down 27\nframes 1000\n";
  const kitplay::PlayResult r = PlayPipes(script);
  const std::vector<Rgb> pipes = oracle::PipeColoursShown();
  for (std::size_t i = 0; i < std::size(downs); ++i) {
    const double elevation = 30 + downs[i];
    SCOPED_TRACE("elevation " + std::to_string(elevation));
    const std::vector<uint8_t> picture = Snapshot(r, "pole" + std::to_string(i) + ".png");
    ASSERT_FALSE(picture.empty());
    const oracle::BoxAgreement box = oracle::CheckBox(picture, Projector(0, elevation, 20), pipes);
    EXPECT_GT(box.samples, 500);
    EXPECT_EQ(box.missed, 0) << oracle::Report(box);
    EXPECT_EQ(box.strayWhite + box.strayOther, 0) << oracle::Report(box);
  }
}

// The first frame shows the box from the start camera; every frame asks for the colours of the
// growing pipes of the model run on the same seed (28 pipes, voluntary turns), new ones
// appearing until 28 exist; after 2100 frames (two unit steps, with their turns) the picture
// shows those pipes where the model has them.
TEST(PipesGLPlay, NewPipesUntil28ExistThenTheModelsPipesAsTheyGrow) {
  constexpr uint32_t kClock = 777;
  constexpr int kFrames = 2100;
  const kitplay::PlayResult r = PlayPipes("clock 777\nframes 1\nsnap first.png\nframes 2099\nsnap grown.png\n"
                                          "down 27\nframes 1000\n");
  const std::vector<std::vector<std::string>> frames = FramesOf(r.trace);
  ASSERT_EQ(frames.size(), std::size_t(kFrames));
  const std::vector<std::vector<int>> model = RunModel(kClock, kFrames);
  std::size_t firstWith28 = 0, mismatches = 0;
  for (std::size_t f = 0; f < frames.size(); ++f) {
    const std::vector<int> asked = ColoursAsked(frames[f]);
    if (asked != model[f] && ++mismatches <= 3) ADD_FAILURE() << "frame " << f + 1 << ": colours differ from the model's";
    if (f > 0 && firstWith28 == 0) {
      EXPECT_GE(asked.size(), ColoursAsked(frames[f - 1]).size()) << "frame " << f + 1;
    }
    if (firstWith28 == 0 && asked.size() == 28) firstWith28 = f + 1;
  }
  EXPECT_EQ(mismatches, 0u);
  EXPECT_EQ(ColoursAsked(frames[0]).size(), model[0].size());
  EXPECT_LE(ColoursAsked(frames[0]).size(), 1u);
  ASSERT_GT(firstWith28, 0u) << "28 pipes never existed";
  EXPECT_EQ(Model.pipeCount, 28);

  const std::vector<Rgb> pipeColours = oracle::PipeColoursShown();
  const Projector view(0, 30, 20);
  const oracle::BoxAgreement box = oracle::CheckBox(Snapshot(r, "first.png"), view, pipeColours);
  EXPECT_EQ(box.missed, 0) << oracle::Report(box);
  EXPECT_EQ(box.strayWhite + box.strayOther, 0) << oracle::Report(box);

  // The model's pipes after the last frame, sampled every two pixels or so along every segment.
  const std::vector<uint8_t> grown = Snapshot(r, "grown.png");
  ASSERT_FALSE(grown.empty());
  int samples = 0, found = 0, turns = 0;
  for (int i = 0; i < Model.pipeCount; ++i) {
    const pipe_model::Pipe& p = Model.PipeTable[std::size_t(i)];
    turns += p.pointCount - 1;
    std::vector<pipe_model::Vec3> path(p.points.begin(), p.points.begin() + p.pointCount);
    path.push_back(p.head);
    for (std::size_t k = 1; k < path.size(); ++k) {
      const pipe_model::Vec3 a = path[k - 1], b = path[k];
      const PicturePoint pa = view.Project(a.x - 8, a.y - 8, a.z - 8), pb = view.Project(b.x - 8, b.y - 8, b.z - 8);
      const int steps = int(std::hypot(pb.x - pa.x, pb.y - pa.y) / 2);
      for (int s = 1; s < steps; ++s) {
        const double t = double(s) / steps;
        const PicturePoint q = view.Project(a.x + t * (b.x - a.x) - 8, a.y + t * (b.y - a.y) - 8, a.z + t * (b.z - a.z) - 8);
        bool hit = false;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) hit = hit || ShowsPipe(PixelAt(grown, int(q.x) + dx, int(q.y) + dy), p);
        ++samples;
        found += hit;
      }
    }
  }
  EXPECT_GT(turns, 0) << "no pipe turned: the comparison does not see the turns";
  EXPECT_GT(samples, 200);
  EXPECT_GE(found * 100, samples * 95) << found << " of " << samples;
}

// Up held long enough takes the distance to 0 and below (the planes with it); the program goes
// on drawing whatever OpenGL makes of that, and Esc still ends it.
TEST(PipesGLPlay, UpHeldPastDistanceZeroNeitherCrashesNorHangs) {
  double distance = 20;
  std::vector<double> at;
  for (int f = 1; f <= 2200; ++f) {
    distance -= 0.01;
    if (f == 1999 || f == 2001 || f == 2200) at.push_back(distance);
  }
  ASSERT_GT(at[0], 0);
  ASSERT_LT(at[1], 0);
  ASSERT_NEAR(at[2], -2, 1e-9);
  const kitplay::PlayResult r = PlayPipes(
      "clock 31\ndown 38\nframes 1999\nsnap d1999.png\nframes 2\nsnap d2001.png\nframes 199\nsnap d2200.png\n"
      "up 38\ndown 27\nframes 1000\n");
  EXPECT_EQ(FramesOf(r.trace).size(), 2200u);
  const std::vector<std::string> lines = kitplay::TraceLines(r.trace);
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[lines.size() - 2], "SelectGLTarget 0");
  EXPECT_EQ(lines.back(), "CloseGraphWindow");
  for (const char* name : {"d1999.png", "d2001.png", "d2200.png"}) EXPECT_FALSE(Snapshot(r, name).empty()) << name;
}

}  // namespace
}  // namespace pipes_gl
