// One OpenGL frame of pipes_gl drawn on the headless backend's window context from a state set
// up by hand, checked against the picture oracle's projection.
#include "scene_view.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <vector>

#include "graphkit/graphkit.h"
#include "graphkit/headless.h"
#include "picture_oracle.h"
#include "pipe_model/pipe_model_state.h"
#include "pipes_gl_state.h"

namespace pipes_gl {
namespace {

using oracle::PicturePoint;
using oracle::PixelAt;
using oracle::Projector;
using oracle::Rgb;
using pipe_model::Model;
using pipe_model::Pipe;

// The standard palette's entries 10 to 14.
struct PaletteEntry {
  int16_t index;
  Rgb rgb;
};
constexpr PaletteEntry kPipeColours[] = {
    {10, {0x54, 0xfc, 0x54}}, {11, {0x54, 0xfc, 0xfc}}, {12, {0xfc, 0x54, 0x54}},
    {13, {0xfc, 0x54, 0xfc}}, {14, {0xfc, 0xfc, 0x54}},
};

// A pipe record: points in the order stored, then the head.
Pipe MakePipe(int16_t colorIndex, uint8_t active, std::initializer_list<Vec3> points, Vec3 head) {
  Pipe p{};
  p.active = active;
  p.colorIndex = colorIndex;
  for (const Vec3& v : points) p.points[std::size_t(p.pointCount++)] = v;
  p.head = head;
  p.direction = Vec3{1, 0, 0};
  return p;
}

// Where a model position lands: 8 lower on every axis in the scene.
PicturePoint ProjectModel(const Projector& view, const Vec3& p) { return view.Project(p.x - 8, p.y - 8, p.z - 8); }

bool IsGrey(const Rgb& c) { return c.r == c.g && c.g == c.b && oracle::RendersAs(0.5, c.r); }

class SceneView : public ::testing::Test {
 protected:
  void SetUp() override {
    gk::SetBackend(&backend_);
    int16_t driver = 3, mode = 6;
    gk::OpenGraphWindow(driver, mode, "scene");
    gk::SelectGLTarget(true);
    State = PipesGLState{};
    Model = pipe_model::PipeModelState{};
  }
  void TearDown() override {
    gk::CloseGraphWindow();
    gk::SetBackend(nullptr);
  }

  std::vector<uint8_t> Frame() {
    SetupViewGL();
    DrawPipesGL();
    DrawBoxGL();
    PresentFrameGL();
    return backend_.ShownRgb();
  }

  gk::HeadlessBackend backend_;
};

// The empty box from several cameras: white along every edge, black everywhere else.
TEST_F(SceneView, BoxAloneAgreesWithTheProjectionOfItsCorners) {
  const OrbitCamera cameras[] = {
      {0, 30, 20},    // the start
      {30, -20, 20},  // turned and from below
      {-75, 10, 25},
      {200, 45, 17},  // from behind, close
      {0, 120, 20},   // over the pole: upside down
      {60, -150, 30},
      {0, 90, 20},    // at the poles: looking straight down or up
      {30, 270, 20},
      {-120, -90, 20},
      {45, 450, 15},
  };
  for (const OrbitCamera& c : cameras) {
    SCOPED_TRACE("azimuth " + std::to_string(c.azimuth) + " elevation " + std::to_string(c.elevation) +
                 " distance " + std::to_string(c.distance));
    State.camera = c;
    const std::vector<uint8_t> picture = Frame();
    const oracle::BoxAgreement agreement = oracle::CheckBox(picture, Projector(c.azimuth, c.elevation, c.distance));
    EXPECT_GT(agreement.samples, 500);
    EXPECT_EQ(agreement.missed, 0) << agreement.firstProblem;
    EXPECT_EQ(agreement.strayWhite, 0) << agreement.firstProblem;
    EXPECT_EQ(agreement.strayOther, 0) << agreement.firstProblem;
  }
}

// Five growing pipes, one in each palette colour, a stopped one and an uncounted record, as
// parallel straight pipes (one point and the head) at different heights.
TEST_F(SceneView, GrowingPipesInPaletteColourOver256StoppedGreyUncountedNotDrawn) {
  int16_t y = 3;
  for (const PaletteEntry& e : kPipeColours) {
    Model.PipeTable[std::size_t(Model.pipeCount++)] = MakePipe(e.index, 1, {{4, double(y), 8}}, {11, double(y), 8});
    y = int16_t(y + 2);
  }
  Model.PipeTable[std::size_t(Model.pipeCount++)] = MakePipe(12, 0, {{4, 13, 8}}, {11, 13, 8});
  Model.PipeTable[std::size_t(Model.pipeCount)] = MakePipe(14, 1, {{4, 8, 12}}, {11, 8, 12});  // not counted

  const std::vector<uint8_t> picture = Frame();
  const Projector view(0, 30, 20);
  auto colourAlong = [&](const Vec3& from, const Vec3& to, auto wanted) {
    int hits = 0, samples = 0;
    for (int s = 1; s < 20; ++s) {
      const double t = s / 20.0;
      const PicturePoint q = ProjectModel(view, {from.x + t * (to.x - from.x), from.y + t * (to.y - from.y),
                                                 from.z + t * (to.z - from.z)});
      ++samples;
      bool hit = false;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) hit = hit || wanted(PixelAt(picture, int(q.x) + dx, int(q.y) + dy));
      hits += hit;
    }
    return hits == samples;
  };

  std::vector<Rgb> pipeColours;
  y = 3;
  for (const PaletteEntry& e : kPipeColours) {
    SCOPED_TRACE("colour index " + std::to_string(e.index));
    const Rgb shown{int(std::lround(e.rgb.r / 256.0 * 255)), int(std::lround(e.rgb.g / 256.0 * 255)),
                    int(std::lround(e.rgb.b / 256.0 * 255))};
    ASSERT_TRUE(oracle::RendersAs(e.rgb.r / 256.0, shown.r) && oracle::RendersAs(e.rgb.g / 256.0, shown.g) &&
                oracle::RendersAs(e.rgb.b / 256.0, shown.b));
    // 252 / 256 lands on 251 and 84 / 256 on 84: not the palette colour itself.
    ASSERT_NE(shown, e.rgb);
    pipeColours.push_back(shown);
    EXPECT_TRUE(colourAlong({4, double(y), 8}, {11, double(y), 8}, [&](const Rgb& c) { return c == shown; }))
        << "wanted " << oracle::ToText(shown);
    y = int16_t(y + 2);
  }
  EXPECT_TRUE(colourAlong({4, 13, 8}, {11, 13, 8}, IsGrey)) << "the stopped pipe is not grey";
  EXPECT_TRUE(colourAlong({4, 8, 12}, {11, 8, 12}, [](const Rgb& c) { return c == oracle::kBlackRgb; }))
      << "the record past pipeCount was drawn";

  // Nothing else: the box, the five colours and grey.
  int greys = 0;
  for (int py = 0; py < oracle::kHeight; ++py)
    for (int px = 0; px < oracle::kWidth; ++px) greys += IsGrey(PixelAt(picture, px, py));
  ASSERT_GT(greys, 0);
  std::vector<Rgb> allowed = pipeColours;
  for (int v = 127; v <= 128; ++v)
    if (oracle::RendersAs(0.5, v)) allowed.push_back({v, v, v});
  const oracle::BoxAgreement box = oracle::CheckBox(picture, view, allowed);
  EXPECT_EQ(box.missed, 0) << box.firstProblem;
  EXPECT_EQ(box.strayWhite + box.strayOther, 0) << box.firstProblem;
}

// A pipe that turned twice: the head joins the last stored point, consecutive stored points are
// joined, and nothing joins the head to the start.
TEST_F(SceneView, PipeIsDrawnFromTheHeadBackThroughItsStoredPoints) {
  const Vec3 start{3, 3, 8}, first{12, 3, 8}, second{12, 12, 8}, head{5, 12, 8};
  Model.PipeTable[0] = MakePipe(11, 1, {start, first, second}, head);
  Model.pipeCount = 1;
  const std::vector<uint8_t> picture = Frame();
  const Projector view(0, 30, 20);
  const Rgb cyan{84, 251, 251};
  struct Leg {
    const char* what;
    Vec3 from, to;
    bool drawn;
  };
  const Leg legs[] = {{"start to first turn", start, first, true},
                      {"first to second turn", first, second, true},
                      {"second turn to head", second, head, true},
                      {"head to start", head, start, false}};
  for (const Leg& leg : legs) {
    int coloured = 0;
    for (int s = 2; s < 19; ++s) {
      const double t = s / 20.0;
      const PicturePoint q = ProjectModel(view, {leg.from.x + t * (leg.to.x - leg.from.x),
                                                 leg.from.y + t * (leg.to.y - leg.from.y),
                                                 leg.from.z + t * (leg.to.z - leg.from.z)});
      bool hit = false;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) hit = hit || PixelAt(picture, int(q.x) + dx, int(q.y) + dy) == cyan;
      coloured += hit;
    }
    EXPECT_EQ(coloured, leg.drawn ? 17 : 0) << leg.what;
  }
}

// Looking straight at the back face, a pipe inside the box passes in front of the bottom and top
// back edges: with the depth test the pipe's pixel stays where it crosses them, although the box
// is drawn after it. The next frame clears the depth too, so without the pipe the edge is whole.
TEST_F(SceneView, DepthTestedEveryFrameAndClearedBetweenFrames) {
  State.camera = OrbitCamera{0, 0, 20};
  const Projector view(0, 0, 20);
  const double x = 8.325;  // scene x 0.325: the pipe runs down the middle of column 406
  Model.PipeTable[0] = MakePipe(13, 1, {{x, 1, 8}}, {x, 14, 8});
  Model.pipeCount = 1;
  const PicturePoint top = ProjectModel(view, {x, 14, 8}), bottom = ProjectModel(view, {x, 1, 8});
  ASSERT_NEAR(top.x, 406.5, 1e-9);
  const int column = int(top.x);
  const Rgb magenta{251, 84, 251};
  for (double edgeY : {-8.0, 8.0}) {
    const PicturePoint edge = view.Project(0.325, edgeY, -8);
    ASSERT_GT(edge.y, top.y);  // the pipe spans the edge's row, and the row is well inside a pixel
    ASSERT_LT(edge.y, bottom.y);
    const double within = edge.y - std::floor(edge.y);
    ASSERT_TRUE(within > 0.2 && within < 0.8) << within;
    const int row = int(edge.y);
    SCOPED_TRACE("edge at y " + std::to_string(edgeY) + ", pixel " + std::to_string(column) + ", " + std::to_string(row));

    Model.pipeCount = 1;
    std::vector<uint8_t> picture = Frame();
    EXPECT_EQ(PixelAt(picture, column, row), magenta) << oracle::ToText(PixelAt(picture, column, row));
    EXPECT_EQ(PixelAt(picture, column - 10, row), oracle::kWhiteRgb);

    Model.pipeCount = 0;
    picture = Frame();
    EXPECT_EQ(PixelAt(picture, column, row), oracle::kWhiteRgb) << oracle::ToText(PixelAt(picture, column, row));
  }
}

// Up held long enough brings the distance to 0 and below: nothing guards it, and the frame is
// whatever OpenGL makes of the planes and the eye, but drawing it must not fail, and back at a
// sound distance the picture is whole again.
TEST_F(SceneView, DistanceAtOrBelowZeroDrawsWithoutFailing) {
  Model.PipeTable[0] = MakePipe(10, 1, {{3, 3, 3}}, {12, 3, 3});
  Model.pipeCount = 1;
  for (double distance : {1e-13, 0.0, -1e-13, -0.01, -1.0, -20.0}) {
    SCOPED_TRACE("distance " + std::to_string(distance));
    State.camera = OrbitCamera{0, 30, distance};
    const std::vector<uint8_t> picture = Frame();
    EXPECT_EQ(picture.size(), std::size_t(oracle::kWidth) * oracle::kHeight * 3);
  }
  Model.pipeCount = 0;
  State.camera = kCameraStart;
  const oracle::BoxAgreement box = oracle::CheckBox(Frame(), Projector(0, 30, 20));
  EXPECT_EQ(box.missed + box.strayWhite + box.strayOther, 0) << box.firstProblem;
}

// At a pole the frame is the one between its neighbours: the box and a pipe seen from a
// ten-thousandth of a degree either side of it (where the up vector (0, cos e, 0) still works)
// differ from it in a handful of pixels at most, and the pipe is there.
TEST_F(SceneView, AtAPoleTheFrameIsTheOneBetweenItsNeighbours) {
  Model.PipeTable[0] = MakePipe(12, 1, {{3, 3, 3}}, {12, 3, 3});
  Model.pipeCount = 1;
  auto differing = [](const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    int n = 0;
    for (std::size_t i = 0; i < a.size(); i += 3) n += a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2];
    return n;
  };
  auto lit = [](const std::vector<uint8_t>& a) {
    int n = 0;
    for (std::size_t i = 0; i < a.size(); i += 3) n += a[i] != 0 || a[i + 1] != 0 || a[i + 2] != 0;
    return n;
  };
  for (const OrbitCamera& pole : {OrbitCamera{0, 90, 20}, OrbitCamera{70, 270, 20}, OrbitCamera{-30, -90, 12}}) {
    SCOPED_TRACE("azimuth " + std::to_string(pole.azimuth) + " elevation " + std::to_string(pole.elevation));
    State.camera = pole;
    const std::vector<uint8_t> at = Frame();
    State.camera.elevation = pole.elevation - 1e-4;
    const std::vector<uint8_t> before = Frame();
    State.camera.elevation = pole.elevation + 1e-4;
    const std::vector<uint8_t> after = Frame();
    EXPECT_GT(lit(at), 1000);
    EXPECT_LE(differing(at, before), 20);
    EXPECT_LE(differing(at, after), 20);
  }
}

}  // namespace
}  // namespace pipes_gl
