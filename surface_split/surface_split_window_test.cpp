// surface_split in the real window under an X server of the test's own: the rubber-band line of
// line mode is on the screen while the mouse rests, and the dialogue ends as it should.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "window_test_support.h"

namespace {

class SurfaceSplitWindow : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(x_.Ok()) << x_.Error(); }

  wt::ToolResult Xdotool(std::vector<std::string> args) {
    args.insert(args.begin(), "xdotool");
    return wt::RunTool(args, x_.Display(), 30);
  }
  // Moves the mouse to (x, y) of the window's client area and, when button is not 0, presses
  // and releases it there, at a hand's pace.
  void MouseAt(const std::string& window, int x, int y, int button = 0) {
    ASSERT_EQ(Xdotool({"mousemove", "--window", window, std::to_string(x), std::to_string(y)}).exitCode, 0);
    wt::Sleep(0.1);
    if (button == 0) return;
    ASSERT_EQ(Xdotool({"mousedown", std::to_string(button)}).exitCode, 0);
    wt::Sleep(0.1);
    ASSERT_EQ(Xdotool({"mouseup", std::to_string(button)}).exitCode, 0);
    wt::Sleep(0.1);
  }

  wt::XServer x_;
};

// Grey a8a8a8 as the 256-colour palette shows it.
bool IsGrey(const wt::Image& shot, int x, int y) {
  const uint8_t* p = &shot.rgb[size_t(y * shot.width + x) * 3];
  return p[0] == 0xa8 && p[1] == 0xa8 && p[2] == 0xa8;
}

TEST_F(SurfaceSplitWindow, TheRubberBandIsOnTheScreenWhileTheMouseRests) {
  wt::Child program({SURFACE_SPLIT_BINARY}, x_.Display());
  ASSERT_TRUE(program.Started());
  program.Send("0");  // line mode
  const wt::ToolResult found = Xdotool({"search", "--sync", "--name", "^DETASARE DE SUPRAFETE$"});
  ASSERT_EQ(found.exitCode, 0) << found.err << program.Errors();
  std::istringstream ids(found.out);
  unsigned long id = 0;
  ASSERT_TRUE(ids >> id) << found.out;
  const std::string window = std::to_string(id);
  wt::Sleep(1);  // the window takes the mouse once it is mapped and shown

  // A triangle, the right button, then the press that starts the line at (300, 520), and the
  // mouse moved to (650, 520), where it rests.
  for (const auto& [x, y] : {std::pair{300, 400}, {600, 150}, {700, 450}}) MouseAt(window, x, y, 1);
  MouseAt(window, 700, 450, 3);
  MouseAt(window, 300, 520, 1);
  MouseAt(window, 480, 520);
  MouseAt(window, 650, 520);

  int grey = 0;
  const int length = 647 - 303 + 1;
  const double until = wt::Seconds() + 30;
  do {
    const wt::Image shot = wt::Screenshot(x_.Display(), window);
    if (shot.width == 800 && shot.height == 600) {
      grey = 0;
      for (int x = 303; x <= 647; ++x) grey += IsGrey(shot, x, 520);
      if (grey == length) break;
    }
    wt::Sleep(0.2);
  } while (wt::Seconds() < until);
  EXPECT_EQ(grey, length) << "grey pixels along the rubber band while the mouse rests";

  // The press ends the direction; Enter takes candidate 1; an amount above the whole area ends
  // the program.
  MouseAt(window, 650, 520, 1);
  ASSERT_EQ(Xdotool({"key", "--window", window, "Return"}).exitCode, 0);
  wt::Sleep(0.2);
  ASSERT_EQ(Xdotool({"type", "--window", window, "999999"}).exitCode, 0);
  // This Return ends the program: its window may be gone before xdotool sends the release.
  Xdotool({"key", "--window", window, "Return"});
  EXPECT_EQ(program.Wait(60), 0) << program.Errors();
}

}  // namespace
