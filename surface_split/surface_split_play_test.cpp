// surface_split end to end: the program run by the player from scripts, with its console answer
// on standard input, checked through its trace of kit calls, its console output and snapshots.
// The cuts it should draw come from the area search run here in the order the program runs it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "area_detach.h"
#include "graphkit/palette.h"
#include "graphkit/runtime.h"
#include "surface_candidates.h"
#include "surface_geometry.h"
#include "tools/kitplay/play_checks.h"

namespace surface_split {
namespace {

struct Pt {
  int x, y;
};

const char kQuestion[] = "Vrei sa detasezi printr-un punct ? (1=Da,0=Nu):";
const char kCandidatePrompt[] = "Fata de ce punct detasezi ? < 1>:";
const int kCandidateAnswerX = 10 + 8 * 33;  // right after the candidate prompt

const std::vector<Pt> kTriangle = {{300, 400}, {600, 150}, {700, 450}};  // area 57500
const std::vector<Pt> kSquare = {{300, 100}, {500, 100}, {500, 300}, {300, 300}};  // area 40000

// ---- scripts ----

std::string Mouse(Pt p, int buttons) {
  return "mouse " + std::to_string(p.x) + " " + std::to_string(p.y) + " " + std::to_string(buttons) + "\npolls 8\n";
}
// A click as a hand makes it: the mouse moves there, the button goes down, then up.
std::string Click(Pt p) { return Mouse(p, 0) + Mouse(p, 1) + Mouse(p, 0); }
std::string RightClick(Pt p) { return Mouse(p, 0) + Mouse(p, 2) + Mouse(p, 0); }
// Vertices by left clicks, ended by the right button at the last one.
std::string Vertices(const std::vector<Pt>& points) {
  std::string s;
  for (const Pt& p : points) s += Click(p);
  return s + RightClick(points.back());
}
// Line mode: press at s, release, move to e, press there, release.
std::string Direction(Pt s, Pt e) { return Click(s) + Mouse(e, 0) + Mouse(e, 1) + Mouse(e, 0); }
// Typed characters then Enter, and time for the program to act on them.
std::string Answer(const std::string& text) {
  std::string s = text.empty() ? "" : "text \"" + text + "\"\n";
  return s + "key 13\npolls 60\n";
}

kitplay::PlayResult PlaySplit(const std::string& script, const std::string& console = "0\n") {
  kitplay::PlayResult r = kitplay::Play("surface_split", script, {.input = console});
  EXPECT_EQ(r.exitCode, 0) << r.errors;
  return r;
}

// ---- traces ----

using kitplay::CallLine;
using kitplay::CountLines;
using kitplay::StartsWith;

// The trace's kit calls; the console's own lines are left out.
std::vector<std::string> Calls(const kitplay::PlayResult& r) {
  std::vector<std::string> out;
  for (const std::string& l : kitplay::TraceLines(r.trace))
    if (!StartsWith(l, "WriteText ") && !StartsWith(l, "ReadInteger ")) out.push_back(l);
  return out;
}

// The calls without the rubber-band line (grey lines and their black erasing).
std::vector<std::string> WithoutRubberBand(const std::vector<std::string>& lines) {
  const std::string grey = "SetDrawColor " + std::to_string(gk::kGrey);
  const std::string black = "SetDrawColor " + std::to_string(gk::kBlack);
  std::vector<std::string> out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if ((lines[i] == grey || lines[i] == black) && i + 1 < lines.size() && StartsWith(lines[i + 1], "DrawLine ")) {
      ++i;
      continue;
    }
    out.push_back(lines[i]);
  }
  return out;
}

int Count(const std::vector<std::string>& lines, const std::string& line) {
  int n = 0;
  for (const std::string& l : lines) n += l == line;
  return n;
}

// Index of the first line equal to `line` at or after `from`; lines.size() when none.
std::size_t Find(const std::vector<std::string>& lines, const std::string& line, std::size_t from = 0) {
  for (std::size_t i = from; i < lines.size(); ++i)
    if (lines[i] == line) return i;
  return lines.size();
}

std::size_t FindPrefix(const std::vector<std::string>& lines, const std::string& prefix, std::size_t from = 0) {
  for (std::size_t i = from; i < lines.size(); ++i)
    if (StartsWith(lines[i], prefix)) return i;
  return lines.size();
}

std::vector<std::string> Slice(const std::vector<std::string>& lines, std::size_t from, std::size_t to) {
  return std::vector<std::string>(lines.begin() + std::ptrdiff_t(from), lines.begin() + std::ptrdiff_t(to));
}

std::string Colour(int c) { return "SetDrawColor " + std::to_string(c); }
std::string Quoted(const std::string& op, int x, int y, const std::string& text) {
  return op + " " + std::to_string(x) + " " + std::to_string(y) + " \"" + text + "\"";
}
std::string Text(int x, int y, const std::string& text) { return Quoted("DrawTextAt", x, y, text); }
int Round(double v) { return int(gk::RoundHalfEven(v)); }

const std::vector<std::string> kFrame = {Colour(gk::kWhite), "ScreenMaxX -> 799", "ScreenMaxY -> 599",
                                         "DrawRect 251 51 798 598"};
const std::vector<std::string> kStrip = {"ScreenMaxX -> 799", "FillBar 0 0 799 50", Colour(gk::kWhite)};

void Append(std::vector<std::string>& to, const std::vector<std::string>& lines) {
  to.insert(to.end(), lines.begin(), lines.end());
}

std::vector<std::string> Outline(int colour, const std::vector<RealPoint>& p) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const RealPoint& a = p[i];
    const RealPoint& b = p[(i + 1) % p.size()];
    out.push_back(Colour(colour));
    out.push_back(CallLine("DrawLine", {Round(a.x), Round(a.y), Round(b.x), Round(b.y)}));
  }
  return out;
}

// A prompt and the characters typed into it, each 8 pixels right of the one before.
std::vector<std::string> Prompt(const std::string& prompt, const std::string& typed) {
  std::vector<std::string> out = {Text(10, 10, prompt), "SetTextAnchor 0 0"};
  int x = 10 + 8 * int(prompt.size());
  for (char c : typed) {
    out.push_back(Text(x, 10, std::string(1, c)));
    x += 8;
  }
  return out;
}

std::vector<RealPoint> Real(const std::vector<Pt>& p) {
  std::vector<RealPoint> out;
  for (const Pt& q : p) out.push_back(RealPoint{double(q.x), double(q.y)});
  return out;
}

std::string Coordinates(RealPoint p) { return "(" + gk::FormatReal(p.x, 0, 2) + "," + gk::FormatReal(p.y, 0, 2) + ")"; }

// The program's model run here as the program runs it: the surface and cut settings, the
// candidates and the choice, then the area search for each running sum.
struct Model {
  Model(const std::vector<Pt>& clicked, int32_t mode, double angle, RealPoint pivot, int32_t chosen) {
    State = SurfaceSplitState{};
    State.surfaceCount = int32_t(clicked.size());
    for (std::size_t i = 0; i < clicked.size(); ++i) State.Surface[i + 1] = RealPoint{double(clicked[i].x), double(clicked[i].y)};
    State.CutMode = mode;
    State.CutAngle = angle;
    State.Pivot = pivot;
    FindCandidates();
    for (int32_t i = 1; i <= State.candidateCount; ++i) candidates.push_back(State.Candidates[i]);
    RotateToVertex(chosen);
    for (int32_t i = 1; i <= State.surfaceCount; ++i) surface.push_back(State.Surface[i]);
    total = PolygonArea(State.surfaceCount, State.Surface);
  }
  // The ordered cut points for this sum; false when the search gives up.
  bool Cut(double sum, std::vector<RealPoint>& points) {
    points.clear();
    if (!DetachArea(sum)) return false;
    OrderCutPoints();
    for (int32_t i = 1; i <= State.cutCount; ++i) points.push_back(State.CutPoints[i]);
    return true;
  }
  std::vector<RealPoint> candidates, surface;
  double total = 0;
};

// The yellow stretch of a pair and its panel line.
std::vector<std::string> CutLines(const std::vector<RealPoint>& points, int& panelLine) {
  std::vector<std::string> out;
  for (std::size_t k = 0; k + 1 < points.size(); k += 2) {
    const RealPoint a = points[k], b = points[k + 1];
    out.push_back(Colour(gk::kYellow));
    out.push_back(CallLine("DrawLine", {Round(a.x), Round(a.y), Round(b.x), Round(b.y)}));
    if (panelLine > 50) {
      panelLine = 10;
      out.push_back("ScreenMaxY -> 599");
      out.push_back("FillBar 0 0 250 599");
    }
    out.push_back(Text(1, panelLine * 9, Coordinates(a) + "-" + Coordinates(b)));
    ++panelLine;
  }
  return out;
}

std::string Remaining(double total, double removed, const std::string& shown) {
  return "A mai ramas " + gk::FormatReal(total - removed, 4, 4) + " cat mai scoti <" + shown + ">:";
}

// Pixels that are not black in the rectangle (x1, y1) - (x2, y2), corners included.
int Lit(const kitplay::Snapshot& s, int x1, int y1, int x2, int y2) {
  int n = 0;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) n += !s.Is(x, y, gk::kBlack);
  return n;
}

kitplay::Snapshot Snap(const kitplay::PlayResult& r, const std::string& name) {
  kitplay::Snapshot s = kitplay::ReadSnapshot(r, name);
  EXPECT_EQ(s.width, 800);
  EXPECT_EQ(s.height, 600);
  return s;
}

// ---- the whole dialogue ----

TEST(SurfaceSplitPlay, LineModeFromTheConsoleQuestionToTheLastAmount) {
  const Pt s{300, 520}, e{700, 520};
  const std::string script = Vertices(kTriangle) + Direction(s, e) + Answer("") + Answer("") + Answer("10000") +
                             Answer("") + Answer("99999");
  const kitplay::PlayResult r = PlaySplit(script, "0\n");
  EXPECT_EQ(r.output, kQuestion);

  Model m(kTriangle, 0, 0, {0, 0}, 1);
  ASSERT_EQ(m.candidates.size(), 2u);
  std::vector<std::string> want = {"OpenGraphWindow 3 6 \"DETASARE DE SUPRAFETE\"", "ClearScreen"};
  Append(want, kFrame);
  for (const Pt& p : kTriangle) Append(want, {Colour(gk::kLightRed), CallLine("DrawCircle", {p.x, p.y, 2})});
  Append(want, {Colour(gk::kWhite), CallLine("DrawLine", {s.x, s.y, e.x, e.y})});
  Append(want, Outline(gk::kRed, Real(kTriangle)));
  Append(want, {Colour(gk::kLightGreen), "SetFont 0 0 2", "SetTextAnchor 0 0"});
  for (std::size_t c = 0; c < m.candidates.size(); ++c) {
    const int x = Round(m.candidates[c].x), y = Round(m.candidates[c].y);
    Append(want, {CallLine("DrawCircle", {x, y, 4}), Text(x, y, gk::FormatInt(int64_t(c + 1), 2))});
  }
  Append(want, {"SetFillMode 1 0"});
  Append(want, kStrip);
  Append(want, Prompt(kCandidatePrompt, ""));
  Append(want, {"ClearScreen", Colour(gk::kLightRed)});
  Append(want, Outline(gk::kLightRed, m.surface));
  for (const RealPoint& p : m.surface) want.push_back(CallLine("DrawCircle", {Round(p.x), Round(p.y), 2}));
  Append(want, kFrame);

  // Enter at once detaches 0; "10000" then 10000; Enter again repeats it; 99999 is too much.
  const struct { std::string typed; double amount; } steps[] = {{"", 0}, {"10000", 10000}, {"", 10000}, {"99999", 99999}};
  double removed = 0;
  std::string shown = gk::FormatReal(m.total, 4, 4);
  std::vector<RealPoint> points;
  int panelLine = 10;
  for (const auto& step : steps) {
    Append(want, kStrip);
    Append(want, Prompt(Remaining(m.total, removed, shown), step.typed));
    shown = step.typed.empty() ? gk::FormatReal(step.amount, 4, 4) : step.typed;
    removed += step.amount;
    if (removed <= m.total) {
      ASSERT_TRUE(m.Cut(removed, points));
    }
    Append(want, CutLines(points, panelLine));
  }
  want.push_back("CloseGraphWindow");
  EXPECT_EQ(WithoutRubberBand(Calls(r)), want);
}

TEST(SurfaceSplitPlay, PointModeCutsFromThePivotAndNeverDrawsIt) {
  // The pivot (260, 100) outside the triangle; the first candidate is (300, 400). 10000 from it
  // is the cut from about (409.17, 309.02) to (491.16, 423.89).
  const kitplay::PlayResult r = PlaySplit(Vertices(kTriangle) + Click({260, 100}) + Answer("") + Answer("10000"), "1\n");
  EXPECT_EQ(r.output, kQuestion);
  const std::vector<std::string> lines = Calls(r);
  // Nothing is drawn between the last vertex mark and the red outline.
  const std::size_t lastMark = Find(lines, CallLine("DrawCircle", {700, 450, 2}));
  ASSERT_LT(lastMark + 2, lines.size());
  EXPECT_EQ(lines[lastMark + 1], Colour(gk::kRed));
  EXPECT_EQ(lines[lastMark + 2], "DrawLine 300 400 600 150");
  // Candidates (300, 400) and (600, 150), numbered in vertex order.
  EXPECT_EQ(Count(lines, Text(300, 400, " 1")), 1);
  EXPECT_EQ(Count(lines, Text(600, 150, " 2")), 1);
  EXPECT_EQ(Count(lines, Text(1, 90, "(409.17,309.02)-(491.16,423.89)")), 1);
  EXPECT_EQ(Count(lines, "DrawLine 409 309 491 424"), 1);
}

TEST(SurfaceSplitPlay, TheConsoleAnswerChoosesTheMode) {
  // After the vertices, one click at (260, 100). In point mode it is the pivot and the
  // candidates follow at once: for every non-zero answer the tangent points, (300, 400) first.
  // In line mode the click starts the rubber-band line, and no candidate shows before a second
  // press. Text that is no number, no input at all, and a line longer than 4096 characters read
  // as 0.
  struct Case { const char* input; bool pointMode; Pt firstCandidate; };
  const Case cases[] = {{"1\n", true, {300, 400}},  {"  1  and more\n", true, {300, 400}},
                        {"2\n", true, {300, 400}},  {"-1\n", true, {300, 400}},
                        {"0\n", false, {}},         {"abc\n", false, {}},
                        {"1x\n", false, {}},        {"", false, {}}};
  const std::string longLine = "1" + std::string(5000, ' ') + "\n";
  std::vector<Case> all(std::begin(cases), std::end(cases));
  all.push_back(Case{longLine.c_str(), false, {}});
  for (const Case& c : all) {
    const kitplay::PlayResult r = PlaySplit(Vertices(kTriangle) + Click({260, 100}) + "polls 20\n", c.input);
    EXPECT_EQ(r.output, kQuestion) << c.input;
    const std::vector<std::string> lines = Calls(r);
    EXPECT_EQ(CountLines(lines, "DrawLine 260 100 ") > 0, !c.pointMode) << c.input;
    const std::size_t numbers = Find(lines, "SetFont 0 0 2");
    EXPECT_EQ(numbers < lines.size(), c.pointMode) << c.input;
    if (c.pointMode) {
      const Pt& f = c.firstCandidate;
      EXPECT_EQ(Count(lines, Text(f.x, f.y, " 1")), 1) << c.input;
    }
  }
}

// ---- vertex entry ----

TEST(SurfaceSplitPlay, VerticesAreTheReleasePointsOfLeftClicksAlone) {
  // Pressed at (300, 400) and dragged to (320, 410) before the release; a press with Shift held
  // (buttons 9) is no click.
  const std::string script = Mouse({300, 400}, 0) + Mouse({300, 400}, 1) + Mouse({310, 405}, 1) +
                             Mouse({320, 410}, 1) + Mouse({320, 410}, 0) + Mouse({500, 500}, 9) +
                             Mouse({500, 500}, 0) + Click({600, 150}) + RightClick({700, 450}) + "polls 20\n";
  const std::vector<std::string> lines = Calls(PlaySplit(script));
  const std::string mark = Colour(gk::kLightRed);
  std::vector<std::string> marks;
  for (std::size_t i = 0; i + 1 < lines.size(); ++i)
    if (lines[i] == mark && StartsWith(lines[i + 1], "DrawCircle ")) marks.push_back(lines[i + 1]);
  EXPECT_EQ(marks, (std::vector<std::string>{"DrawCircle 320 410 2", "DrawCircle 600 150 2"}));
}

TEST(SurfaceSplitPlay, TheRightButtonEndsVertexEntry) {
  // After the right click, left clicks start the direction instead of adding vertices.
  const std::string script = Vertices(kTriangle) + Direction({300, 520}, {700, 520}) + "polls 20\n";
  const std::vector<std::string> lines = Calls(PlaySplit(script));
  EXPECT_EQ(CountLines(lines, "DrawCircle 300 520"), 0);
  EXPECT_EQ(CountLines(lines, "DrawCircle 700 520"), 0);
  const std::vector<std::string> kept = WithoutRubberBand(lines);
  const std::size_t white = Find(kept, "DrawLine 300 520 700 520");
  ASSERT_LT(white, kept.size());
  EXPECT_EQ(kept[white - 1], Colour(gk::kWhite));
  EXPECT_EQ(kept[white + 1], Colour(gk::kRed));  // then the outline
}

// Points along the line from a to b, one for each pixel column or row (whichever the line
// spans more of), without the first and last 3 (where other marks may lie).
std::vector<Pt> LinePixels(Pt a, Pt b) {
  std::vector<Pt> out;
  const int steps = std::max(std::abs(b.x - a.x), std::abs(b.y - a.y));
  for (int k = 3; k <= steps - 3; ++k)
    out.push_back(Pt{Round(a.x + double(b.x - a.x) * k / steps), Round(a.y + double(b.y - a.y) * k / steps)});
  return out;
}

TEST(SurfaceSplitPlay, TheRubberBandStaysWhileTheMouseRestsAndMovesWithIt) {
  // The line is drawn once for each place the mouse rests, the old one drawn over in black only
  // when the end moves; so a picture taken while the mouse rests shows it. A press leaves it
  // white; a key instead takes it away.
  const Pt s{300, 520}, e1{650, 520}, e2{650, 570};
  const std::string grey = Colour(gk::kGrey), black = Colour(gk::kBlack);
  auto line = [](Pt a, Pt b) { return CallLine("DrawLine", {a.x, a.y, b.x, b.y}); };
  struct Case {
    const char* what;
    std::string end;               // the script after the mouse rested at e2
    std::vector<std::string> last;  // the calls that end the entry
  };
  const Case cases[] = {
      {"a press", Mouse(e2, 1) + "polls 20\n", {Colour(gk::kWhite), line(s, e2)}},
      {"a key", "key 49\npolls 20\n", {black, line(s, e2)}},
  };
  for (const Case& c : cases) {
    const std::string script = Vertices(kTriangle) + Click(s) + "polls 40\n" + Mouse(e1, 0) + "polls 40\nsnap one.png\n" +
                               Mouse(e2, 0) + "polls 40\nsnap two.png\n" + c.end;
    const kitplay::PlayResult r = PlaySplit(script);
    const std::vector<std::string> lines = Calls(r);
    const std::size_t from = Find(lines, CallLine("DrawCircle", {700, 450, 2})) + 1;
    const std::size_t to = Find(lines, Colour(gk::kRed), from);
    ASSERT_LT(to, lines.size()) << c.what;
    std::vector<std::string> want = {grey, line(s, s), black, line(s, s), grey, line(s, e1), black, line(s, e1),
                                     grey, line(s, e2)};
    Append(want, c.last);
    EXPECT_EQ(Slice(lines, from, to), want) << c.what;

    // While the mouse rests at e1 the grey line is on the screen; once it rests at e2 the new
    // line is, and the old one is gone.
    const kitplay::Snapshot one = Snap(r, "one.png"), two = Snap(r, "two.png");
    int greyOne = 0, greyTwo = 0, leftOne = 0;
    const std::vector<Pt> first = LinePixels(s, e1), second = LinePixels(s, e2);
    for (const Pt& p : first) {
      greyOne += one.Is(p.x, p.y, gk::kGrey);
      leftOne += !two.Is(p.x, p.y, gk::kBlack);
    }
    // The slanted line's pixels lie within one row of the ideal line.
    for (const Pt& p : second)
      greyTwo += two.Is(p.x, p.y - 1, gk::kGrey) || two.Is(p.x, p.y, gk::kGrey) || two.Is(p.x, p.y + 1, gk::kGrey);
    EXPECT_EQ(greyOne, int(first.size())) << c.what;
    EXPECT_EQ(greyTwo, int(second.size())) << c.what;
    EXPECT_LE(leftOne, 3) << c.what << ": only where the two lines still share pixels near s";
  }
}

TEST(SurfaceSplitPlay, AKeyEndsVertexEntryAndIsTheFirstPromptsFirstKey) {
  // The key '2' ends the entry; one press and release lets the direction pass (S = E, angle
  // 4π, a level line: candidates (600, 150) and (700, 450)); the prompt shows and keeps the 2.
  const std::string script = Click(kTriangle[0]) + Click(kTriangle[1]) + Click(kTriangle[2]) + "key 50\npolls 8\n" +
                             Click({400, 550}) + "polls 20\n" + Answer("");
  const std::vector<std::string> lines = Calls(PlaySplit(script));
  EXPECT_EQ(CountLines(lines, "DrawCircle 400 550"), 0);
  const std::size_t prompt = Find(lines, Text(10, 10, kCandidatePrompt));
  ASSERT_LT(prompt + 2, lines.size());
  EXPECT_EQ(lines[prompt + 2], Text(kCandidateAnswerX, 10, "2"));
  // Candidate 2 (700, 450) became vertex 1 of the light red outline.
  const std::size_t outline = Find(lines, "ClearScreen", prompt);
  ASSERT_LT(outline + 3, lines.size());
  EXPECT_EQ(lines[outline + 3], "DrawLine 700 450 300 400");
}

TEST(SurfaceSplitPlay, Clicks200AndNoMore) {
  std::vector<Pt> points;
  for (int k = 0; k < 201; ++k) points.push_back(Pt{260 + 2 * k, 100 + (k * k) % 480});
  std::string script;
  for (const Pt& p : points) script += Click(p);
  script += RightClick(points.back()) + Click({300, 590}) + "polls 20\n" + Answer("") + "polls 20\n";
  const std::vector<std::string> lines = Calls(PlaySplit(script));
  int marks = 0;
  for (std::size_t i = 0; i + 1 < lines.size(); ++i)
    marks += lines[i] == Colour(gk::kLightRed) && StartsWith(lines[i + 1], "DrawCircle ") && lines[i + 1].back() == '2';
  EXPECT_EQ(marks, 200);
  EXPECT_EQ(CountLines(lines, CallLine("DrawCircle", {points[200].x, points[200].y})), 0);
  // The red outline has 200 edges, the last from vertex 200 back to vertex 1; so has the light
  // red one after the choice.
  const std::vector<std::string> kept = WithoutRubberBand(lines);
  const std::size_t red = Find(kept, Colour(gk::kRed));
  const std::size_t numbers = Find(kept, Colour(gk::kLightGreen), red);
  ASSERT_LT(numbers, kept.size());
  const std::vector<std::string> outline = Slice(kept, red, numbers);
  EXPECT_EQ(CountLines(outline, "DrawLine "), 200);
  EXPECT_EQ(outline.back(), CallLine("DrawLine", {points[199].x, points[199].y, points[0].x, points[0].y}));
  const std::size_t chosen = Find(kept, "ClearScreen", numbers);
  ASSERT_LT(chosen, kept.size());
  EXPECT_EQ(CountLines(Slice(kept, chosen, kept.size()), "DrawLine "), 200);
}

// ---- the candidate prompt ----

TEST(SurfaceSplitPlay, TheCandidateAnswerPicksVertexOne) {
  // Line mode at a level direction: candidates 1 (600, 150) and 2 (700, 450). A number that
  // names no candidate is taken as candidate 1.
  struct Case { std::string typed; Pt first; };
  const Case cases[] = {{"", {600, 150}}, {"1", {600, 150}}, {"2", {700, 450}}, {"0", {600, 150}},
                        {"3", {600, 150}}, {"x", {600, 150}}, {"-1", {600, 150}}, {"9999999999", {600, 150}},
                        {"4294967297", {600, 150}}};
  for (const Case& c : cases) {
    const std::vector<std::string> lines =
        Calls(PlaySplit(Vertices(kTriangle) + Direction({300, 520}, {700, 520}) + Answer(c.typed)));
    const std::size_t outline = Find(lines, "ClearScreen", Find(lines, Text(10, 10, kCandidatePrompt)));
    ASSERT_LT(outline + 3, lines.size()) << c.typed;
    EXPECT_TRUE(StartsWith(lines[outline + 3], CallLine("DrawLine", {c.first.x, c.first.y}))) << c.typed << ": " << lines[outline + 3];
  }
}

// ---- the line editor ----

TEST(SurfaceSplitPlay, TheEditorKeepsTenCharactersAndBackspaceClearsACell) {
  // Backspace on the empty answer does nothing; of "123456789012" the last two are not kept;
  // three Backspaces take back 0, 9 and 8; the answer 1234567 ends the program.
  const std::string script =
      Vertices(kTriangle) + Direction({300, 520}, {700, 520}) + Answer("") + "key 8\npolls 8\n" +
      "text \"123456789012\"\npolls 40\nkey 8 8 8\npolls 20\n" + Answer("");
  const std::vector<std::string> lines = Calls(PlaySplit(script));
  const std::string prompt = Remaining(57500, 0, "57500.0000");
  const std::size_t at = Find(lines, Text(10, 10, prompt));
  ASSERT_LT(at, lines.size());
  const int x0 = 10 + 8 * int(prompt.size());
  std::vector<std::string> want = {Text(10, 10, prompt), "SetTextAnchor 0 0"};
  for (int i = 0; i < 10; ++i) want.push_back(Text(x0 + 8 * i, 10, std::string(1, "1234567890"[i])));
  for (int i = 0; i < 3; ++i) {
    const int x = x0 + 8 * (10 - i);
    Append(want, {"SetFillMode 1 0", CallLine("FillBar", {x - 8, 10, x - 1, 25}), Text(x, 10, " ")});
  }
  // 1234567 is more than the whole area, and no cut was made before: nothing is drawn, and the
  // window closes.
  want.push_back("CloseGraphWindow");
  EXPECT_EQ(Slice(lines, at, lines.size()), want);
}

TEST(SurfaceSplitPlay, BackspaceLeavesNoPartOfTheCharacterBehind) {
  // "gjy" reach into the lower half of the 16-pixel cell, "W@" are the widest; after five
  // Backspaces nothing of them is left, above or below, nor beside the cells.
  const std::string script = Vertices(kTriangle) + Direction({300, 520}, {700, 520}) + Answer("") +
                             "text \"gjyW@\"\npolls 20\nsnap typed.png\nkey 8 8 8 8 8\npolls 30\nsnap erased.png\n";
  const kitplay::PlayResult r = PlaySplit(script);
  const int x0 = 10 + 8 * int(Remaining(57500, 0, "57500.0000").size());
  const kitplay::Snapshot typed = Snap(r, "typed.png"), erased = Snap(r, "erased.png");
  EXPECT_GT(Lit(typed, x0, 19, x0 + 23, 25), 0);  // the lower half had ink
  EXPECT_EQ(Lit(erased, x0, 0, x0 + 60, 50), 0);
  EXPECT_GT(Lit(erased, 10, 10, x0 - 1, 25), 0);  // the prompt stays
}

// ---- the amount loop ----

TEST(SurfaceSplitPlay, EmptyAndNonNumericAmountsDetachNothingMore) {
  // Enter at once detaches 0 (a tiny cut at vertex 1) and shows 0.0000; "abc" detaches 0 more
  // and stays as typed between the brackets.
  const std::string script =
      Vertices(kTriangle) + Direction({300, 520}, {700, 520}) + Answer("") + Answer("") + Answer("abc") + "polls 20\n";
  const std::vector<std::string> lines = Calls(PlaySplit(script));
  EXPECT_EQ(Count(lines, Text(10, 10, Remaining(57500, 0, "57500.0000"))), 1);
  EXPECT_EQ(Count(lines, Text(10, 10, Remaining(57500, 0, "0.0000"))), 1);
  EXPECT_EQ(Count(lines, Text(10, 10, Remaining(57500, 0, "abc"))), 1);
  Model m(kTriangle, 0, 0, {0, 0}, 1);
  std::vector<RealPoint> tiny, again;
  ASSERT_TRUE(m.Cut(0, tiny));
  ASSERT_TRUE(m.Cut(0, again));
  ASSERT_EQ(tiny.size(), 2u);
  ASSERT_EQ(again.size(), 2u);
  for (const RealPoint& p : tiny) {
    EXPECT_NEAR(p.x, 600, 1);
    EXPECT_NEAR(p.y, 150, 1);
  }
  EXPECT_EQ(Count(lines, Text(1, 90, Coordinates(tiny[0]) + "-" + Coordinates(tiny[1]))), 1);
  EXPECT_EQ(Count(lines, Text(1, 99, Coordinates(again[0]) + "-" + Coordinates(again[1]))), 1);
}

TEST(SurfaceSplitPlay, AmountsUpToTheWholeAreaAreCutAndOneMoreEndsTheProgram) {
  const std::string script = Vertices(kTriangle) + Direction({300, 520}, {700, 520}) + Answer("") +
                             Answer("20000") + Answer("37500") + Answer("0.001");
  const std::vector<std::string> lines = Calls(PlaySplit(script));
  Model m(kTriangle, 0, 0, {0, 0}, 1);
  std::vector<RealPoint> first, all;
  ASSERT_TRUE(m.Cut(20000, first));
  ASSERT_TRUE(m.Cut(57500, all));
  ASSERT_EQ(all.size(), 2u);
  // The sum equal to the total is still cut (at the far vertex, (700, 450)).
  EXPECT_EQ(Count(lines, Text(10, 10, Remaining(57500, 57500, "37500"))), 1);
  for (const RealPoint& p : all) {
    EXPECT_NEAR(p.x, 700, 2);
    EXPECT_NEAR(p.y, 450, 2);
  }
  const std::string allText = Coordinates(all[0]) + "-" + Coordinates(all[1]);
  std::vector<std::string> tail = Prompt(Remaining(57500, 57500, "37500"), "0.001");
  // 0.001 more is above the total: the last cut is drawn and listed once more, then the end.
  Append(tail, {Colour(gk::kYellow),
                CallLine("DrawLine", {Round(all[0].x), Round(all[0].y), Round(all[1].x), Round(all[1].y)}),
                Text(1, 108, allText), "CloseGraphWindow"});
  ASSERT_GE(lines.size(), tail.size());
  EXPECT_EQ(Slice(lines, lines.size() - tail.size(), lines.size()), tail);
  EXPECT_EQ(Count(lines, Text(1, 99, allText)), 1);
}

TEST(SurfaceSplitPlay, ThePanelStartsAgainAtTheTopAfterLine50) {
  // 100 and then Enter 41 times: 42 cuts, listed at y = 90, 99, ... 450, then at 90 again after
  // the panel is cleared.
  std::string script = Vertices(kTriangle) + Direction({300, 520}, {700, 520}) + Answer("") + Answer("100");
  for (int i = 0; i < 41; ++i) script += Answer("");
  const std::vector<std::string> lines = Calls(PlaySplit(script + "polls 20\n"));
  std::vector<int> ys;
  for (const std::string& l : lines)
    if (StartsWith(l, "DrawTextAt 1 ")) ys.push_back(std::stoi(l.substr(13)));
  ASSERT_EQ(ys.size(), 42u);
  for (int i = 0; i < 41; ++i) EXPECT_EQ(ys[std::size_t(i)], 90 + 9 * i);
  EXPECT_EQ(ys[41], 90);
  EXPECT_EQ(Count(lines, "FillBar 0 0 250 599"), 1);
  const std::size_t clear = Find(lines, "FillBar 0 0 250 599");
  EXPECT_EQ(lines[clear - 1], "ScreenMaxY -> 599");
  EXPECT_TRUE(StartsWith(lines[clear + 1], "DrawTextAt 1 90 "));
  EXPECT_EQ(Count(lines, Text(10, 10, Remaining(57500, 4200, "100.0000"))), 1);
}

// ---- amounts whose cut cannot be found ----

TEST(SurfaceSplitPlay, AnAmountThatCannotBeCutIsTakenBackAndReported) {
  struct Case {
    const char* what;
    const char* console;
    std::vector<Pt> surface;
    std::string entry;  // direction or pivot
    std::string amount;
    double amountValue;
  };
  const Case cases[] = {
      // No area is below 0: the pieces shrink until the search gives up.
      {"negative amount", "0\n", kTriangle, Direction({300, 520}, {700, 520}), "-5", -5},
  };
  for (const Case& c : cases) {
    const std::string script =
        Vertices(c.surface) + c.entry + Answer("") + Answer("") + Answer(c.amount) + Answer("1000") + "polls 20\n";
    const std::vector<std::string> lines = Calls(PlaySplit(script, c.console));
    Model m(c.surface, 0, 0, {0, 0}, 1);
    std::vector<RealPoint> first, ignored;
    ASSERT_TRUE(m.Cut(0, first)) << c.what;
    ASSERT_FALSE(m.Cut(c.amountValue, ignored)) << c.what;
    // The message on the panel's next line (after the cut of 0), in light red; the next
    // prompt shows the area as before and the amount as typed; the next amount goes on from
    // the sum before.
    const std::string msg = Text(1, 9 * (10 + int(first.size() / 2)), "DETASARE IMPOSIBILA !");
    const std::size_t at = Find(lines, msg);
    ASSERT_LT(at, lines.size()) << c.what;
    EXPECT_EQ(lines[at - 1], Colour(gk::kLightRed)) << c.what;
    EXPECT_EQ(Count(lines, Text(10, 10, Remaining(m.total, 0, c.amount))), 1) << c.what;
    EXPECT_EQ(CountLines(Slice(lines, FindPrefix(lines, "DrawTextAt 10 10 \"A mai ramas"), at), "DrawLine "),
              int(first.size() / 2))
        << c.what << ": only the cut of 0 before the message";
    EXPECT_EQ(Count(lines, Text(10, 10, Remaining(m.total, 1000, "1000"))), 1) << c.what;
  }
}

TEST(SurfaceSplitPlay, ACutWithoutCutPointsDrawsNothing) {
  // The cut of 0 of a surface of one vertex meets no edge: no cut point, nothing drawn or listed.
  const std::vector<std::string> lines =
      Calls(PlaySplit(Vertices({{400, 300}}) + Direction({300, 520}, {700, 520}) + Answer("") + Answer("") + "polls 20\n"));
  Model m({{400, 300}}, 0, 0, {0, 0}, 1);
  std::vector<RealPoint> points;
  ASSERT_TRUE(m.Cut(0, points));
  ASSERT_EQ(points.size(), 0u);
  const std::size_t first = FindPrefix(lines, "DrawTextAt 10 10 \"A mai ramas");
  const std::size_t second = FindPrefix(lines, "DrawTextAt 10 10 \"A mai ramas", first + 1);
  ASSERT_LT(second, lines.size());
  const std::vector<std::string> between = Slice(lines, first, second);
  EXPECT_EQ(CountLines(between, "DrawLine "), 0);
  EXPECT_EQ(CountLines(between, "DrawTextAt 1 "), 0);
}

// ---- the area each cut really takes ----

// The test's own geometry: the part of the polygon on the side of `keep` of the line through a
// and b (one half-plane clip, exact for a convex polygon), and its area by the shoelace formula.
double AreaOnTheSideOf(const std::vector<RealPoint>& poly, RealPoint a, RealPoint b, RealPoint keep) {
  auto side = [&](RealPoint p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); };
  const double keepSide = side(keep);
  std::vector<RealPoint> part;
  for (std::size_t i = 0; i < poly.size(); ++i) {
    const RealPoint p = poly[i], q = poly[(i + 1) % poly.size()];
    const double sp = side(p) * keepSide, sq = side(q) * keepSide;
    if (sp >= 0) part.push_back(p);
    if ((sp > 0 && sq < 0) || (sp < 0 && sq > 0)) {
      const double t = sp / (sp - sq);
      part.push_back(RealPoint{p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t});
    }
  }
  double twice = 0;
  for (std::size_t i = 0; i < part.size(); ++i) {
    const RealPoint p = part[i], q = part[(i + 1) % part.size()];
    twice += p.x * q.y - q.x * p.y;
  }
  return std::fabs(twice) / 2;
}

// How far p lies from the nearest edge of the polygon.
double DistanceToOutline(const std::vector<RealPoint>& poly, RealPoint p) {
  double best = 1e300;
  for (std::size_t i = 0; i < poly.size(); ++i) {
    const RealPoint a = poly[i], b = poly[(i + 1) % poly.size()];
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    best = std::min(best, std::hypot(a.x + t * dx - p.x, a.y + t * dy - p.y));
  }
  return best;
}

TEST(SurfaceSplitPlay, EveryCutTakesTheAreaAskedForFromTheChosenVertex) {
  // Each case: a surface, a console answer, a direction or pivot, a candidate answer and one
  // amount. The program's cut (its panel line and yellow stretch) must be the one the search
  // gives here, end on the outline, and cut off, on the side of the vertex the dialogue starts
  // from, the amount asked for, by the test's own clip and shoelace.
  std::vector<Pt> apex = {{400, 100}};  // an apex and 199 points on a level base: 200 vertices
  for (int x = 300; x <= 498; ++x) apex.push_back(Pt{x, 500});
  const std::vector<Pt> trapezoid = {{400, 200}, {600, 200}, {700, 550}, {300, 550}};
  struct Case {
    const char* what;
    std::vector<Pt> surface;
    std::string console;
    Pt s, e;            // line mode: the direction drawn; point mode: s is the pivot
    std::string typed;  // the candidate answer
    Pt start;           // the vertex the dialogue must start from
    double amount;
  };
  const Case cases[] = {
      // Candidate 1 is (700, 550); the first split used to skip it, comparing it with the
      // crossing left by the candidate search.
      {"trapezoid, level direction", trapezoid, "0\n", {300, 580}, {500, 580}, "", {700, 550}, 1000},
      {"trapezoid, level direction, candidate 2", trapezoid, "0\n", {300, 580}, {500, 580}, "2", {300, 550}, 5000},
      // Answer 2 is point mode for the candidates as for the cuts: candidate 2 is the tangent
      // point (600, 150), not (700, 450) of a level line.
      {"triangle, console answer 2", kTriangle, "2\n", {260, 100}, {}, "2", {600, 150}, 10000},
      {"triangle, console answer -7", kTriangle, "-7\n", {260, 100}, {}, "", {300, 400}, 10000},
      // A number that names no candidate starts from candidate 1, (500, 100).
      {"square, candidate 7", kSquare, "0\n", {260, 400}, {360, 500}, "7", {500, 100}, 1000},
      {"square, candidate 0", kSquare, "0\n", {260, 400}, {360, 500}, "0", {500, 100}, 1000},
      {"square, candidate x", kSquare, "0\n", {260, 400}, {360, 500}, "x", {500, 100}, 1000},
      // 200 clicks: the first piece beyond the cut holds 201 points.
      {"200 vertices", apex, "0\n", {300, 560}, {700, 561}, "", {400, 100}, 10000},
      // A console line past 4096 characters reads as 0: line mode.
      {"overlong console line", kTriangle, "1" + std::string(5000, ' ') + "\n", {300, 520}, {700, 520}, "", {600, 150},
       1000},
  };
  for (const Case& c : cases) {
    const bool pointMode = c.console == "2\n" || c.console == "-7\n";
    const std::string entry = pointMode ? Click(c.s) : Direction(c.s, c.e);
    std::ostringstream amount;
    amount << c.amount;
    const kitplay::PlayResult r = PlaySplit(Vertices(c.surface) + entry + Answer(c.typed) + Answer(amount.str()) + "polls 20\n", c.console);
    const std::vector<std::string> lines = Calls(r);

    // The surface as the dialogue turned it: vertex 1 is the first end of the light red outline.
    const std::size_t outline = Find(lines, "ClearScreen", Find(lines, Text(10, 10, kCandidatePrompt)));
    ASSERT_LT(outline + 3, lines.size()) << c.what;
    EXPECT_TRUE(StartsWith(lines[outline + 3], CallLine("DrawLine", {c.start.x, c.start.y}))) << c.what << ": " << lines[outline + 3];

    const double angle = DirectionAngle(RealPoint{double(c.s.x), double(c.s.y)}, RealPoint{double(c.e.x), double(c.e.y)});
    const RealPoint pivot{double(c.s.x), double(c.s.y)};
    std::vector<RealPoint> clicked = Real(c.surface);
    int32_t chosen = 0;
    {
      Model probe(c.surface, pointMode ? 1 : 0, pointMode ? 0 : angle, pivot, 1);
      for (std::size_t k = 0; k < probe.candidates.size(); ++k)
        if (probe.candidates[k].x == c.start.x && probe.candidates[k].y == c.start.y) chosen = int32_t(k + 1);
    }
    ASSERT_NE(chosen, 0) << c.what << ": the start is no candidate";
    Model m(c.surface, pointMode ? 1 : 0, pointMode ? 0 : angle, pivot, chosen);
    std::vector<RealPoint> points;
    ASSERT_TRUE(m.Cut(c.amount, points)) << c.what;
    ASSERT_EQ(points.size(), 2u) << c.what;
    EXPECT_EQ(Count(lines, Text(1, 90, Coordinates(points[0]) + "-" + Coordinates(points[1]))), 1) << c.what;
    EXPECT_EQ(Count(lines, CallLine("DrawLine", {Round(points[0].x), Round(points[0].y), Round(points[1].x), Round(points[1].y)})), 1)
        << c.what;
    EXPECT_EQ(CountLines(lines, "DrawTextAt 1 "), 1) << c.what;  // no refusal

    for (const RealPoint& p : points) EXPECT_LT(DistanceToOutline(clicked, p), 1e-6) << c.what;
    const RealPoint keep{double(c.start.x), double(c.start.y)};
    EXPECT_NEAR(AreaOnTheSideOf(clicked, points[0], points[1], keep), c.amount, AreaTolerance) << c.what;
  }
}

TEST(SurfaceSplitPlay, APivotInsideOrOnTheOutlineRefusesEveryAmount) {
  // No cut from such a pivot detaches a piece that grows from a vertex: every amount is refused
  // and taken back, nothing is drawn, and an amount above the whole area still ends the program.
  struct Case {
    const char* what;
    Pt pivot;
  };
  const Case cases[] = {{"on vertex (600, 150)", {600, 150}},
                        {"inside", {550, 350}},
                        {"on the edge (300, 400)-(600, 150)", {450, 275}},
                        {"on the closing edge", {500, 425}}};
  for (const Case& c : cases) {
    const std::string script = Vertices(kTriangle) + Click(c.pivot) + Answer("") + Answer("10000") + Answer("") +
                               Answer("57500") + Answer("99999");
    const kitplay::PlayResult r = PlaySplit(script, "1\n");
    const std::vector<std::string> lines = Calls(r);
    const std::string refused = "DETASARE IMPOSIBILA !";
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(Count(lines, Text(1, 90 + 9 * k, refused)), 1) << c.what << " " << k;
    }
    EXPECT_EQ(Count(lines, Colour(gk::kYellow)), 0) << c.what;  // no cut drawn, so none taken
    EXPECT_EQ(Count(lines, Text(10, 10, Remaining(57500, 0, "10000"))), 1) << c.what;
    EXPECT_EQ(Count(lines, Text(10, 10, Remaining(57500, 0, "57500"))), 1) << c.what;
    EXPECT_EQ(lines.back(), "CloseGraphWindow") << c.what;
  }
}

TEST(SurfaceSplitPlay, AConsoleThatNeverEndsItsLineReadsAsZero) {
  // /dev/zero as the console: a line of zero bytes without end. The program reads no further
  // than 4096 characters, takes 0 (line mode) and goes on to cut 1000 from (600, 150).
  const Pt s{300, 520}, e{700, 520};
  std::string script = Vertices(kTriangle) + Direction(s, e) + Answer("") + Answer("1000") + "polls 20\n";
  const kitplay::PlayResult r = kitplay::PlayShell("cat > s.play <<'EOF'\n" + script +
                                                   "EOF\nexec \"$KITPLAY\" surface_split --script s.play --trace t.txt "
                                                   "--timeout 120 < /dev/zero > out.txt");
  ASSERT_EQ(r.exitCode, 0) << r.errors;
  std::ifstream in(r.outDir + "/t.txt");
  std::stringstream trace;
  trace << in.rdbuf();
  const std::vector<std::string> lines = kitplay::TraceLines(trace.str());
  EXPECT_EQ(Count(lines, "ReadInteger -> 0"), 1);
  Model m(kTriangle, 0, 0, {0, 0}, 1);
  std::vector<RealPoint> points;
  ASSERT_TRUE(m.Cut(1000, points));
  ASSERT_EQ(points.size(), 2u);
  EXPECT_EQ(Count(lines, Text(1, 90, Coordinates(points[0]) + "-" + Coordinates(points[1]))), 1);
  EXPECT_NEAR(AreaOnTheSideOf(Real(kTriangle), points[0], points[1], RealPoint{600, 150}), 1000, AreaTolerance);
}

// ---- what the window shows ----

TEST(SurfaceSplitPlay, SnapshotShowsOutlineCutsAndPanelInTheirColours) {
  const std::string script = Vertices(kTriangle) + Direction({300, 520}, {700, 520}) + Answer("") +
                             Answer("10000") + "snap cuts.png\n";
  const kitplay::PlayResult r = PlaySplit(script);
  const kitplay::Snapshot s = Snap(r, "cuts.png");
  auto is = [&](int x, int y, int colour) { return s.Is(x, y, colour); };
  Model m(kTriangle, 0, 0, {0, 0}, 1);
  std::vector<RealPoint> points;
  ASSERT_TRUE(m.Cut(10000, points));
  const int mx = Round((points[0].x + points[1].x) / 2), my = Round(points[0].y);
  EXPECT_TRUE(is(mx, my, gk::kYellow));           // the middle of the cut
  EXPECT_TRUE(is(450, 275, gk::kLightRed));       // the middle of the edge (300,400)-(600,150)
  EXPECT_TRUE(is(251, 300, gk::kWhite));          // the frame
  EXPECT_TRUE(is(798, 300, gk::kWhite));
  EXPECT_FALSE(is(500, 520, gk::kWhite));         // the direction line went with ClearScreen
  EXPECT_GT(Lit(s, 1, 90, 250, 105), 20);          // the listed cut
  EXPECT_GT(Lit(s, 10, 10, 500, 25), 100);         // the prompt
}

}  // namespace
}  // namespace surface_split
