// A run in the real window, recorded with --record and traced with --trace --trace-input while
// xdotool drives it under an Xvfb of the test's own, replayed headless by kitplay from the
// recording alone (console answers included): the two traces, input readings included, are the
// same byte for byte.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/kitplay/play_run.h"
#include "window_test_support.h"

namespace {

struct Drive {
  const char* program;     // kitplay's name for it
  const char* binary;      // the program's window executable
  const char* title;       // a regular expression for its window's title
  std::string console;     // what it reads from standard input
  // xdotool commands, one a step ("WINDOW" stands for the window's id); "sleep S" waits.
  std::vector<std::vector<std::string>> steps;
  std::vector<std::string> lastKeys = {};  // keys after the steps, until the window is gone
  int moreReturns = 0;     // then Return at most this often more, until the window is gone
};

void PrintTo(const Drive& d, std::ostream* out) { *out << d.program; }

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class RecordReplay : public ::testing::TestWithParam<Drive> {
 protected:
  wt::XServer x_;
};

TEST_P(RecordReplay, TheReplayOfTheRecordingTracesTheSameCalls) {
  const Drive& d = GetParam();
  ASSERT_TRUE(x_.Ok()) << x_.Error();
  const std::string record = wt::TempPath(std::string(d.program) + ".play");
  const std::string trace = wt::TempPath(std::string(d.program) + ".trace");
  wt::Child program({d.binary, "--record", record, "--trace", trace, "--trace-input"}, x_.Display());
  ASSERT_TRUE(program.Started());
  if (!d.console.empty()) program.Send(d.console);
  // A search walks every window, and one that goes away meanwhile (SDL's trial window for
  // OpenGL) fails it with BadWindow: search again.
  wt::ToolResult found;
  const double until = wt::Seconds() + 30;
  do {
    found = wt::RunTool({"xdotool", "search", "--sync", "--name", d.title}, x_.Display(), 30);
  } while (found.exitCode != 0 && wt::Seconds() < until);
  ASSERT_EQ(found.exitCode, 0) << found.err;
  std::istringstream ids(found.out);
  unsigned long id = 0;
  ASSERT_TRUE(ids >> id) << found.out;
  wt::Sleep(0.5);
  std::size_t ending = d.steps.size();  // the last step that is not a sleep
  while (ending > 0 && d.steps[ending - 1][0] == "sleep") --ending;
  for (std::size_t i = 0; i < d.steps.size(); ++i) {
    std::vector<std::string> step = d.steps[i];
    if (step[0] == "sleep") {
      wt::Sleep(std::stod(step[1]));
      continue;
    }
    for (std::string& a : step)
      if (a == "WINDOW") a = std::to_string(id);
    step.insert(step.begin(), "xdotool");
    const wt::ToolResult r = wt::RunTool(step, x_.Display(), 30);
    // The last step ends the program: its window may be gone before xdotool sends the release.
    if (i + 1 != ending) {
      ASSERT_EQ(r.exitCode, 0) << step[1] << ": " << r.err;
    }
    wt::Sleep(0.05);
  }
  // A dialogue's last keys, and Return until its window is gone.
  std::vector<std::string> last = d.lastKeys;
  last.insert(last.end(), std::size_t(d.moreReturns), "Return");
  for (const std::string& key : last) {
    if (wt::RunTool({"xdotool", "key", "--window", std::to_string(id), key}, x_.Display(), 30).exitCode != 0) break;
    wt::Sleep(0.4);
  }
  const int ended = program.Wait(60);
  const std::string shown = Read(trace);
  ASSERT_EQ(ended, 0) << program.Errors() << "\nthe window's trace ends with:\n"
                      << shown.substr(shown.size() > 600 ? shown.size() - 600 : 0);

  const std::string windowTrace = Read(trace);
  ASSERT_FALSE(windowTrace.empty());
  kitplay::PlayOptions options;
  options.traceInput = true;
  // The console's answers come from the recording: the replay's standard input is empty.
  const kitplay::PlayResult replay = kitplay::Play(d.program, Read(record), options);
  ASSERT_EQ(replay.exitCode, 0) << replay.errors;
  const std::vector<std::string> want = kitplay::TraceLines(windowTrace), got = kitplay::TraceLines(replay.trace);
  std::size_t same = 0;
  while (same < want.size() && same < got.size() && want[same] == got[same]) ++same;
  EXPECT_EQ(replay.trace, windowTrace)
      << "the traces part at line " << same + 1 << " of " << want.size() << " / " << got.size() << ": window \""
      << (same < want.size() ? want[same] : "") << "\", replay \"" << (same < got.size() ? got[same] : "") << "\"";
}

std::vector<std::vector<std::string>> Keys(std::initializer_list<const char*> keys) {
  std::vector<std::vector<std::string>> steps;
  for (const char* k : keys) {
    steps.push_back({"key", "--window", "WINDOW", k});
    steps.push_back({"sleep", "0.2"});
  }
  return steps;
}

std::vector<Drive> Drives() {
  std::vector<Drive> drives;
#ifdef FREE_RECT_BINARY
  drives.push_back({"free_rect", FREE_RECT_BINARY, "LIBERA 2D$", "", Keys({"a", "Up", "space", "F5", "Escape"})});
#endif
#ifdef FREE_BOX_BINARY
  drives.push_back({"free_box", FREE_BOX_BINARY, "LIBERA 2D$", "",
                    Keys({"K", "M", "M", "space", "P", "Left", "Return", "Right", "Down", "x", "Escape"})});
#endif
#ifdef LADDER_BOX_BINARY
  {
    // a's knob dragged right, CALCULEAZA pressed and held a moment, then any key ends it.
    Drive d{"ladder_box", LADDER_BOX_BINARY, "^PROBLEMA SCARII", "", {}};
    d.steps = {{"mousemove", "--window", "WINDOW", "428", "20"}, {"sleep", "0.2"}, {"mousedown", "1"}};
    for (int x = 432; x <= 470; x += 4) d.steps.push_back({"mousemove", "--window", "WINDOW", std::to_string(x), "20"});
    d.steps.push_back({"mouseup", "1"});
    d.steps.push_back({"mousemove", "--window", "WINDOW", "70", "50"});
    d.steps.push_back({"sleep", "0.2"});
    d.steps.push_back({"mousedown", "1"});
    d.steps.push_back({"sleep", "0.3"});
    d.steps.push_back({"mouseup", "1"});
    d.steps.push_back({"click", "3"});
    d.steps.push_back({"sleep", "0.3"});
    d.steps.push_back({"key", "--window", "WINDOW", "q"});
    drives.push_back(d);
  }
#endif
#ifdef SURFACE_SPLIT_BINARY
  {
    // Line mode (console answer 0): a pentagon by five clicks and the right button, a direction
    // by two clicks, the first candidate, then the amounts.
    Drive d{"surface_split", SURFACE_SPLIT_BINARY, "^DETASARE DE SUPRAFETE$", "0", {}};
    auto click = [&d](int x, int y, const char* button) {
      d.steps.push_back({"mousemove", "--window", "WINDOW", std::to_string(x), std::to_string(y)});
      d.steps.push_back({"sleep", "0.1"});
      d.steps.push_back({"click", button});
      d.steps.push_back({"sleep", "0.2"});
    };
    for (auto [x, y] : {std::pair{330, 470}, {420, 160}, {640, 110}, {770, 290}, {660, 550}}) click(x, y, "1");
    click(660, 550, "3");
    click(290, 575, "1");
    click(520, 500, "1");
    const auto enter = Keys({"Return"});
    d.steps.insert(d.steps.end(), enter.begin(), enter.end());
    // 30000 square pixels, then again with Return until the sum passes the whole area and the
    // window closes.
    d.lastKeys = {"3", "0", "0", "0", "0", "Return"};
    d.moreReturns = 12;
    drives.push_back(d);
  }
#endif
#ifdef PIPES_WIRE_BINARY
  drives.push_back({"pipes_wire", PIPES_WIRE_BINARY, "^CONDUCTE 3D$", "",
                    {{"keydown", "--window", "WINDOW", "a"},
                     {"keydown", "--window", "WINDOW", "Right"},
                     {"sleep", "0.4"},
                     {"keyup", "--window", "WINDOW", "a"},
                     {"keyup", "--window", "WINDOW", "Right"},
                     {"mousemove", "--window", "WINDOW", "400", "300"},
                     {"mousedown", "3"},
                     {"mousemove", "--window", "WINDOW", "380", "320"},
                     {"mousemove", "--window", "WINDOW", "350", "330"},
                     {"mouseup", "3"},
                     {"sleep", "0.2"},
                     {"keydown", "--window", "WINDOW", "Escape"}}});
#endif
  return drives;
}

INSTANTIATE_TEST_SUITE_P(Programs, RecordReplay, ::testing::ValuesIn(Drives()),
                         [](const ::testing::TestParamInfo<Drive>& info) { return std::string(info.param.program); });

}  // namespace
