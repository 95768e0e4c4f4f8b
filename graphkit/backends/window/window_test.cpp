// The real window seen from outside: each case starts its own Xvfb, runs window_probe on it and
// checks what X clients see (xwininfo, xprop, xdotool, import) against what the probe reports.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "graphkit/graphkit.h"
#include "graphkit/headless.h"
#include "window_test_picture.h"
#include "window_test_support.h"

namespace {

constexpr const char* kTitle = " CEA MAI MARE SUPRAFATA LIBERA 2D";

// What the headless backend shows after the same drawing.
std::vector<uint8_t> HeadlessPicture() {
  gk::HeadlessBackend headless;
  gk::SetBackend(&headless);
  int16_t driver = 3, mode = 6;
  gk::OpenGraphWindow(driver, mode, "reference");
  gk::DrawProbePicture();
  std::vector<uint8_t> rgb = headless.ShownRgb();
  gk::CloseGraphWindow();
  gk::SetBackend(nullptr);
  return rgb;
}

std::vector<uint8_t> Flat(uint8_t r, uint8_t g, uint8_t b) {
  std::vector<uint8_t> rgb;
  for (int i = 0; i < 800 * 600; ++i) rgb.insert(rgb.end(), {r, g, b});
  return rgb;
}

// "" when the screenshot holds exactly want, else what differs.
std::string Compare(const wt::Image& shot, const std::vector<uint8_t>& want) {
  if (shot.width != 800 || shot.height != 600) {
    return "screenshot is " + std::to_string(shot.width) + " x " + std::to_string(shot.height);
  }
  int differ = 0, first = -1;
  for (std::size_t i = 0; i < want.size(); i += 3) {
    if (shot.rgb[i] != want[i] || shot.rgb[i + 1] != want[i + 1] || shot.rgb[i + 2] != want[i + 2]) {
      if (first < 0) first = int(i / 3);
      ++differ;
    }
  }
  if (differ == 0) return "";
  return std::to_string(differ) + " pixels differ, the first at x " + std::to_string(first % 800) + " y " +
         std::to_string(first / 800);
}

// How long a test waits for something that must come before it calls it lost. Only a fault makes
// a wait this long: under the sanitizers on a busy machine an answer may take seconds.
constexpr double kLost = 30;

class WindowTest : public ::testing::Test {
 protected:
  explicit WindowTest(const std::vector<std::string>& xOptions = {}) : x_(xOptions) {}
  void SetUp() override { ASSERT_TRUE(x_.Ok()) << x_.Error(); }

  // Starts the probe on this test's display and finds its window by the exact title; a prefix
  // runs it through another command (for example env with a variable set).
  void StartProbe(const std::string& title = "GraphKit window probe", std::vector<std::string> prefix = {}) {
    prefix.insert(prefix.end(), {WINDOW_PROBE, title});
    probe_ = std::make_unique<wt::Child>(prefix, x_.Display());
    ASSERT_TRUE(probe_->Started());
    ASSERT_EQ(probe_->ReadLine(kLost), "open") << probe_->Errors();
    const wt::ToolResult found = Tool({"xdotool", "search", "--sync", "--name", "^" + title + "$"});
    ASSERT_EQ(found.exitCode, 0) << found.err;
    std::istringstream ids(found.out);
    unsigned long id = 0;
    ASSERT_TRUE(ids >> id) << "xdotool found no window: " << found.out;
    window_ = std::to_string(id);
  }

  wt::ToolResult Tool(const std::vector<std::string>& argv) { return wt::RunTool(argv, x_.Display(), kLost); }

  void Xdotool(std::vector<std::string> args) {
    args.insert(args.begin(), "xdotool");
    const wt::ToolResult r = Tool(args);
    ASSERT_EQ(r.exitCode, 0) << r.err;
  }

  std::string Ask(const std::string& command, double seconds = kLost) {
    const auto answer = probe_->Ask(command, seconds);
    return answer ? *answer : "(no answer to " + command + ")";
  }

  // Asks again until the answer is want or the time is up; gives the last answer. Input reaches
  // the window thread a moment after xdotool returns.
  std::string AskUntil(const std::string& command, const std::string& want, double seconds = kLost) {
    const double end = wt::Seconds() + seconds;
    std::string answer;
    do {
      answer = Ask(command);
      if (answer == want) break;
      wt::Sleep(0.02);
    } while (wt::Seconds() < end);
    return answer;
  }

  // Screenshots until the window shows one of the pictures or the time is up; "" or how the
  // last screenshot differs from the first picture.
  std::string ShowsOneOf(const std::vector<std::vector<uint8_t>>& pictures, double seconds = kLost) {
    const double end = wt::Seconds() + seconds;
    std::string diff;
    do {
      const wt::Image shot = wt::Screenshot(x_.Display(), window_);
      for (const std::vector<uint8_t>& want : pictures)
        if (Compare(shot, want).empty()) return "";
      diff = Compare(shot, pictures.front());
      wt::Sleep(0.05);
    } while (wt::Seconds() < end);
    return diff;
  }
  std::string ShowsWithin(const std::vector<uint8_t>& want) { return ShowsOneOf({want}); }

  wt::XServer x_;
  std::unique_ptr<wt::Child> probe_;
  std::string window_;
};

TEST_F(WindowTest, OpensMappedFocusedWithCaptionAndFixedClientSize) {
  StartProbe(kTitle);
  // Checked at once: Open returned only after the window was shown.
  const wt::ToolResult info = Tool({"xwininfo", "-id", window_});
  ASSERT_EQ(info.exitCode, 0) << info.err;
  EXPECT_NE(info.out.find("Width: 800\n"), std::string::npos) << info.out;
  EXPECT_NE(info.out.find("Height: 600\n"), std::string::npos) << info.out;
  EXPECT_NE(info.out.find("Map State: IsViewable"), std::string::npos) << info.out;
  const wt::ToolResult props = Tool({"xprop", "-id", window_, "WM_NAME", "_NET_WM_NAME", "WM_NORMAL_HINTS"});
  ASSERT_EQ(props.exitCode, 0) << props.err;
  const std::string quoted = std::string("= \"") + kTitle + "\"\n";
  EXPECT_NE(props.out.find("WM_NAME(STRING) " + quoted), std::string::npos) << props.out;
  EXPECT_NE(props.out.find("_NET_WM_NAME(UTF8_STRING) " + quoted), std::string::npos) << props.out;
  EXPECT_NE(props.out.find("minimum size: 800 by 600"), std::string::npos) << props.out;
  EXPECT_NE(props.out.find("maximum size: 800 by 600"), std::string::npos) << props.out;
  const wt::ToolResult focus = Tool({"xdotool", "getwindowfocus"});
  EXPECT_EQ(focus.out, window_ + "\n");
}

TEST_F(WindowTest, ScreenEqualsTheHeadlessSnapshotOfTheSameDrawing) {
  StartProbe();
  EXPECT_EQ(ShowsWithin(Flat(0, 0, 0)), "") << "a new window shows its black page";
  ASSERT_EQ(Ask("draw"), "drawn");
  EXPECT_EQ(ShowsWithin(HeadlessPicture()), "");
}

TEST_F(WindowTest, KeysArriveAsCharactersOrAsZeroAndTheirCode) {
  StartProbe();
  struct Case {
    std::vector<std::string> keys;  // xdotool key names, pressed one after another
    std::string want;               // what WaitKey returns
  };
  const Case cases[] = {
      {{"a"}, "97"},
      {{"shift+a"}, "65"},
      {{"Caps_Lock", "b", "shift+b", "Caps_Lock"}, "66 98"},
      {{"Return"}, "13"},
      {{"Escape"}, "27"},
      {{"BackSpace"}, "8"},
      {{"Tab"}, "9"},
      {{"space"}, "32"},
      {{"Up"}, "0 72"},
      {{"Left", "Right", "Down"}, "0 75 0 77 0 80"},
      {{"Home", "End", "Prior", "Next", "Insert", "Delete"}, "0 71 0 79 0 73 0 81 0 82 0 83"},
      {{"F1"}, "0 59"},
      {{"F10"}, "0 68"},
      {{"KP_Up"}, "0 72"},  // keypad with Num Lock off
      {{"shift+5"}, "37"},
      {{"ctrl+c"}, "3"},
      {{"eacute"}, "233"},
      {{"Shift_L", "Control_L", "Alt_L", "x"}, "120"},  // modifiers alone give nothing
      // Keycode 80 is the keypad's 8 key: it types 8 only with Num Lock on and Shift up.
      {{"shift+80", "Num_Lock", "80", "shift+80", "Num_Lock"}, "0 72 56 0 72"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"key", "--delay", "20"};
    args.insert(args.end(), c.keys.begin(), c.keys.end());
    Xdotool(args);
    const int count = int(std::count(c.want.begin(), c.want.end(), ' ')) + 1;
    EXPECT_EQ(Ask("keys " + std::to_string(count)), c.want) << c.keys.front();
    wt::Sleep(0.05);
    EXPECT_EQ(Ask("drain"), "") << "more characters than expected after " << c.keys.front();
  }
}

TEST_F(WindowTest, CloseBoxGivesZeroAnd107AndTheWindowStaysUntilClosed) {
  StartProbe();
  ASSERT_TRUE(wt::SendCloseRequest(x_.Display(), window_));
  EXPECT_EQ(Ask("keys 2"), "0 107");
  wt::Sleep(0.1);
  EXPECT_EQ(Ask("drain"), "") << "one close request gives one pair";
  const wt::ToolResult still = Tool({"xwininfo", "-id", window_});
  EXPECT_NE(still.out.find("IsViewable"), std::string::npos) << still.out << still.err;
  ASSERT_EQ(Ask("close"), "closed");
  EXPECT_NE(Tool({"xwininfo", "-id", window_}).exitCode, 0) << "Close returned with the window still there";
}

TEST_F(WindowTest, EndingWithTheWindowOpenClosesIt) {
  StartProbe();
  probe_->Send("quit");
  EXPECT_EQ(probe_->Wait(kLost), 0) << probe_->Errors();
  EXPECT_NE(Tool({"xwininfo", "-id", window_}).exitCode, 0);
}

TEST_F(WindowTest, HeldKeysAreDownWhileHeldAndUpAfterRelease) {
  StartProbe();
  struct Case {
    std::string key;
    int vk;
  };
  const Case cases[] = {{"a", 65},       {"z", 90},       {"5", 53},        {"Shift_L", 16},  {"Shift_R", 16},
                        {"Control_L", 17}, {"Alt_L", 18},  {"Escape", 27},   {"space", 32},    {"Return", 13},
                        {"BackSpace", 8},  {"Tab", 9},     {"Prior", 33},    {"Next", 34},     {"End", 35},
                        {"Home", 36},      {"Left", 37},   {"Up", 38},       {"Right", 39},    {"Down", 40},
                        {"Insert", 45},    {"Delete", 46}, {"F1", 112},      {"F10", 121}};
  for (const Case& c : cases) {
    const int other = c.vk == 66 ? 67 : 66;  // a key nobody presses stays up
    const std::string poll = "held " + std::to_string(c.vk) + " " + std::to_string(other);
    Xdotool({"keydown", c.key});
    EXPECT_EQ(AskUntil(poll, "1 0"), "1 0") << c.key << " down";
    Xdotool({"keyup", c.key});
    EXPECT_EQ(AskUntil(poll, "0 0"), "0 0") << c.key << " up";
  }
  // A letter counts whatever Shift does.
  Xdotool({"keydown", "shift", "keydown", "q"});
  EXPECT_EQ(AskUntil("held 81 16", "1 1"), "1 1");
  Xdotool({"keyup", "q", "keyup", "shift"});
  EXPECT_EQ(AskUntil("held 81 16", "0 0"), "0 0");
}

TEST_F(WindowTest, MouseGivesClientPositionAndButtonsWithShiftAndCtrl) {
  StartProbe();
  Xdotool({"mousemove", "--window", window_, "123", "45"});
  EXPECT_EQ(AskUntil("mouse", "123 45 0"), "123 45 0");
  struct Case {
    std::string modifier;  // held around the click, or ""
    std::string button;    // X button: 1 left, 2 middle, 3 right
    int down, up;          // MouseButtons while the button is down, and after it is up
  };
  const Case cases[] = {{"", "1", 1, 0},          {"", "3", 2, 0},          {"", "2", 4, 0},
                        {"shift", "1", 9, 8},     {"ctrl", "1", 17, 16},    {"ctrl", "3", 18, 16}};
  for (const Case& c : cases) {
    if (!c.modifier.empty()) Xdotool({"keydown", c.modifier});
    Xdotool({"mousedown", c.button});
    const std::string down = "123 45 " + std::to_string(c.down), up = "123 45 " + std::to_string(c.up);
    EXPECT_EQ(AskUntil("mouse", down), down) << c.modifier << " button " << c.button;
    Xdotool({"mouseup", c.button});
    EXPECT_EQ(AskUntil("mouse", up), up) << c.modifier << " button " << c.button;
    if (!c.modifier.empty()) Xdotool({"keyup", c.modifier});
  }
  Xdotool({"mousedown", "1", "mousemove", "--window", window_, "700", "500"});
  EXPECT_EQ(AskUntil("mouse", "700 500 1"), "700 500 1") << "moving with the left button down";
  Xdotool({"mouseup", "1"});
}

TEST_F(WindowTest, OpenGLFramesSwapOnTheWindowThenPagesShowAgain) {
  StartProbe();
  const std::string first = wt::TempPath("first.ppm"), second = wt::TempPath("second.ppm");
  const std::string answer = Ask("gl 255 0 0 " + first);
  int depth = 0;
  ASSERT_EQ(std::sscanf(answer.c_str(), "depth %d", &depth), 1) << answer;
  EXPECT_GE(depth, 24);
  const wt::Image frame = wt::ReadPpm(first);
  ASSERT_EQ(frame.width, 800);
  // The frame read back holds the clear colour in a corner and the triangle in the middle.
  const std::size_t corner = 0, middle = (300 * 800 + 400) * 3;
  auto pixel = [&](std::size_t at) {
    return std::vector<int>(frame.rgb.begin() + std::ptrdiff_t(at), frame.rgb.begin() + std::ptrdiff_t(at + 3));
  };
  EXPECT_EQ(pixel(corner), (std::vector<int>{255, 0, 0}));
  EXPECT_EQ(pixel(middle), (std::vector<int>{0, 255, 255}));
  EXPECT_EQ(ShowsWithin(frame.rgb), "") << "the swapped frame is on the screen";

  ASSERT_EQ(Ask("gl 0 0 255 " + second), "depth " + std::to_string(depth));
  const wt::Image next = wt::ReadPpm(second);
  ASSERT_EQ(next.width, 800);
  EXPECT_NE(next.rgb, frame.rgb);
  EXPECT_EQ(ShowsWithin(next.rgb), "") << "the second frame replaced the first";

  ASSERT_EQ(Ask("page"), "page");
  EXPECT_EQ(ShowsWithin(Flat(0, 0, 0)), "") << "the page shows again once OpenGL lets go";
  ASSERT_EQ(Ask("draw"), "drawn");
  EXPECT_EQ(ShowsWithin(HeadlessPicture()), "");
}

TEST_F(WindowTest, EventsFlowAndFlippedPagesShowWholeWhileTheProgramDraws) {
  StartProbe();
  probe_->Send("busy");
  ASSERT_EQ(probe_->ReadLine(kLost), "flipping") << probe_->Errors();
  // Every screenshot from here on is taken while the program flips pages.
  const gk::Rgb red = gk::kVgaPalette[gk::kLightRed], blue = gk::kVgaPalette[gk::kLightBlue];
  const std::vector<uint8_t> allRed = Flat(red.r, red.g, red.b), allBlue = Flat(blue.r, blue.g, blue.b);
  // The window repaints a moment after a page is shown: first the flipped pages reach the screen.
  ASSERT_EQ(ShowsOneOf({allRed, allBlue}), "");
  for (int i = 0; i < 5; ++i) {
    const wt::Image shot = wt::Screenshot(x_.Display(), window_);
    EXPECT_TRUE(Compare(shot, allRed).empty() || Compare(shot, allBlue).empty())
        << "screenshot " << i << " is neither whole page: " << Compare(shot, allRed) << "; against blue "
        << Compare(shot, allBlue);
  }
  Xdotool({"key", "x"});
  const auto answer = probe_->ReadLine(kLost);
  ASSERT_TRUE(answer) << "the key did not reach the program while it drew";
  int frames = 0, key = 0;
  ASSERT_EQ(std::sscanf(answer->c_str(), "frames %d key %d", &frames, &key), 2) << *answer;
  EXPECT_EQ(key, 'x');
}

TEST_F(WindowTest, HeldKeysReachAnOpenGLFrameLoopThatNeverPauses) {
  StartProbe();
  probe_->Send("glbusy");
  ASSERT_EQ(probe_->ReadLine(kLost), "swapping") << probe_->Errors();
  // The loop swaps all red and all blue frames; the window shows them while the loop runs.
  EXPECT_EQ(ShowsOneOf({Flat(255, 0, 0), Flat(0, 0, 255)}), "") << "no swapped frame on the screen";
  Xdotool({"keydown", "Escape"});
  const auto answer = probe_->ReadLine(kLost);
  Xdotool({"keyup", "Escape"});
  ASSERT_TRUE(answer) << "Esc held down did not reach the frame loop";
  int frames = 0;
  ASSERT_EQ(std::sscanf(answer->c_str(), "frames %d", &frames), 1) << *answer;
  EXPECT_EQ(AskUntil("held 27", "0"), "0") << "the program goes on after the loop";
}

TEST_F(WindowTest, AProgramWaitingForAKeySleepsUntilInputArrives) {
  StartProbe();
  probe_->Send("idle-cpu");
  ASSERT_EQ(probe_->ReadLine(kLost), "waiting") << probe_->Errors();
  wt::Sleep(2.0);
  Xdotool({"key", "q"});
  const auto answer = probe_->ReadLine(kLost);
  ASSERT_TRUE(answer);
  double cpu = 0, wall = 0;
  int pauses = 0, key = 0;
  ASSERT_EQ(std::sscanf(answer->c_str(), "cpu %lf wall %lf pauses %d key %d", &cpu, &wall, &pauses, &key), 4)
      << *answer;
  EXPECT_EQ(key, 'q');
  EXPECT_GE(wall, 1990) << "the wait began before the test slept";
  // WaitKey sleeps until input arrives, however long the wait: one pause for the two seconds,
  // and one more at most for each event the key makes (its press, its character, its release)
  // before the character is in the queue. A wait that wakes on a timer pauses once every few
  // milliseconds. (The CPU share is only shown: it depends on the machine.)
  EXPECT_GE(pauses, 1);
  EXPECT_LE(pauses, 4) << *answer;
  std::printf("idle-cpu: %s\n", answer->c_str());
}

TEST_F(WindowTest, ShownFramesReturnNoSoonerThanTwoMillisecondsApart) {
  // Each kind of frame in a loop without pause; the probe gives, in ms, the least time from a
  // frame's call to the next frame's return (which pacing makes at least 2 whatever the load),
  // and the least time between two returns among the frames whose return was not delayed by
  // the scheduler (a late-timed return would make the next gap look short).
  StartProbe();
  for (const char* kind : {"page", "redraw", "gl"}) {
    SCOPED_TRACE(kind);
    const std::string answer = Ask(std::string("pace ") + kind + " 200", 60);
    double gap = 0, span = 0, fps = 0, cpu = 0;
    int checked = 0;
    ASSERT_EQ(std::sscanf(answer.c_str(), "gap %lf checked %d span %lf fps %lf cpu %lf", &gap, &checked, &span,
                          &fps, &cpu),
              5)
        << answer;
    EXPECT_GE(span, 2.0) << answer;
    if (checked > 0) {
      EXPECT_GE(gap, 2.0) << answer;
    }
    std::printf("pace %s: %s\n", kind, answer.c_str());
  }
}

TEST_F(WindowTest, AClickReachesAProgramThatPollsTheMouseWithoutPause) {
  // The probe reads the mouse in a loop without pause, long enough for its readings to sleep
  // their longer sleeps, with and without drawing the same line on every pass; a move and then a
  // click must still reach it, the click ending the loop where it happened.
  StartProbe();
  int n = 0;
  for (const std::string option : {"", "line"}) {
    SCOPED_TRACE(option);
    const std::string x = std::to_string(200 + 100 * n), y = std::to_string(150 + 50 * n);
    ++n;
    Xdotool({"mousemove", "--window", window_, "20", "20"});
    ASSERT_EQ(AskUntil("mouse", "20 20 0"), "20 20 0");
    probe_->Send("poll-mouse " + option);
    wt::Sleep(1.5);  // past the second after which a wait's sleeps grow
    Xdotool({"mousemove", "--window", window_, x, y});
    wt::Sleep(0.3);  // the move reaches the loop first, and its readings go back to sleep
    Xdotool({"mousedown", "1"});
    const auto answer = probe_->ReadLine(10);
    Xdotool({"mouseup", "1"});
    ASSERT_TRUE(answer) << "the click did not reach the polling program";
    double cpu = 0, wall = 0;
    char at[64] = {};
    ASSERT_EQ(std::sscanf(answer->c_str(), "cpu %lf wall %lf at %63[0-9 ]", &cpu, &wall, at), 3) << *answer;
    EXPECT_EQ(std::string(at), x + " " + y + " 1") << *answer;
    std::printf("poll-mouse %s: %s\n", option.c_str(), answer->c_str());
  }
}

TEST_F(WindowTest, AProgramShowingTheSamePictureOverAndOverShowsItAndSeesAClick) {
  // Frames that show the same picture again, with no input, sleep inside the kit, longer once
  // that has gone on for a second; the window still shows the picture, and a move and a click
  // wake the loop, the click ending it where it happened.
  StartProbe();
  Xdotool({"mousemove", "--window", window_, "20", "20"});
  ASSERT_EQ(AskUntil("mouse", "20 20 0"), "20 20 0");
  probe_->Send("still");
  ASSERT_EQ(probe_->ReadLine(kLost), "showing") << probe_->Errors();
  EXPECT_EQ(ShowsWithin(HeadlessPicture()), "");
  wt::Sleep(1.5);  // past the second after which a wait's sleeps grow
  Xdotool({"mousemove", "--window", window_, "300", "200"});
  wt::Sleep(0.3);
  Xdotool({"mousedown", "1"});
  const auto answer = probe_->ReadLine(kLost);
  Xdotool({"mouseup", "1"});
  ASSERT_TRUE(answer) << "the click did not reach the frame loop";
  int frames = 0;
  double cpu = 0;
  char at[64] = {};
  ASSERT_EQ(std::sscanf(answer->c_str(), "frames %d cpu %lf at %63[0-9 ]", &frames, &cpu, at), 3) << *answer;
  EXPECT_EQ(std::string(at), "300 200 1") << *answer;
  std::printf("still: %s\n", answer->c_str());
}

TEST_F(WindowTest, QuickClicksAndKeyTapsAreEachSeenPressedAtOneReadingAndReleasedAtTheNext) {
  // Two clicks and a tap of a held key, each press and release together, all made before the
  // program reads: every press and every release reaches a reading of its own, in order (a
  // button stays so for two readings, as for a click of a hand).
  StartProbe();
  Xdotool({"mousemove", "--window", window_, "20", "20"});
  ASSERT_EQ(AskUntil("mouse", "20 20 0"), "20 20 0");
  Xdotool({"mousemove", "--window", window_, "100", "120", "click", "1", "mousemove", "--window", window_,
           "300", "200", "click", "3", "key", "Left"});
  wt::Sleep(0.5);  // all of it reached the window before the first reading
  const char* want[] = {"100 120 1", "100 120 1", "100 120 0", "300 200 0", "300 200 2", "300 200 2", "300 200 0"};
  for (const char* w : want) EXPECT_EQ(Ask("mouse"), w);
  EXPECT_EQ(Ask("held 37"), "1");
  EXPECT_EQ(Ask("held 37"), "0");
}

// An X display number with no server behind it.
std::string UnusedDisplay() {
  for (int n = 4711;; ++n) {
    const std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
    const std::string lock = "/tmp/.X" + std::to_string(n) + "-lock";
    if (access(socket.c_str(), F_OK) != 0 && access(lock.c_str(), F_OK) != 0) return ":" + std::to_string(n);
  }
}

TEST_F(WindowTest, ALostDisplayEndsTheProgramWithExitCodeOneAndTheReason) {
  StartProbe(kTitle);
  ASSERT_EQ(Ask("draw"), "drawn");
  x_.Stop();
  EXPECT_EQ(probe_->Wait(kLost), 1);
  EXPECT_NE(probe_->Errors().find("GraphKit: the connection to the display was lost"), std::string::npos)
      << probe_->Errors();
}

// The probe ended with exit code 1 through exit() itself (a signal gives 128 + its number, so
// neither a core nor an abort), and its standard error is the one line want, or, with
// othersAllowed, ends with it after lines of others (the OpenGL driver's own complaints).
void EndedWithOneLine(wt::Child& probe, const std::string& want, bool othersAllowed = false) {
  EXPECT_EQ(probe.Wait(kLost), 1) << "(-1: a hang) " << probe.Errors();
  const std::string err = probe.Errors();
  if (!othersAllowed) {
    EXPECT_EQ(err, want + "\n");
    return;
  }
  EXPECT_EQ(err.size() >= want.size() + 1 ? err.substr(err.size() - want.size() - 1) : err, want + "\n") << err;
  EXPECT_EQ(err.find("GraphKit:"), err.rfind("GraphKit:")) << err;
}

TEST_F(WindowTest, XFaultsEndTheProgramWithOneLineAndExitCodeOne) {
  struct Case {
    std::string what;
    std::vector<std::string> xdotool;  // run on the probe's window, or empty for the probe's xerror
    std::string line;
  };
  const Case cases[] = {
      {"another client destroys the window", {"windowclose"}, "GraphKit: the window was destroyed by another program"},
      {"another client kills the connection", {"windowkill"}, "GraphKit: the connection to the display was lost"},
      {"a request fails", {}, "GraphKit: X error BadPixmap (invalid Pixmap parameter) on request X_FreePixmap"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartProbe(kTitle);
    ASSERT_EQ(Ask("draw"), "drawn");
    if (c.xdotool.empty()) {
      probe_->Send("xerror");
    } else {
      std::vector<std::string> args = c.xdotool;
      args.push_back(window_);
      Xdotool(args);
    }
    EndedWithOneLine(*probe_, c.line);
  }
}

// A request that crossed the window's closing (a wake-up sent to it as it went) fails while SDL
// shuts down, after SDL has put back the handlers it found when it started.
TEST_F(WindowTest, XErrorsAfterTheWindowClosedAreLeftoversAndEndNothing) {
  StartProbe(kTitle);
  ASSERT_EQ(Ask("close"), "closed");
  EXPECT_EQ(Ask("xerror"), "survived") << probe_->Errors();
  probe_->Send("quit");
  EXPECT_EQ(probe_->Wait(kLost), 0) << probe_->Errors();
  EXPECT_EQ(probe_->Errors(), "");
}

TEST_F(WindowTest, AFailingOpenGLDriverLeavesPagesAndEndsAProgramThatTakesTheWindowForOpenGL) {
  StartProbe(kTitle, {"env", "LIBGL_DRIVERS_PATH=/nonexistent"});
  ASSERT_EQ(Ask("draw"), "drawn");
  EXPECT_EQ(ShowsWithin(HeadlessPicture()), "");
  probe_->Send("gl 255 0 0 " + wt::TempPath("driver.ppm"));
  EndedWithOneLine(*probe_, "GraphKit: the window's OpenGL context is not available: X error BadValue "
                            "(integer parameter out of range for operation) on request X_GLXCreateContext",
                   true);
}

TEST_F(WindowTest, MouseOutsideTheWindowIsReportedAtThePageEdge) {
  StartProbe();
  Xdotool({"mousemove", "--window", window_, "400", "300", "mousedown", "1"});
  EXPECT_EQ(AskUntil("mouse", "400 300 1"), "400 300 1");
  // The window sits in the middle of the 1024 x 768 screen: the screen's corners lie outside it.
  Xdotool({"mousemove", "0", "0"});
  EXPECT_EQ(AskUntil("mouse", "0 0 1"), "0 0 1") << "left of and above the window";
  Xdotool({"mousemove", "1023", "767"});
  EXPECT_EQ(AskUntil("mouse", "799 599 1"), "799 599 1") << "right of and below the window";
  Xdotool({"mousemove", "0", "767", "mouseup", "1"});
  EXPECT_EQ(AskUntil("mouse", "0 599 0"), "0 599 0") << "released left of and below the window";
}

// An X server without GLX: the window shows pages and takes input; only OpenGL on it is missing.
class WindowWithoutGlx : public WindowTest {
 protected:
  WindowWithoutGlx() : WindowTest({"-extension", "GLX"}) {}
};

TEST_F(WindowWithoutGlx, ShowsPagesAndEndsAProgramThatTakesTheWindowForOpenGL) {
  StartProbe(kTitle);
  ASSERT_EQ(Ask("draw"), "drawn");
  EXPECT_EQ(ShowsWithin(HeadlessPicture()), "");
  Xdotool({"mousemove", "--window", window_, "123", "45"});
  EXPECT_EQ(AskUntil("mouse", "123 45 0"), "123 45 0");
  Xdotool({"key", "--window", window_, "a"});
  EXPECT_EQ(Ask("keys 1"), "97");
  probe_->Send("gl 255 0 0 " + wt::TempPath("noglx.ppm"));
  EndedWithOneLine(*probe_, "GraphKit: the window's OpenGL context is not available: GLX is not supported");
}

TEST(WindowWithoutDisplay, EndsWithExitCodeOneAndTheReason) {
  const std::string unused = UnusedDisplay();
  struct Case {
    std::string display;
    std::string reason;
  };
  const Case cases[] = {{"", "no display is set (DISPLAY is empty)"},
                        {unused, "cannot start the video driver on display '" + unused + "'"}};
  for (const Case& c : cases) {
    wt::Child probe({WINDOW_PROBE, "no display"}, c.display);
    ASSERT_TRUE(probe.Started());
    EXPECT_EQ(probe.Wait(kLost), 1) << "display '" << c.display << "' (-1: a hang)";
    EXPECT_NE(probe.Errors().find("GraphKit: cannot open the window: " + c.reason), std::string::npos)
        << probe.Errors();
  }
}

}  // namespace
