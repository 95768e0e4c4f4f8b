// pipes_gl in the real window, seen from outside: its own Xvfb, the program started as it is
// shipped, screenshots of its window and Esc held down through xdotool.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "picture_oracle.h"
#include "window_test_support.h"

namespace pipes_gl {
namespace {

using oracle::Rgb;

// The OpenGL frames reach the window: a screenshot shows the box from the start camera with the
// pipes inside it (no input has moved the camera). Then Esc held ends the program with exit code 0.
TEST(PipesGLWindow, OpenGLFramesReachTheWindowAndEscHeldEndsWithExitCodeZero) {
  wt::XServer x;
  ASSERT_TRUE(x.Ok()) << x.Error();
  wt::Child program({PIPES_GL_BINARY}, x.Display());
  ASSERT_TRUE(program.Started());
  const wt::ToolResult found = wt::RunTool({"xdotool", "search", "--sync", "--name", "^CONDUCTE 3D$"}, x.Display(), 30);
  ASSERT_EQ(found.exitCode, 0) << found.err << program.Errors();
  std::istringstream ids(found.out);
  unsigned long id = 0;
  ASSERT_TRUE(ids >> id) << "no window called CONDUCTE 3D: " << found.out;
  const std::string window = std::to_string(id);

  // Until a swapped frame has reached the screen the window may still be black.
  const oracle::Projector start(0, 30, 20);
  const std::vector<Rgb> pipes = oracle::PipeColoursShown();
  oracle::BoxAgreement box;
  const double until = wt::Seconds() + 30;
  do {
    const wt::Image shot = wt::Screenshot(x.Display(), window);
    if (shot.width == oracle::kWidth && shot.height == oracle::kHeight) {
      box = oracle::CheckBox(shot.rgb, start, pipes);
      if (box.missed * 20 <= box.samples && box.strayWhite + box.strayOther == 0) break;
    }
    wt::Sleep(0.2);
  } while (wt::Seconds() < until);
  EXPECT_GT(box.samples, 500);
  EXPECT_LE(box.missed * 20, box.samples) << oracle::Report(box);
  EXPECT_EQ(box.strayWhite + box.strayOther, 0) << oracle::Report(box);

  ASSERT_EQ(wt::RunTool({"xdotool", "keydown", "Escape"}, x.Display()).exitCode, 0);
  const int exitCode = program.Wait(30);
  wt::RunTool({"xdotool", "keyup", "Escape"}, x.Display());
  EXPECT_EQ(exitCode, 0) << program.Errors();
}

// An X server without GLX: the program cannot draw and says why, with exit code 1 (not a signal,
// so no core) and that one line.
TEST(PipesGLWindow, WithoutGLXEndsWithExitCodeOneAndTheReason) {
  wt::XServer x({"-extension", "GLX"});
  ASSERT_TRUE(x.Ok()) << x.Error();
  wt::Child program({PIPES_GL_BINARY}, x.Display());
  ASSERT_TRUE(program.Started());
  EXPECT_EQ(program.Wait(30), 1) << "(-1: a hang) " << program.Errors();
  EXPECT_EQ(program.Errors(), "GraphKit: the window's OpenGL context is not available: GLX is not supported\n");
}

}  // namespace
}  // namespace pipes_gl
