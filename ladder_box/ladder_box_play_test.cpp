// ladder_box end to end through the player: labels from the trace, colours from snapshots.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphkit/palette.h"
#include "tools/kitplay/play_checks.h"

namespace {

std::vector<std::string> Lines(const kitplay::PlayResult& r) { return kitplay::TraceLines(r.trace); }

using kitplay::StartsWith;

// The whole passes of a trace: each begins at its SelectDrawPage; the last one counts only when
// the program went on to close the window (a script's end cuts a pass short).
std::vector<std::vector<std::string>> Passes(const std::vector<std::string>& lines) {
  std::vector<std::vector<std::string>> passes;
  for (const std::string& line : lines) {
    if (StartsWith(line, "SelectDrawPage")) passes.emplace_back();
    if (!passes.empty()) passes.back().push_back(line);
  }
  if (!passes.empty() && passes.back().back() != "CloseGraphWindow") passes.pop_back();
  return passes;
}

// The text of the first DrawTextAt in the pass whose text starts with prefix ("" when none).
std::string Label(const std::vector<std::string>& pass, const std::string& prefix) {
  for (const std::string& line : pass) {
    if (!StartsWith(line, "DrawTextAt ")) continue;
    const std::size_t quote = line.find('"');
    if (line.compare(quote + 1, prefix.size(), prefix) == 0)
      return line.substr(quote + 1, line.size() - quote - 2);
  }
  return "";
}

// Values of one slider label over the passes, each change once.
std::vector<std::string> LabelChanges(const std::vector<std::vector<std::string>>& passes,
                                      const std::string& prefix) {
  std::vector<std::string> seen;
  for (const auto& pass : passes) {
    const std::string text = Label(pass, prefix);
    if (seen.empty() || seen.back() != text) seen.push_back(text);
  }
  return seen;
}

TEST(LadderBoxPlay, FirstPictureShowsTheStartValuesAndNoScene) {
  const kitplay::PlayResult r = kitplay::Play("ladder_box", "frames 2\nsnap first.png\nend\n");
  ASSERT_EQ(r.exitCode, 0) << r.errors;
  const std::vector<std::string> lines = Lines(r);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], "OpenGraphWindow 3 6 \"PROBLEMA SCARII SI A CUTIEI\"");
  const auto passes = Passes(lines);
  ASSERT_GE(passes.size(), 1u);
  const auto& first = passes[0];
  EXPECT_EQ(Label(first, "Dimensiune cutie a: "), "Dimensiune cutie a: 15.000");
  EXPECT_EQ(Label(first, "Dimensiune cutie b: "), "Dimensiune cutie b: 12.000");
  EXPECT_EQ(Label(first, "Lungime scara: "), "Lungime scara: 52.000");
  EXPECT_EQ(Label(first, "CALCULEAZA INALTIMEA"),
            "CALCULEAZA INALTIMEA PANA LA CARE TE POTI SUI PE O SCARA REZEMATA DE O CUTIE SI UN "
            "ZID.");
  EXPECT_EQ(Label(first, "h="), "");
  EXPECT_EQ(kitplay::CountLines(first, "SetPenStyle"), 0);
  EXPECT_EQ(kitplay::CountLines(first, "FillBar"), 0);

  // The second pass shows the first: knob a at 399 + 28.5, drawn at x = 428; the button outline;
  // nothing where the scene's frame would be.
  const kitplay::Snapshot snap = kitplay::ReadSnapshot(r, "first.png");
  ASSERT_EQ(snap.width, 800);
  EXPECT_TRUE(snap.Is(428, 10, gk::kWhite));
  EXPECT_TRUE(snap.Is(428, 30, gk::kWhite));
  EXPECT_TRUE(snap.Is(428, 25, gk::kBlack));
  EXPECT_TRUE(snap.Is(10, 50, gk::kRed));
  EXPECT_TRUE(snap.Is(130, 50, gk::kRed));
  EXPECT_TRUE(snap.Is(400, 519, gk::kBlack));
  EXPECT_TRUE(snap.Is(600, 300, gk::kBlack));
}

TEST(LadderBoxPlay, PressingTheButtonDrawsTheSolvedScene) {
  const kitplay::PlayResult r = kitplay::Play(
      "ladder_box", "mouse 70 50 1\nframes 2\nmouse 300 300 0\nframes 3\nsnap scene.png\nend\n");
  ASSERT_EQ(r.exitCode, 0) << r.errors;
  const auto passes = Passes(Lines(r));
  ASSERT_GE(passes.size(), 2u);
  const auto& pressed = passes[0];
  EXPECT_EQ(kitplay::CountLines(pressed, "FillBar 10 10 130 90"), 1);
  EXPECT_EQ(Label(pressed, "h="), "h=48.000");
  EXPECT_EQ(Label(pressed, "w="), "w=20.000");
  EXPECT_EQ(Label(pressed, "a="), "a=15.000");
  EXPECT_EQ(Label(pressed, "b="), "b=12.000");
  EXPECT_EQ(Label(pressed, "c="), "c=52.000");
  EXPECT_EQ(Label(pressed, "EROARE"), "");
  // Below the middle of the box's floor side and of the floor line; left of the wall.
  EXPECT_EQ(kitplay::CountLines(pressed, "DrawTextAt 120 "), 2);
  bool aBelowBox = false, wBelowFloor = false;
  for (const std::string& line : pressed) {
    aBelowBox = aBelowBox || (StartsWith(line, "DrawTextAt ") && line.find(" 524 \"a=") != std::string::npos);
    wBelowFloor = wBelowFloor || (StartsWith(line, "DrawTextAt ") && line.find(" 539 \"w=") != std::string::npos);
  }
  EXPECT_TRUE(aBelowBox);
  EXPECT_TRUE(wBelowFloor);
  // Released: no more calculations, the scene stays.
  const auto& released = passes[1];
  EXPECT_EQ(kitplay::CountLines(released, "FillBar 10 10 130 90"), 0);
  EXPECT_EQ(Label(released, "h="), "h=48.000");

  // Box 15 x 12 at 400 / 48 pixels a unit from (200, 519): filled pink; the frame white; the
  // ladder from (367, 519) to (200, 119) cyan; the wall yellow.
  const kitplay::Snapshot snap = kitplay::ReadSnapshot(r, "scene.png");
  ASSERT_EQ(snap.width, 800);
  EXPECT_TRUE(snap.Is(262, 470, gk::kPink));
  EXPECT_TRUE(snap.Is(500, 519, gk::kWhite));
  EXPECT_TRUE(snap.Is(600, 300, gk::kWhite));
  EXPECT_TRUE(snap.Is(400, 119, gk::kWhite));
  EXPECT_TRUE(snap.Is(242, 219, gk::kCyan));
  // The wall, 3 pixels wide, under the frame's left edge drawn after it.
  EXPECT_TRUE(snap.Is(199, 300, gk::kYellow));
  EXPECT_TRUE(snap.Is(200, 300, gk::kWhite));
}

TEST(LadderBoxPlay, SliderMovedAfterACalculationRescalesButKeepsTheSolution) {
  // Solved at 15 / 12 / 52, then knob a dragged to x = 499: a = 52.632 is now the widest span,
  // so the scale becomes 400 / 52.632 = 7.6 while the box keeps its calculated 15 x 12.
  const kitplay::PlayResult r = kitplay::Play(
      "ladder_box",
      "mouse 70 50 1\nframes 2\nmouse 430 25 1\nframes 2\nmouse 499 25 1\nframes 2\n"
      "mouse 499 25 0\nframes 2\nend\n");
  ASSERT_EQ(r.exitCode, 0) << r.errors;
  const auto passes = Passes(Lines(r));
  ASSERT_FALSE(passes.empty());
  const auto& last = passes.back();
  EXPECT_EQ(Label(last, "a="), "a=52.632");
  EXPECT_EQ(Label(last, "h="), "h=48.000");
  EXPECT_EQ(Label(last, "w="), "w=20.000");
  EXPECT_EQ(kitplay::CountLines(last, "DrawRect 200 519 314 428"), 1);
}

TEST(LadderBoxPlay, ButtonCountsAsHeldOnItsBorderOnly) {
  struct Case {
    const char* mouse;
    bool held;
  };
  for (const Case& k : {Case{"mouse 130 90 1", true}, Case{"mouse 10 10 1", true},
                        Case{"mouse 131 90 1", false}, Case{"mouse 130 91 1", false},
                        Case{"mouse 70 50 9", false}}) {
    const kitplay::PlayResult r =
        kitplay::Play("ladder_box", std::string(k.mouse) + "\nframes 2\nend\n");
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    const auto passes = Passes(Lines(r));
    ASSERT_GE(passes.size(), 1u);
    EXPECT_EQ(kitplay::CountLines(passes[0], "FillBar 10 10 130 90"), k.held ? 1 : 0) << k.mouse;
    EXPECT_EQ(Label(passes[0], "h=").empty(), !k.held) << k.mouse;
  }
}

TEST(LadderBoxPlay, HeldKnobFollowsTheMouseAndStopsAtTheTrackEnds) {
  // Taken 2.5 and 5 pixels from knob a's centre (427.5, 20); then the mouse goes left of the
  // track, right of it, and back inside far below it.
  const kitplay::PlayResult r = kitplay::Play(
      "ladder_box",
      "mouse 430 25 1\nframes 3\nmouse 100 25 1\nframes 2\nmouse 790 25 1\nframes 2\n"
      "mouse 589 300 1\nframes 2\nend\n");
  ASSERT_EQ(r.exitCode, 0) << r.errors;
  const auto passes = Passes(Lines(r));
  const std::vector<std::string> want = {
      "Dimensiune cutie a: 15.000", "Dimensiune cutie a: 16.316", "Dimensiune cutie a: 1.000",
      "Dimensiune cutie a: 200.000", "Dimensiune cutie a: 100.000"};
  EXPECT_EQ(LabelChanges(passes, "Dimensiune cutie a: "), want);
  EXPECT_EQ(LabelChanges(passes, "Dimensiune cutie b: "),
            std::vector<std::string>{"Dimensiune cutie b: 12.000"});
}

TEST(LadderBoxPlay, ShiftWithTheLeftButtonReleasesEveryKnob) {
  // Knob a taken and dragged onto knob b, which is taken too; both follow to x = 600; state 9
  // lets both go, and the left button alone far from them takes neither again.
  const kitplay::PlayResult r = kitplay::Play(
      "ladder_box",
      "mouse 430 25 1\nframes 3\nmouse 422 50 1\nframes 2\nmouse 600 50 1\nframes 2\n"
      "mouse 600 50 9\nframes 2\nmouse 700 50 1\nframes 3\nend\n");
  ASSERT_EQ(r.exitCode, 0) << r.errors;
  const auto passes = Passes(Lines(r));
  const std::vector<std::string> wantA = {
      "Dimensiune cutie a: 15.000", "Dimensiune cutie a: 16.316", "Dimensiune cutie a: 12.105",
      "Dimensiune cutie a: 105.789"};
  const std::vector<std::string> wantB = {
      "Dimensiune cutie b: 12.000", "Dimensiune cutie b: 12.105", "Dimensiune cutie b: 105.789"};
  EXPECT_EQ(LabelChanges(passes, "Dimensiune cutie a: "), wantA);
  EXPECT_EQ(LabelChanges(passes, "Dimensiune cutie b: "), wantB);
}

TEST(LadderBoxPlay, RightClickFlipsTheScaleOncePerPress) {
  // Solved at 15 / 12 / 52; then button states while the right button stays down (2, 3, 2, 10, 2),
  // a press with Shift (10), and the right button added to a held left one (1, 3, 1).
  // Common scale 400 / 48: the box reaches x = 325; separate scales 400 / 20: x = 500.
  std::string script = "mouse 70 50 1\nframes 2\n";
  for (int buttons : {0, 2, 3, 2, 10, 2, 0, 10, 0, 1, 3, 1, 0})
    script += "mouse 300 300 " + std::to_string(buttons) + "\nframes 2\n";
  const kitplay::PlayResult r = kitplay::Play("ladder_box", script + "end\n", true);
  ASSERT_EQ(r.exitCode, 0) << r.errors;
  // Each pass as its button state and the box's right edge, each change once.
  std::vector<std::string> seen;
  for (const auto& pass : Passes(Lines(r))) {
    std::string buttons, box;
    for (const std::string& line : pass) {
      if (StartsWith(line, "MouseButtons -> ")) buttons = line.substr(16);
      if (box.empty() && StartsWith(line, "DrawRect 200 519 ")) box = line.substr(17, 3);
    }
    const std::string step = buttons + ":" + box;
    if (!box.empty() && (seen.empty() || seen.back() != step)) seen.push_back(step);
  }
  const std::vector<std::string> want = {"1:325",  "0:325", "2:500", "3:500", "2:500",
                                         "10:500", "2:500", "0:500", "10:325", "0:325",
                                         "1:325",  "3:500", "1:500", "0:500"};
  EXPECT_EQ(seen, want);
}

TEST(LadderBoxPlay, ShortLadderShowsTheErrorLine) {
  // Knob c dragged to the left end: c = 1.
  const kitplay::PlayResult r = kitplay::Play(
      "ladder_box", "mouse 497 85 1\nframes 3\nmouse 0 85 1\nframes 2\nmouse 70 50 1\nframes 2\nend\n");
  ASSERT_EQ(r.exitCode, 0) << r.errors;
  const auto passes = Passes(Lines(r));
  ASSERT_FALSE(passes.empty());
  const auto& last = passes.back();
  EXPECT_EQ(Label(last, "Lungime scara: "), "Lungime scara: 1.000");
  EXPECT_EQ(Label(last, "h="), "h=0.707");
  EXPECT_EQ(Label(last, "w="), "w=0.707");
  EXPECT_EQ(Label(last, "EROARE"), "EROARE = 9.296 SOLUTIE IMPOSIBILA !");
  EXPECT_EQ(kitplay::CountLines(last, "DrawTextAt 280 100 "), 1);
  // The box fills the scene's width: 15 units over 400 pixels.
  EXPECT_EQ(kitplay::CountLines(last, "DrawRect 200 519 600 199"), 1);
}

TEST(LadderBoxPlay, LadderTooShortForATallBoxShowsTheErrorLine) {
  // Knob a to the left end, b to the right end, c to the left end: a = 1, b = 200, c = 1. No
  // ladder that short passes over the box: the first scan's legs and its err.
  const kitplay::PlayResult r = kitplay::Play(
      "ladder_box",
      "mouse 430 25 1\nframes 3\nmouse 0 25 1\nframes 2\nmouse 0 25 0\nframes 2\n"
      "mouse 422 50 1\nframes 3\nmouse 790 50 1\nframes 2\nmouse 790 50 0\nframes 2\n"
      "mouse 497 85 1\nframes 3\nmouse 0 85 1\nframes 2\nmouse 70 50 1\nframes 2\nend\n");
  ASSERT_EQ(r.exitCode, 0) << r.errors;
  const auto passes = Passes(Lines(r));
  ASSERT_FALSE(passes.empty());
  const auto& last = passes.back();
  EXPECT_EQ(Label(last, "a="), "a=1.000");
  EXPECT_EQ(Label(last, "b="), "b=200.000");
  EXPECT_EQ(Label(last, "c="), "c=1.000");
  EXPECT_EQ(Label(last, "h="), "h=0.707");
  EXPECT_EQ(Label(last, "w="), "w=0.707");
  EXPECT_EQ(Label(last, "EROARE"), "EROARE = 70.814 SOLUTIE IMPOSIBILA !");
}

TEST(LadderBoxPlay, AnyKeyEndsTheProgram) {
  for (const char* keys : {"key 65", "key 0 77", "close"}) {
    const kitplay::PlayResult r = kitplay::Play(
        "ladder_box", std::string("frames 2\n") + keys + "\nframes 1000\n", true);
    ASSERT_EQ(r.exitCode, 0) << keys << r.errors;
    const std::vector<std::string> lines = Lines(r);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], "KeyWaiting -> 1") << keys;
    EXPECT_EQ(lines.back(), "CloseGraphWindow") << keys;
    EXPECT_EQ(kitplay::CountLines(lines, "WaitKey"), 0) << keys;
  }
}

}  // namespace
