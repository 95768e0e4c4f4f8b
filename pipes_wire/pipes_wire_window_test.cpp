// pipes_wire in the real window under an X server of the test's own: the picture reaches the
// window, also on a server without GLX (the program draws no OpenGL), Esc held ends the program,
// and shown frames are paced.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "window_test_support.h"

namespace {

class PipesWireWindow : public ::testing::Test {
 protected:
  explicit PipesWireWindow(const std::vector<std::string>& xOptions = {}) : x_(xOptions) {}
  void SetUp() override { ASSERT_TRUE(x_.Ok()) << x_.Error(); }

  wt::ToolResult Xdotool(std::vector<std::string> args) {
    args.insert(args.begin(), "xdotool");
    return wt::RunTool(args, x_.Display(), 30);
  }

  void TheBoxReachesTheWindowAndEscHeldEndsTheProgram();

  wt::XServer x_;
};

class PipesWireWithoutGlx : public PipesWireWindow {
 protected:
  PipesWireWithoutGlx() : PipesWireWindow({"-extension", "GLX"}) {}
};

void PipesWireWindow::TheBoxReachesTheWindowAndEscHeldEndsTheProgram() {
  wt::Child program({PIPES_WIRE_BINARY}, x_.Display());
  ASSERT_TRUE(program.Started());
  const wt::ToolResult found = Xdotool({"search", "--sync", "--name", "^CONDUCTE 3D$"});
  ASSERT_EQ(found.exitCode, 0) << found.err;
  std::istringstream ids(found.out);
  unsigned long id = 0;
  ASSERT_TRUE(ids >> id) << found.out;
  const std::string window = std::to_string(id);

  // The near face of the box, from the start view; the first frame shows once the second is
  // drawn, so a few screenshots may come before it.
  bool seen = false;
  for (int attempt = 0; attempt < 50 && !seen; ++attempt) {
    const wt::Image shot = wt::Screenshot(x_.Display(), window);
    if (shot.width != 800 || shot.height != 600) continue;
    seen = true;
    for (const auto& [x, y] : {std::pair{133, 33}, {666, 33}, {133, 566}, {666, 566}}) {
      const uint8_t* p = &shot.rgb[size_t(y * 800 + x) * 3];
      seen = seen && p[0] == 0xfc && p[1] == 0xfc && p[2] == 0xfc;
    }
    if (!seen) wt::Sleep(0.1);
  }
  EXPECT_TRUE(seen) << "the box's near corners never showed white";

  ASSERT_EQ(Xdotool({"keydown", "--window", window, "Escape"}).exitCode, 0);
  EXPECT_EQ(program.Wait(60), 0) << program.Errors();
  Xdotool({"keyup", "Escape"});
}

TEST_F(PipesWireWindow, TheBoxReachesTheWindowAndEscHeldEndsTheProgram) {
  TheBoxReachesTheWindowAndEscHeldEndsTheProgram();
}

TEST_F(PipesWireWithoutGlx, TheBoxReachesTheWindowAndEscHeldEndsTheProgram) {
  TheBoxReachesTheWindowAndEscHeldEndsTheProgram();
}

TEST_F(PipesWireWindow, ShownFramesComeNoSoonerThanTwoMillisecondsApart) {
  // From the first frame's call to the last one's return, 300 frames span at least 299 gaps
  // between shown frames, each at least 2 ms in the window, however fast the machine.
  const wt::ToolResult run = wt::RunTool({PACE_PROBE, "300"}, x_.Display(), 120);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  int frames = 0;
  double ms = 0;
  ASSERT_EQ(std::sscanf(run.out.c_str(), "frames %d ms %lf", &frames, &ms), 2) << run.out;
  EXPECT_EQ(frames, 300);
  EXPECT_GE(ms, 299 * 2.0);
  std::printf("pipes_wire in the window: %d frames in %.1f ms\n", frames, ms);
}

}  // namespace
