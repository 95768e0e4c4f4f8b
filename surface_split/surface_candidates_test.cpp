/*
 * Checks the candidate search and the turning of the surface on small hand-worked shapes. Each
 * case resets the global State, loads a surface into it, runs the routine and reads the result
 * back out of State. Point lists are compared as text, so one check covers count, order and
 * coordinates, and a failure prints both lists.
 */
#include "surface_candidates.h"

#include <gtest/gtest.h>

#include <numbers>
#include <sstream>
#include <string>
#include <vector>

namespace surface_split {
namespace {

constexpr double kPi = std::numbers::pi;

// The tables count from 1, so element 0 of the vector becomes vertex 1. Entries past the new count
// keep what they held, which is why the tests reset State first.
void LoadSurface(const std::vector<RealPoint>& points) {
  State.surfaceCount = int32_t(points.size());
  for (std::size_t i = 0; i < points.size(); ++i) State.Surface[i + 1] = points[i];
}

std::vector<RealPoint> Candidates() {
  std::vector<RealPoint> v;
  for (int32_t i = 1; i <= State.candidateCount; ++i) v.push_back(State.Candidates[i]);
  return v;
}

std::vector<RealPoint> Surface() {
  std::vector<RealPoint> v;
  for (int32_t i = 1; i <= State.surfaceCount; ++i) v.push_back(State.Surface[i]);
  return v;
}

// The points as text, "(x,y) (x,y) ...", exact to the last bit.
std::string Text(const std::vector<RealPoint>& points) {
  // At 17 significant digits two different doubles never print alike, so equal text means equal
  // coordinates.
  std::ostringstream out;
  out.precision(17);
  for (const RealPoint& p : points) out << "(" << p.x << "," << p.y << ") ";
  return out.str();
}

// At angle 0 the line through (300, 400) meets the opposite edge near x = 683, so only the
// vertices with the smallest and largest y remain as candidates.
const std::vector<RealPoint> kTriangle = {{300, 400}, {600, 150}, {700, 450}};
const std::vector<RealPoint> kSquare = {{300, 100}, {500, 100}, {500, 300}, {300, 300}};
// An arrow whose notch at (100, 100) faces right: the rightmost vertex (200, 100) is not
// extreme for a line of angle 0.1, since its long segment meets the edge from the notch to (0, 0).
const std::vector<RealPoint> kArrow = {{0, 0}, {200, 100}, {0, 200}, {100, 100}};

TEST(FindCandidates, ExtremeVerticesOfTheCutDirection) {
  // Line mode does not read pivot and point mode does not read angle, so the unused one is just a
  // filler in each row.
  struct Case {
    const char* what;
    std::vector<RealPoint> surface;
    int32_t mode;
    double angle;
    RealPoint pivot;
    std::vector<RealPoint> want;
  };
  const Case cases[] = {
      {"triangle, line mode at angle 0", kTriangle, 0, 0, {0, 0}, {{600, 150}, {700, 450}}},
      {"triangle, pivot outside", kTriangle, 1, 0, {260, 100}, {{300, 400}, {600, 150}}},
      {"triangle, pivot inside", kTriangle, 1, 0, {550, 350}, {}},
      {"triangle, mode 2 follows the pivot as 1 does", kTriangle, 2, 0, {260, 100}, {{300, 400}, {600, 150}}},
      {"triangle, mode -1 from a pivot inside", kTriangle, -1, 0, {550, 350}, {}},
      {"square at π/4", kSquare, 0, kPi / 4, {0, 0}, {{500, 100}, {300, 300}}},
      {"square, the other diagonal", kSquare, 0, 3 * kPi / 4, {0, 0}, {{300, 100}, {500, 300}}},
      {"arrow with a notch", kArrow, 0, 0.1, {0, 0}, {{0, 0}, {0, 200}}},
      {"one vertex", {{40, 50}}, 0, 1, {0, 0}, {{40, 50}}},
      {"two vertices", {{40, 50}, {60, 50}}, 1, 0, {50, 50}, {{40, 50}, {60, 50}}},
      {"no vertex", {}, 0, 0, {0, 0}, {}},
  };
  for (const Case& c : cases) {
    State = SurfaceSplitState{};
    LoadSurface(c.surface);
    State.CutMode = c.mode;
    State.CutAngle = c.angle;
    State.Pivot = c.pivot;
    // A stale count shows that the search empties the list itself; without that, new candidates
    // would be appended from place 100.
    State.candidateCount = 99;
    FindCandidates();
    EXPECT_EQ(Text(Candidates()), Text(c.want)) << c.what;
  }
}

TEST(RotateToVertex, TheChosenCandidateBecomesVertexOne) {
  // The candidates at π/4 are vertices 2 and 4, so choosing 1 turns the square one place and
  // choosing 2 turns it three.
  struct Case { const char* what; int32_t c; std::vector<RealPoint> want; };
  const Case cases[] = {
      {"first candidate", 1, {{500, 100}, {500, 300}, {300, 300}, {300, 100}}},
      {"second candidate", 2, {{300, 300}, {300, 100}, {500, 100}, {500, 300}}},
      {"0 names no candidate", 0, kSquare},
      {"past the count names none", 3, kSquare},
      {"negative", -1, kSquare},
  };
  for (const Case& c : cases) {
    State = SurfaceSplitState{};
    LoadSurface(kSquare);
    State.CutAngle = kPi / 4;
    FindCandidates();
    // The rows count on exactly two candidates: 3 has to be the first number past the end.
    ASSERT_EQ(State.candidateCount, 2);
    RotateToVertex(c.c);
    EXPECT_EQ(Text(Surface()), Text(c.want)) << c.what;
  }
}

TEST(RotateToVertex, AlreadyFirstStaysAndAStrangerGoesFullCircle) {
  State = SurfaceSplitState{};
  LoadSurface(kSquare);
  // The list is written by hand because FindCandidates only copies vertices and could not supply a
  // point that is none.
  State.candidateCount = 2;
  State.Candidates[1] = RealPoint{300, 100};  // vertex 1 already
  State.Candidates[2] = RealPoint{400, 100};  // no vertex
  RotateToVertex(1);
  EXPECT_EQ(Text(Surface()), Text(kSquare));
  // Four failed attempts turn the four vertices one place each, which brings back the starting
  // order.
  RotateToVertex(2);
  EXPECT_EQ(Text(Surface()), Text(kSquare));
}

}  // namespace
}  // namespace surface_split
