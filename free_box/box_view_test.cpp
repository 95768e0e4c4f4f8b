#include "box_view.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "free_box_state.h"
#include "graphkit/backend.h"
#include "graphkit/graphkit.h"
#include "kit_calls.h"

namespace free_box {
namespace {

// The drawing calls made while it lives: the kit calls less the ScreenMaxX and ScreenMaxY
// readings.
class DrawingTrace {
 public:
  std::vector<std::string> Lines() {
    std::vector<std::string> lines;
    for (const std::string& line : calls_.Lines())
      if (line.rfind("ScreenMax", 0) != 0) lines.push_back(line);
    return lines;
  }

 private:
  gk::page_test::KitCalls calls_;
};

std::string Line(int x1, int y1, int x2, int y2) {
  std::ostringstream s;
  s << "DrawLine " << x1 << " " << y1 << " " << x2 << " " << y2;
  return s.str();
}

// Kit pixel of a model point in the unturned view: s = -z, t = x, depth y + 400.
void UnturnedPixel(double x, double y, double z, int& column, int& row) {
  const double scale = (y + 400) / 500 + 1;
  column = int(gk::RoundHalfEven(400 + -z / scale));
  row = 599 - int(gk::RoundHalfEven(300 + x / scale));
}

uint8_t PixelAt(int x, int y) { return gk::PageData(0)[y * 800 + x]; }

void FreshKit() {
  State = FreeBoxState{};
  gk::SelectDrawPage(0);
  gk::SetBackColor(gk::kBlack);
  gk::ClearScreen();
}

TEST(DrawViewFrame, TwentyFourEdgesThenThePointMarksInOrderAndColour) {
  FreshKit();
  State.FrameBox = Frame3D{10, 20, 30, 410, 320, 530, 400, 300, 500};
  State.BestBox = Box3D{50, 60, 70, 150, 160, 170};
  State.PointCount = 2;
  State.Points3D[1] = Point3D{100, 250, 300};
  State.Points3D[2] = Point3D{200.25, 40.5, 35.75};

  std::vector<std::string> want;
  // Corners as (x, y, z) picks of low (0) or high (1), and whether the edge is light.
  const struct {
    int from[3], to[3];
    bool light;
  } edges[12] = {{{0, 0, 0}, {1, 0, 0}, true},  {{0, 0, 0}, {0, 1, 0}, false}, {{1, 1, 0}, {0, 1, 0}, false},
                 {{1, 1, 0}, {1, 0, 0}, false}, {{0, 0, 1}, {1, 0, 1}, true},  {{0, 0, 1}, {0, 1, 1}, false},
                 {{1, 1, 1}, {0, 1, 1}, false}, {{1, 1, 1}, {1, 0, 1}, false}, {{0, 0, 0}, {0, 0, 1}, true},
                 {{0, 1, 0}, {0, 1, 1}, false}, {{1, 0, 0}, {1, 0, 1}, true},  {{1, 1, 0}, {1, 1, 1}, false}};
  auto addBox = [&](const double lo[3], const double hi[3], int light, int dark) {
    for (const auto& e : edges) {
      int x1, y1, x2, y2;
      UnturnedPixel(e.from[0] ? hi[0] : lo[0], e.from[1] ? hi[1] : lo[1], e.from[2] ? hi[2] : lo[2], x1, y1);
      UnturnedPixel(e.to[0] ? hi[0] : lo[0], e.to[1] ? hi[1] : lo[1], e.to[2] ? hi[2] : lo[2], x2, y2);
      want.push_back("SetDrawColor " + std::to_string(e.light ? light : dark));
      want.push_back(Line(x1, y1, x2, y2));
    }
  };
  const double frameLo[3] = {10, 20, 30}, frameHi[3] = {410, 320, 530};
  const double bestLo[3] = {50, 60, 70}, bestHi[3] = {150, 160, 170};
  addBox(frameLo, frameHi, gk::kLightBlue, gk::kBlue);
  addBox(bestLo, bestHi, gk::kLightRed, gk::kRed);
  for (int i = 1; i <= 2; ++i) {
    const Point3D& p = State.Points3D[i];
    int x, y;
    UnturnedPixel(p.x, p.y, p.z, x, y);
    want.push_back("PlotPixel " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(gk::kYellow));
    want.push_back("DrawCircle " + std::to_string(x) + " " + std::to_string(y) + " 2");
  }

  DrawingTrace trace;
  DrawViewFrame();
  EXPECT_EQ(trace.Lines(), want);
}

TEST(DrawEdge3D, BehindTheEyeLeavesTheColourForTheNextPointMark) {
  FreshKit();
  gk::SetDrawColor(gk::kGreen);
  std::vector<std::string> lines;
  {
    DrawingTrace trace;
    DrawEdge3D(gk::kBlue, 0, -950, 0, 100, -901, 100);  // depths -550 and -501
    DrawPoint3D(gk::kYellow, 0, -400, 0);                 // the centre of the window
    lines = trace.Lines();
  }
  const std::vector<std::string> want = {"PlotPixel 400 299 " + std::to_string(gk::kYellow), "DrawCircle 400 299 2"};
  EXPECT_EQ(lines, want);
  EXPECT_EQ(PixelAt(400, 299), gk::kYellow);
  EXPECT_EQ(PixelAt(402, 299), gk::kGreen);
}

TEST(DrawEdge3D, OutOfRangeSetsTheColourButDrawsNoLine) {
  // Both ends 1.5 before the near limit at equal depth: the clipping dot lies some 1e12 pixels
  // away.
  FreshKit();
  DrawingTrace trace;
  DrawEdge3D(gk::kCyan, 0, -898.5, 0, 10, -898.5, 10);
  const std::vector<std::string> want = {"SetDrawColor " + std::to_string(gk::kCyan)};
  EXPECT_EQ(trace.Lines(), want);
}

TEST(DrawEdge3D, FarEndIsCutInsteadOfWrappingAcrossTheWindow) {
  // From the centre (depth 0) to an end at depth -496 that projects to x = 50400: the line runs
  // from the centre to the right edge of the window and nowhere to the left of the centre.
  FreshKit();
  DrawEdge3D(gk::kRed, 0, -400, 0, 0, -896, -400);
  for (int x = 400; x < 800; ++x) ASSERT_EQ(PixelAt(x, 299), gk::kRed) << x;
  for (int x = 0; x < 400; ++x) ASSERT_EQ(PixelAt(x, 299), gk::kBlack) << x;
}

}  // namespace
}  // namespace free_box
