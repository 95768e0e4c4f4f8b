// End-to-end runs of the player on its test routine `kit_demo` (see demo.h for what it does).
#include <gtest/gtest.h>

#include <bit>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "graphkit/palette.h"
#include "graphkit/runtime.h"
#include "tools/kitplay/play_run.h"

namespace kitplay {
namespace {

namespace fs = std::filesystem;

std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// What kit_demo's window shows, kept as palette indices: blue, with the pixels put on it.
struct Screen {
  std::vector<uint8_t> index = std::vector<uint8_t>(800 * 600, uint8_t(gk::kBlue));
  void Put(int x, int y, int colour) { index[y * 800 + x] = uint8_t(colour); }
  std::vector<uint8_t> Rgb() const {
    std::vector<uint8_t> rgb;
    for (uint8_t i : index) {
      const gk::Rgb c = gk::kVgaPalette[i];
      rgb.insert(rgb.end(), {c.r, c.g, c.b});
    }
    return rgb;
  }
};

// Empty when the snapshot shows exactly `want`, else where it first differs.
std::string CompareSnapshot(const std::string& path, const Screen& want) {
  int w = 0, h = 0;
  const std::vector<uint8_t> got = ReadPngRgb(path, w, h);
  if (w != 800 || h != 600) return path + ": not an 800 x 600 picture";
  const std::vector<uint8_t> expected = want.Rgb();
  for (std::size_t i = 0; i < got.size(); ++i)
    if (got[i] != expected[i]) {
      const std::size_t pixel = i / 3;
      return path + ": pixel (" + std::to_string(pixel % 800) + ", " + std::to_string(pixel / 800) +
             ") differs";
    }
  return {};
}

int Count(const std::vector<std::string>& lines, const std::string& line) {
  return int(std::count(lines.begin(), lines.end(), line));
}

const std::string kOpening[] = {"OpenGraphWindow 3 6 \"kit_demo\"", "SeedRandomFromClock -> 0",
                                "SetBackColor " + std::to_string(gk::kBlue), "ClearScreen"};

const char kEveryCommand[] = R"(# seed, mouse and first key before the program starts
clock 1234
mouse 10 20 1
key 65
idle
snap first.png
mouse 30 40 2
text "B\"C"   # three keys
down 32
frames 3
up 32
idle
mouse 50 60 5
key 0 72      # one extended key
idle
snap shots/second.png
close
idle
snap never.png
)";

TEST(Player, EveryCommandDrivesTheProgram) {
  const PlayResult r = Play("kit_demo", kEveryCommand, true);
  ASSERT_EQ(r.exitCode, 0) << r.errors;
  EXPECT_EQ(r.errors, "");

  const std::string yellow = std::to_string(gk::kYellow);
  auto key = [](int c, int x, int y, int b) {
    return std::vector<std::string>{"WaitKey -> " + std::to_string(c),
                                    "MouseX -> " + std::to_string(x),
                                    "MouseY -> " + std::to_string(y),
                                    "MouseButtons -> " + std::to_string(b),
                                    "PlotPixel " + std::to_string(x) + " " + std::to_string(y) + " " +
                                        std::to_string(c)};
  };
  std::vector<std::string> want = {"OpenGraphWindow 3 6 \"kit_demo\"", "SeedRandomFromClock -> 1234",
                                   "SetBackColor " + std::to_string(gk::kBlue), "ClearScreen"};
  auto add = [&want](const std::vector<std::string>& more) { want.insert(want.end(), more.begin(), more.end()); };
  add(key(65, 10, 20, 1));
  add({"GetAsyncKeyState 32 -> 0"});
  add(key(66, 30, 40, 2));
  for (int f = 0; f < 3; ++f)
    add({"GetAsyncKeyState 32 -> -32768", "PlotPixel " + std::to_string(f) + " 0 " + yellow, "SelectShownPage 0"});
  add({"GetAsyncKeyState 32 -> 0"});
  add(key('"', 30, 40, 2));
  add({"GetAsyncKeyState 32 -> 0"});
  add(key('C', 30, 40, 2));
  add({"GetAsyncKeyState 32 -> 0", "WaitKey -> 0"});
  add(key(72, 50, 60, 5));
  add({"GetAsyncKeyState 32 -> 0", "WaitKey -> 0", "WaitKey -> 107", "CloseGraphWindow"});
  EXPECT_EQ(TraceLines(r.trace), want);

  Screen first;
  first.Put(10, 20, 65);
  EXPECT_EQ(CompareSnapshot(r.outDir + "/first.png", first), "");
  Screen second = first;
  second.Put(30, 40, 67);  // B, then " and C on the same spot
  for (int x = 0; x < 3; ++x) second.Put(x, 0, gk::kYellow);
  second.Put(50, 60, 72);
  EXPECT_EQ(CompareSnapshot(r.outDir + "/shots/second.png", second), "");
  EXPECT_FALSE(fs::exists(r.outDir + "/never.png"));  // the program ended at the close box
}

TEST(Player, TheSameScriptGivesTheSameBytes) {
  const PlayResult a = Play("kit_demo", kEveryCommand, true);
  const PlayResult b = Play("kit_demo", kEveryCommand, true);
  ASSERT_EQ(a.exitCode, 0) << a.errors;
  ASSERT_EQ(b.exitCode, 0) << b.errors;
  EXPECT_NE(a.outDir, b.outDir);
  EXPECT_EQ(a.trace, b.trace);
  for (const char* snap : {"/first.png", "/shots/second.png"}) {
    const std::string bytes = Bytes(a.outDir + snap);
    EXPECT_FALSE(bytes.empty()) << snap;
    EXPECT_EQ(bytes, Bytes(b.outDir + snap)) << snap;
  }
}

TEST(Player, AZeroAndTheNumberAfterItGoInAsOneKey) {
  // 2 + 30 characters overflow the 31-character queue: the oldest key gives way whole.
  const PlayResult r = Play("kit_demo", "key 0 72\ntext \"" + std::string(30, 'a') + "\"\nidle\n");
  ASSERT_EQ(r.exitCode, 0) << r.errors;
  const std::vector<std::string> lines = TraceLines(r.trace);
  EXPECT_EQ(Count(lines, "PlotPixel 0 0 97"), 30);
  EXPECT_EQ(lines.size(), std::size(kOpening) + 30);
}

TEST(Player, InputReadingsAreTracedOnlyOnRequest) {
  const PlayResult r = Play("kit_demo", "key 65\nidle\n");
  ASSERT_EQ(r.exitCode, 0) << r.errors;
  std::vector<std::string> want(std::begin(kOpening), std::end(kOpening));
  want.push_back("PlotPixel 0 0 65");
  EXPECT_EQ(TraceLines(r.trace), want);
}

// The demo makes four readings for a key before its held-key loop (WaitKey's poll, MouseX,
// MouseY, MouseButtons) and then one key-down poll before each frame; `up` right after the sync
// decides how many frames the loop shows.
TEST(Player, PollsAndFramesHoldTheScriptForTheirCount) {
  const struct {
    const char* sync;
    int frames;
  } cases[] = {{"polls 1", 0}, {"polls 4", 0}, {"polls 5", 1}, {"polls 8", 4},
               {"frames 1", 1}, {"frames 3", 3}, {"frames 7", 7}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sync);
    const PlayResult r = Play("kit_demo", std::string("key 65\ndown 32\n") + c.sync + "\nup 32\nidle\n");
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    const std::vector<std::string> lines = TraceLines(r.trace);
    EXPECT_EQ(Count(lines, "SelectShownPage 0"), c.frames);
    EXPECT_EQ(Count(lines, "PlotPixel " + std::to_string(c.frames) + " 0 " + std::to_string(gk::kYellow)), 0);
  }
}

TEST(Player, EndAndTheEndOfTheScriptStopTheRunAtOnce) {
  const struct {
    const char* script;
    std::size_t traceLines;  // the opening, then one line per key drawn
  } cases[] = {
      {"end\nkey 65\nidle\n", 0},                     // before the program starts
      {"", 4},                                        // at the first reading
      {"key 65\n", 4},                                // likewise: no sync to let the key in
      {"key 65\nidle\n", 5},
      {"key 65\nidle\nend\nkey 66\nidle\nsnap late.png\n", 5},
      {"key 65 66\nidle\nend\nsnap late.png\n", 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    const PlayResult r = Play("kit_demo", c.script);
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    const std::vector<std::string> lines = TraceLines(r.trace);
    ASSERT_EQ(lines.size(), c.traceLines);
    if (c.traceLines > 0) {
      EXPECT_EQ(lines[0], kOpening[0]);
    }
    EXPECT_EQ(Count(lines, "CloseGraphWindow"), 0);
    EXPECT_FALSE(fs::exists(r.outDir + "/late.png"));
  }
}

TEST(Player, AProgramThatEndsByItselfEndsTheRun) {
  const PlayResult r = Play("kit_demo", "key 27\nframes 5\nkey 65\n");
  ASSERT_EQ(r.exitCode, 0) << r.errors;
  const std::vector<std::string> lines = TraceLines(r.trace);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "CloseGraphWindow");
  EXPECT_EQ(lines.size(), std::size(kOpening) + 1);
}

// The demo's 'r' asks on the console how many random pixels to plot: the console is the
// player's own standard input and output, and the trace shows both calls.
TEST(Player, TheProgramsConsoleIsThePlayersStandardInputAndOutput) {
  const struct {
    const char* input;
    std::vector<int> answers;  // one per 'r'
  } cases[] = {
      {"3\n", {3}},
      {"  2   \n", {2}},
      {"2 9\n1\n", {2, 1}},     // the rest of a line is skipped
      {"-4\n", {-4}},
      {"abc\n7\n", {0, 7}},     // no number reads as 0
      {"12x\n", {0}},
      {"", {0, 0}},              // so does the end of the input
      {"5", {5, 0}},             // a last line without its end still counts
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    PlayOptions options;
    options.input = c.input;
    std::string script;
    for (std::size_t i = 0; i < c.answers.size(); ++i) script += "key 114\nidle\n";
    const PlayResult r = Play("kit_demo", script, options);
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    std::string output;
    std::vector<std::string> want(std::begin(kOpening), std::end(kOpening));
    std::vector<std::string> got = TraceLines(r.trace);
    // Every plotted pixel but the key's own is a random one: drop them before comparing.
    int randomPixels = 0;
    std::erase_if(got, [&randomPixels](const std::string& line) {
      const bool random = line.starts_with("PlotPixel ") && line != "PlotPixel 0 0 114";
      randomPixels += random;
      return random;
    });
    int wantPixels = 0;
    for (const int n : c.answers) {
      const std::string text = std::to_string(n);
      output += "pixels? " + text + " drawn\n";
      want.insert(want.end(), {"WriteText \"pixels? \"", "ReadInteger -> " + text,
                               "WriteText \"" + text + " drawn\\x0A\"", "PlotPixel 0 0 114"});
      wantPixels += std::max(n, 0);
    }
    EXPECT_EQ(r.output, output);
    EXPECT_EQ(got, want);
    EXPECT_EQ(randomPixels, wantPixels);
  }
}

// The demo's random pixels, traced with --trace-random: every number drawn, in order, next to
// what the program did with it. The numbers are checked against the kit's generator seeded as
// SeedRandomFromClock seeds it from the script's clock, and each real read back from its 17
// digits must be the very double drawn.
TEST(Player, RandomNumbersAreTracedOnlyOnRequest) {
  PlayOptions options;
  options.input = "3\n2\n";
  options.traceRandom = true;
  const std::string script = "clock 4321\nkey 114 114\nidle\n";
  const PlayResult r = Play("kit_demo", script, options);
  ASSERT_EQ(r.exitCode, 0) << r.errors;

  gk::SeedRandom(4321);
  std::vector<std::string> want = {"OpenGraphWindow 3 6 \"kit_demo\"", "SeedRandomFromClock -> 4321",
                                   "SetBackColor " + std::to_string(gk::kBlue), "ClearScreen"};
  std::vector<double> reals;
  for (const int n : {3, 2}) {
    want.insert(want.end(), {"WriteText \"pixels? \"", "ReadInteger -> " + std::to_string(n)});
    for (int i = 0; i < n; ++i) {
      const int x = gk::RandomInt(800), y = gk::RandomInt(600);
      const double colour = gk::RandomReal();
      reals.push_back(colour);
      char real[40];
      std::snprintf(real, sizeof real, "%.17g", colour);
      want.insert(want.end(), {"RandomInt 800 -> " + std::to_string(x), "RandomInt 600 -> " + std::to_string(y),
                               std::string("RandomReal -> ") + real,
                               "PlotPixel " + std::to_string(x) + " " + std::to_string(y) + " " +
                                   std::to_string(int(colour * 256))});
    }
    want.insert(want.end(), {"WriteText \"" + std::to_string(n) + " drawn\\x0A\"", "PlotPixel 0 0 114"});
  }
  const std::vector<std::string> lines = TraceLines(r.trace);
  EXPECT_EQ(lines, want);

  std::vector<double> traced;
  for (const std::string& line : lines)
    if (line.starts_with("RandomReal -> ")) traced.push_back(std::strtod(line.c_str() + 14, nullptr));
  ASSERT_EQ(traced.size(), reals.size());
  for (std::size_t i = 0; i < reals.size(); ++i)
    EXPECT_EQ(std::bit_cast<uint64_t>(traced[i]), std::bit_cast<uint64_t>(reals[i])) << i;

  // Without the flag the same run traces the same calls, without the random numbers.
  options.traceRandom = false;
  const PlayResult plain = Play("kit_demo", script, options);
  ASSERT_EQ(plain.exitCode, 0) << plain.errors;
  std::erase_if(want, [](const std::string& line) { return line.starts_with("Random"); });
  EXPECT_EQ(TraceLines(plain.trace), want);
}

TEST(Player, UnusableScriptsAndProgramsGiveStatusTwo) {
  const struct {
    const char* program;
    const char* script;
    const char* says;
  } cases[] = {
      {"kit_demo", "key 65\nidle\nmouse 1 2\n", "kitplay: script line 3: "},
      {"kit_demo", "# fine\nsnap ../out.png\n", "kitplay: script line 2: "},
      {"kit_demo", "key 65\nidle\nsnap a.png\nsnap a.png/b.png\n", "kitplay: script line 4: cannot write"},
      {"no_such_program", "", "no_such_program"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    const PlayResult r = Play(c.program, c.script);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.errors.find(c.says), std::string::npos) << r.errors;
  }
}

TEST(Player, ASnapNameWithANulByteIsRefusedBeforeAnythingIsWritten) {
  using namespace std::string_literals;
  const PlayResult r = Play("kit_demo", "key 65\nidle\nsnap a\0b.png\n"s);
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.errors.find("kitplay: script line 3: snap file names may not contain a NUL byte"), std::string::npos)
      << r.errors;
  EXPECT_FALSE(fs::exists(r.outDir + "/a"));
  EXPECT_EQ(r.trace, "");
}

TEST(Player, TheListIsWrittenOrTheRunFails) {
  const PlayResult ok = PlayShell("\"$KITPLAY\" --list > list.txt");
  ASSERT_EQ(ok.exitCode, 0) << ok.errors;
  const std::string list = Bytes(ok.outDir + "/list.txt");
  for (const char* name : {"free_rect\n", "free_box\n", "point_pairs\n", "ladder_box\n"})
    EXPECT_NE(list.find(name), std::string::npos) << list;
  const PlayResult full = PlayShell("exec \"$KITPLAY\" --list > /dev/full");
  EXPECT_EQ(full.exitCode, 2);
  EXPECT_NE(full.errors.find("kitplay: cannot write the list: No space left on device"), std::string::npos)
      << full.errors;
}

// Under a file size limit of 512 bytes (the shell's ulimit -f 1) a snapshot or a trace cannot be
// written whole: the player says so and ends with status 2 instead of dying of SIGXFSZ.
TEST(Player, AWriteBeyondTheFileSizeLimitIsReportedWithStatusTwo) {
  const struct {
    const char* command;
    const char* says;
  } cases[] = {
      {"printf 'key 65\\nidle\\nsnap a.png\\nkey 66\\nidle\\n' > s.txt; ulimit -f 1; "
       "exec \"$KITPLAY\" kit_demo --script s.txt --out out",
       "kitplay: script line 3: cannot write the snapshot: out/a.png: File too large"},
      {"printf 'text \"%030d\"\\nidle\\n' 0 > s.txt; ulimit -f 1; "
       "exec \"$KITPLAY\" kit_demo --script s.txt --trace t.txt --trace-input",
       "kitplay: cannot write the trace t.txt: File too large"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    const PlayResult r = PlayShell(c.command);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.errors.find(c.says), std::string::npos) << r.errors;
  }
}

TEST(Player, ASnapshotThatCannotBeWrittenLeavesNoPartOfItAndTheOldFileAsItWas) {
  const PlayResult r = PlayShell(
      "mkdir out && echo old > out/a.png && printf 'key 65\\nidle\\nsnap b.png\\n' > b.txt && "
      "printf 'key 65\\nidle\\nsnap a.png\\n' > a.txt; ulimit -f 1; "
      "\"$KITPLAY\" kit_demo --script b.txt --out out; echo $? > b.status; "
      "exec \"$KITPLAY\" kit_demo --script a.txt --out out");
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_EQ(Bytes(r.outDir + "/b.status"), "2\n") << r.errors;
  EXPECT_NE(r.errors.find("cannot write the snapshot: out/a.png: File too large"), std::string::npos) << r.errors;
  std::vector<std::string> files;
  for (const fs::directory_entry& e : fs::directory_iterator(r.outDir + "/out"))
    files.push_back(e.path().filename().string());
  EXPECT_EQ(files, std::vector<std::string>{"a.png"});
  const std::string old = Bytes(r.outDir + "/out/a.png");
  EXPECT_TRUE(old == "old\n") << "out/a.png now holds " << old.size() << " bytes";
}

TEST(Player, AScriptThatNeverEndsIsRefusedOrTimesOut) {
  const struct {
    const char* command;
    int status;
    const char* says;
  } cases[] = {
      {"exec \"$KITPLAY\" kit_demo --script /dev/zero",
       2, "kitplay: cannot read the script /dev/zero: more than 1048576 bytes, the most a script may hold"},
      // Opening a FIFO that nobody writes (or reads) waits for the other end; should the player
      // not time out, timeout(1) ends it with status 124 after a minute.
      {"mkfifo s.fifo && exec timeout 60 \"$KITPLAY\" kit_demo --script s.fifo --timeout 1",
       3, "kitplay: timed out after 1 s reading the script s.fifo\n"},
      {"mkfifo t.fifo && echo end > s.txt && "
       "exec timeout 60 \"$KITPLAY\" kit_demo --script s.txt --trace t.fifo --timeout 1",
       3, "kitplay: timed out after 1 s opening the trace t.fifo\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    const PlayResult r = PlayShell(c.command);
    EXPECT_EQ(r.exitCode, c.status);
    EXPECT_EQ(r.errors, std::string(c.says) + (c.status == 2 ? "\n" : "")) << r.errors;
  }
}

TEST(Player, ASnapThatWouldOverwriteTheTraceIsRefusedBeforeTheRun) {
  const PlayResult r = PlayShell(
      "echo old > t.png && printf 'key 65\\nidle\\nsnap t.png\\n' > s.txt && "
      "exec \"$KITPLAY\" kit_demo --script s.txt --trace t.png");
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_EQ(r.errors, "kitplay: script line 3: snap \"t.png\" would overwrite the trace t.png\n");
  EXPECT_EQ(Bytes(r.outDir + "/t.png"), "old\n");
}

TEST(Player, ASyncThatNeverComesTimesOutWithStatusThree) {
  // After 'w' the demo spins on KeyWaiting, never waiting for a key.
  const PlayResult r = Play("kit_demo", "key 119\nidle\nsnap never.png\n", false, 1);
  EXPECT_EQ(r.exitCode, 3);
  EXPECT_NE(r.errors.find("timed out"), std::string::npos) << r.errors;
  EXPECT_NE(r.errors.find("line 2"), std::string::npos) << r.errors;
  // The trace so far is written out before the exit.
  const std::vector<std::string> lines = TraceLines(r.trace);
  EXPECT_EQ(lines, std::vector<std::string>(std::begin(kOpening), std::end(kOpening)));
  EXPECT_FALSE(fs::exists(r.outDir + "/never.png"));
}

TEST(Player, AVeryLongTimeoutIsNoTimeout) {
  // A million readings of the demo's KeyWaiting loop before the keys that end it: a run long
  // enough that a time limit mistaken for one already passed would end it first.
  for (double seconds : {1e10, 1e300}) {
    SCOPED_TRACE(seconds);
    const PlayResult r = Play("kit_demo", "key 119\npolls 1000000\nkey 27\nidle\n", false, seconds);
    EXPECT_EQ(r.exitCode, 0) << r.errors;
    EXPECT_EQ(r.errors.find("timed out"), std::string::npos) << r.errors;
    const std::vector<std::string> lines = TraceLines(r.trace);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "CloseGraphWindow");
  }
}

TEST(Player, WaitingForAFrameWhileTheProgramWaitsForAKeyStopsAtOnce) {
  // Nothing can move this run on; the player says so instead of waiting for the timeout.
  const PlayResult r = Play("kit_demo", "key 65\nidle\nframes 1\n");
  EXPECT_EQ(r.exitCode, 3);
  EXPECT_NE(r.errors.find("script line 3"), std::string::npos) << r.errors;
  EXPECT_NE(r.errors.find("can never come"), std::string::npos) << r.errors;
  EXPECT_EQ(r.errors.find("timed out"), std::string::npos) << r.errors;
  EXPECT_EQ(TraceLines(r.trace).size(), std::size(kOpening) + 1);
}

// A program that only polls input, with the queue empty, shows no frame again; counted in
// readings, the player sees it long before the time limit (the guard here).
TEST(Player, WaitingForAFrameWhileTheProgramOnlyPollsStopsAtOnce) {
  const struct {
    const char* program;
    const char* script;
    const char* input;
  } cases[] = {
      {"kit_demo", "key 119\nframes 1\n", ""},           // spins on KeyWaiting
      {"kit_demo", "key 119\npolls 150000\nframes 1\n", ""},  // long after the script last moved
      {"surface_split", "frames 1\n", "0\n"},            // line mode: polls the mouse for vertices
      {"surface_split", "mouse 100 100 1\nframes 1\n", "1\n"},  // waits for the button's release
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.program) + ": " + c.script);
    PlayOptions options;
    options.input = c.input;
    options.timeoutSeconds = 60;
    const PlayResult r = Play(c.program, c.script, options);
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_EQ(r.errors.find("timed out"), std::string::npos) << r.errors;
    EXPECT_NE(r.errors.find("waits for a frame that can never come"), std::string::npos) << r.errors;
    // The same script stops at the same reading.
    EXPECT_EQ(Play(c.program, c.script, options).trace, r.trace);
  }
}

TEST(Player, ATimeoutWhileASnapshotIsWrittenLeavesNoPartOfIt) {
  // Hundreds of snapshots take seconds: the time limit falls while one is being written, and
  // while the film is still being made.
  std::string script = "film f.gif 1\nkey 65\nidle\n";
  for (int i = 0; i < 400; ++i) script += "snap a.png\n";
  const PlayResult r = Play("kit_demo", script, false, 1);
  EXPECT_EQ(r.exitCode, 3);
  EXPECT_NE(r.errors.find("kitplay: timed out after 1 s"), std::string::npos) << r.errors;
  // The trace so far is kept; the snapshot being written is not, nor any part of it, nor the
  // unfinished film.
  std::vector<std::string> want(std::begin(kOpening), std::end(kOpening));
  want.push_back("PlotPixel 0 0 65");
  EXPECT_EQ(TraceLines(r.trace), want);
  if (fs::exists(r.outDir)) {
    for (const fs::directory_entry& e : fs::directory_iterator(r.outDir))
      EXPECT_EQ(e.path().filename(), "a.png");
  }
}

// Beyond the file size limit the trace cannot be written whole: the one before stays as it was,
// and nothing else is left beside it. Written whole, it replaces the one before.
TEST(Player, ATraceIsPutInPlaceOnlyWhenWhole) {
  const std::string run =
      "echo old > t.txt && printf 'text \"%030d\"\\nidle\\n' 0 > s.txt; "
      "exec \"$KITPLAY\" kit_demo --script s.txt --trace t.txt --trace-input";
  const PlayResult limited = PlayShell("ulimit -f 1; " + run);
  EXPECT_EQ(limited.exitCode, 2);
  EXPECT_EQ(limited.errors, "kitplay: cannot write the trace t.txt: File too large\n");
  EXPECT_EQ(Bytes(limited.outDir + "/t.txt"), "old\n");
  std::vector<std::string> files;
  for (const fs::directory_entry& e : fs::directory_iterator(limited.outDir))
    files.push_back(e.path().filename().string());
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::string>{"s.txt", "t.txt"}));

  const PlayResult whole = PlayShell(run);
  EXPECT_EQ(whole.exitCode, 0) << whole.errors;
  const std::string trace = Bytes(whole.outDir + "/t.txt");
  EXPECT_GT(trace.size(), 512u);
  EXPECT_EQ(trace, Play("kit_demo", "text \"" + std::string(30, '0') + "\"\nidle\n", true).trace);
}

// The program's console output is an output like the others: when it cannot be written, the run
// ends with status 2 and the reason.
TEST(Player, ConsoleOutputThatCannotBeWrittenEndsTheRunWithStatusTwo) {
  const struct {
    const char* redirect;
    const char* says;
  } cases[] = {
      {"> /dev/full", "kitplay: cannot write the program's console output: No space left on device\n"},
      {">&-", "kitplay: cannot write the program's console output: Bad file descriptor\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.redirect);
    const PlayResult r = PlayShell(
        "printf 'key 114\\nidle\\n' > s.txt && echo 3 > in.txt && "
        "exec \"$KITPLAY\" kit_demo --script s.txt --trace t.txt < in.txt " + std::string(c.redirect));
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.errors, c.says);
    // The run stopped at the first write: the trace shows it and nothing after.
    const std::vector<std::string> lines = TraceLines(Bytes(r.outDir + "/t.txt"));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "WriteText \"pixels? \"");
  }
}

// The program's answers come from standard input: a trace or a snapshot written over that file
// would lose them, so such a run is refused before it starts.
TEST(Player, ATraceOrSnapshotThatIsStandardInputIsRefused) {
  const struct {
    const char* command;
    const char* says;
  } cases[] = {
      {"exec \"$KITPLAY\" kit_demo --script s.txt --trace in.txt < in.txt",
       "kitplay: --trace in.txt is the program's standard input\n"},
      {"ln in.txt link.txt && exec \"$KITPLAY\" kit_demo --script s.txt --trace link.txt < in.txt",
       "kitplay: --trace link.txt is the program's standard input\n"},
      {"exec \"$KITPLAY\" kit_demo --script s.txt --out .. < in.txt",
       "kitplay: script line 3: snap \"out/in.txt\" would overwrite the program's standard input\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    const PlayResult r = PlayShell("printf 'key 114\\nidle\\nsnap out/in.txt\\n' > s.txt && echo 3 > in.txt && " +
                                   std::string(c.command));
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.errors, c.says);
    EXPECT_EQ(Bytes(r.outDir + "/in.txt"), "3\n");
  }
}

// Every file that cannot be read or written is named with the system's reason.
TEST(Player, FilesThatCannotBeWrittenOrReadAreNamedWithTheReason) {
  const struct {
    const char* command;
    const char* says;
  } cases[] = {
      {"mkdir d && exec \"$KITPLAY\" kit_demo --script s.txt --trace d",
       "kitplay: cannot write the trace d: Is a directory\n"},
      {"exec \"$KITPLAY\" kit_demo --script s.txt --trace no/t.txt",
       "kitplay: cannot write the trace no/t.txt: No such file or directory\n"},
      {"mkdir -p o/a.png && exec \"$KITPLAY\" kit_demo --script s.txt --out o",
       "kitplay: script line 3: cannot write the snapshot: o/a.png: Is a directory\n"},
      {"touch o && exec \"$KITPLAY\" kit_demo --script s.txt --out o",
       "kitplay: script line 3: cannot write the snapshot: o: Not a directory\n"},
      {"mkdir d && exec \"$KITPLAY\" kit_demo --script d",
       "kitplay: cannot read the script d: Is a directory\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    const PlayResult r = PlayShell("printf 'key 65\\nidle\\nsnap a.png\\n' > s.txt && " + std::string(c.command));
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.errors, c.says);
  }
}

TEST(Player, ConsoleLinesOfTheScriptComeBeforeStandardInput) {
  // kit_demo reads a number at each 'r': the script's line first, then standard input's, then 0.
  PlayOptions options;
  options.input = "2\n";
  const PlayResult r = Play("kit_demo", "console \" 3 \"\nkey 114 114 114\nidle\n", options);
  ASSERT_EQ(r.exitCode, 0) << r.errors;
  EXPECT_EQ(r.output, "pixels? 3 drawn\npixels? 2 drawn\npixels? 0 drawn\n");
}

}  // namespace
}  // namespace kitplay
