// The drawing of a frame through the kit: page flipping, the pipes in table order and colour, the
// box edges, checked on the kit calls made and on the page's bytes.
#include "wire_view.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "graphkit/backend.h"
#include "graphkit/graphkit.h"
#include "kit_calls.h"
#include "pipe_model/pipe_growth.h"
#include "pipe_model/pipe_model_state.h"
#include "pipes_wire_state.h"

namespace pipes_wire {
namespace {

using gk::page_test::KitCalls;
using pipe_model::Model;

// The kit pixel of a scene point seen by the start camera: x to the left, y down, depth 20 - z.
std::string StartPixel(double x, double y, double z) {
  const double depth = 20 - z;
  const long column = std::lrint(399.5 + 399.5 * -x / depth);
  const long row = std::lrint(299.5 + 399.5 * y / depth);
  return std::to_string(column) + " " + std::to_string(row);
}

std::string StartLine(const Vec3& a, const Vec3& b) {
  return "DrawLine " + StartPixel(a.x, a.y, a.z) + " " + StartPixel(b.x, b.y, b.z);
}

std::vector<std::string> WithoutScreenSize(const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  for (const std::string& l : lines)
    if (l.rfind("ScreenMax", 0) != 0) out.push_back(l);
  return out;
}

uint8_t PixelAt(int page, int x, int y) { return gk::PageData(page)[y * 800 + x]; }

class WireView : public ::testing::Test {
 protected:
  void SetUp() override {
    State = PipesWireState{};
    Model = pipe_model::PipeModelState{};
    Model.MaxPipes = 48;
    pipe_model::InitLattice();
    gk::SelectDrawPage(0);
    gk::SetBackColor(gk::kBlack);
    gk::ClearScreen();
  }
  void TearDown() override {
    State = PipesWireState{};
    Model = pipe_model::PipeModelState{};
  }

  static void AddPipe(int colour, bool active, std::vector<Vec3> points, Vec3 head) {
    pipe_model::Pipe& p = Model.PipeTable[Model.pipeCount];
    p.active = active ? 1 : 0;
    p.colorIndex = int16_t(colour);
    p.pointCount = int16_t(points.size());
    for (size_t i = 0; i < points.size(); ++i) p.points[i] = points[i];
    p.head = head;
    p.direction = Vec3{1, 0, 0};
    Model.pipeCount = int16_t(Model.pipeCount + 1);
  }
};

TEST_F(WireView, PagesAlternateStartingWithPage0DrawnWhilePage1IsShown) {
  KitCalls calls;
  FlipPages();
  EXPECT_EQ(State.drawPage, 1);
  FlipPages();
  EXPECT_EQ(State.drawPage, 0);
  FlipPages();
  const std::vector<std::string> want = {"SelectDrawPage 0", "SelectShownPage 1", "ClearScreen",
                                         "SelectDrawPage 1", "SelectShownPage 0", "ClearScreen",
                                         "SelectDrawPage 0", "SelectShownPage 1", "ClearScreen"};
  EXPECT_EQ(calls.Lines(), want);
}

TEST_F(WireView, FlipClearsOnlyThePageAboutToBeDrawn) {
  gk::SelectDrawPage(1);
  gk::SetDrawColor(gk::kWhite);
  gk::DrawLine(10, 10, 20, 10);
  gk::SelectDrawPage(0);
  gk::DrawLine(10, 10, 20, 10);
  FlipPages();  // draws on 0, shows 1
  EXPECT_EQ(PixelAt(0, 15, 10), gk::kBlack);
  EXPECT_EQ(PixelAt(1, 15, 10), gk::kWhite);
}

TEST_F(WireView, PipesInTableOrderHeadSegmentFirstStoppedOnesGreen) {
  // Model positions; drawn 8 lower on every axis.
  AddPipe(11, true, {{8, 8, 8}}, {12.5, 8, 8});
  AddPipe(13, false, {{3, 4, 5}, {3, 9, 5}, {6, 9, 5}}, {6, 9, 2.001});
  AddPipe(14, true, {{10, 10, 10}, {10, 10, 12}}, {10, 12.3, 12});
  auto lowered = [](Vec3 p) { return Vec3{p.x - 8, p.y - 8, p.z - 8}; };
  const std::vector<std::string> want = {
      "SetDrawColor 11",
      StartLine(lowered({12.5, 8, 8}), lowered({8, 8, 8})),
      "SetDrawColor " + std::to_string(gk::kGreen),
      StartLine(lowered({6, 9, 2.001}), lowered({6, 9, 5})),
      StartLine(lowered({3, 4, 5}), lowered({3, 9, 5})),
      StartLine(lowered({3, 9, 5}), lowered({6, 9, 5})),
      "SetDrawColor 14",
      StartLine(lowered({10, 12.3, 12}), lowered({10, 10, 12})),
      StartLine(lowered({10, 10, 10}), lowered({10, 10, 12})),
  };
  KitCalls calls;
  DrawPipesWire();
  const std::vector<std::string> lines = calls.Lines();
  EXPECT_EQ(WithoutScreenSize(lines), want);
  // The screen's size is read for every segment.
  int sizes = 0;
  for (const std::string& l : lines) sizes += l.rfind("ScreenMax", 0) == 0;
  EXPECT_EQ(sizes, 2 * 6);
  // On the page: the first pipe from the centre (400, 300) to the left in 11, the second pipe's
  // first segment in green.
  EXPECT_EQ(PixelAt(0, 400, 300), 11);
  EXPECT_EQ(PixelAt(0, 350, 300), 11);
  int x = 0, y = 0;
  ASSERT_EQ(std::sscanf(want[3].c_str(), "DrawLine %d %d", &x, &y), 2);
  EXPECT_EQ(PixelAt(0, x, y), gk::kGreen);
}

TEST_F(WireView, TheBoxIsTwelveWhiteEdgesInTheirOrder) {
  const Vec3 edges[12][2] = {
      {{-8, -8, -8}, {-8, -8, 8}}, {{-8, -8, 8}, {-8, 8, 8}}, {{-8, 8, 8}, {-8, 8, -8}},
      {{-8, 8, -8}, {-8, -8, -8}}, {{8, -8, -8}, {8, -8, 8}}, {{8, -8, 8}, {8, 8, 8}},
      {{8, 8, 8}, {8, 8, -8}},     {{8, 8, -8}, {8, -8, -8}}, {{-8, -8, -8}, {8, -8, -8}},
      {{-8, -8, 8}, {8, -8, 8}},   {{-8, 8, -8}, {8, 8, -8}}, {{-8, 8, 8}, {8, 8, 8}},
  };
  std::vector<std::string> want = {"SetDrawColor " + std::to_string(gk::kWhite)};
  for (const auto& e : edges) want.push_back(StartLine(e[0], e[1]));
  KitCalls calls;
  DrawBoxWire();
  EXPECT_EQ(WithoutScreenSize(calls.Lines()), want);
  EXPECT_EQ(want[1], "DrawLine 514 185 666 33");
  // Corners of the near face (depth 12) and of the far face (depth 28) on the page.
  for (const auto& [x, y] : {std::pair{133, 33}, {666, 33}, {133, 566}, {666, 566}, {285, 185}, {514, 414}})
    EXPECT_EQ(PixelAt(0, x, y), gk::kWhite) << x << " " << y;
  EXPECT_EQ(PixelAt(0, 400, 300), gk::kBlack);
}

TEST_F(WireView, ASegmentBehindTheCameraDrawsNothingButItsColourIsSet) {
  AddPipe(12, true, {{8, 8, 30}}, {9, 8, 30});  // drawn at z = 22, behind the camera at 20
  KitCalls calls;
  DrawPipesWire();
  EXPECT_EQ(WithoutScreenSize(calls.Lines()), std::vector<std::string>{"SetDrawColor 12"});
}

}  // namespace
}  // namespace pipes_wire
