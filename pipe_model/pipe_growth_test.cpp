// The growth rules one at a time: the lattice at start, spawning, choosing a turn, the obstacle
// test and the frame of growth, on small fixtures with scripted random numbers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "pipe_growth.h"
#include "pipe_model_state.h"
#include "scripted_random.h"

namespace pipe_model {
namespace {

using testing::Draw;
using testing::gDraws;
using testing::gScript;
using testing::ResetScript;

// One parameter of the suite: the two values the fixture copies into Model, and a name for test
// reports.
struct Settings {
  const char* name;
  int16_t maxPipes;
  bool voluntaryTurns;
};

// The two programs' settings: pipes_gl and pipes_wire.
const Settings kBothSettings[] = {{"gl", 28, true}, {"wire", 48, false}};

// Supplies the suffix of the generated test names, so the two runs of a test end in "gl" and
// "wire" instead of an index.
std::string SettingsName(const ::testing::TestParamInfo<Settings>& info) { return info.param.name; }
// Lets GoogleTest show the name where it would otherwise print the bytes of the struct.
void PrintTo(const Settings& s, std::ostream* os) { *os << s.name; }

// Compares without a tolerance on purpose: the expected values are either stored whole numbers or
// come from the same additions as the code under test.
bool SameVec(const Vec3& a, const Vec3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

std::string Text(const Vec3& v) {
  return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

// Compares the whole point array, including entries past pointCount, so a leftover point in an
// unused entry counts as a difference.
bool SamePipe(const Pipe& a, const Pipe& b) {
  if (a.active != b.active || a.turnChance != b.turnChance || a.colorIndex != b.colorIndex ||
      a.pointCount != b.pointCount || !SameVec(a.head, b.head) || !SameVec(a.direction, b.direction) ||
      a.stepProgress != b.stepProgress)
    return false;
  for (int i = 0; i < kPointRoom; ++i)
    if (!SameVec(a.points[i], b.points[i])) return false;
  return true;
}

// What the drawing and the growth can see: occupancy, the count and the counted records.
bool SameCountedState(const PipeModelState& a, const PipeModelState& b) {
  // Records from pipeCount on are left out, because a failed spawn may have written into the first
  // of them.
  if (a.Occupancy != b.Occupancy || a.pipeCount != b.pipeCount) return false;
  for (int i = 0; i < a.pipeCount; ++i)
    if (!SamePipe(a.PipeTable[i], b.PipeTable[i])) return false;
  return true;
}

// Builds the expected side of a comparison with Requests(). Both put -1 in place of the result, so
// a mismatch can come just from the numbers asked for, their order or their count.
std::vector<Draw> Draws(std::vector<int32_t> ns) {
  std::vector<Draw> out;
  for (int32_t n : ns) out.push_back(Draw{n, -1});
  return out;
}

// The requests (n) of the draws made, without their results.
std::vector<Draw> Requests() {
  std::vector<Draw> out;
  for (const Draw& d : gDraws) out.push_back(Draw{d.n, -1});
  return out;
}

// Runs the tests below once for each of the two settings. The code under test works on the global
// Model, so the fixture rebuilds it before a test and clears it afterwards.
class PipeGrowth : public ::testing::TestWithParam<Settings> {
 protected:
  // Model is replaced as a whole before InitLattice, which would leave old settings and an old
  // random source in place. Tests that loop over a case table call this again at the top of each
  // case, so nothing carries over from the case before.
  void SetUp() override {
    Model = PipeModelState{};
    Model.MaxPipes = GetParam().maxPipes;
    Model.VoluntaryTurns = GetParam().voluntaryTurns;
    InitLattice();
    Model.randomInt = &testing::ScriptedInt;
    ResetScript({});
  }
  // Model outlives the test, so its settings and the scripted source are dropped here.
  void TearDown() override { Model = PipeModelState{}; }

  // Record 0 as a growing pipe at `at` heading along entry `axis` of AxisDirections, with its
  // start point occupied, as a spawn leaves it.
  static Pipe& PlacePipe(Vec3 at, int axis, int16_t turnChance = 50) {
    // The returned reference points into Model, so tests see what AdvancePipes does to the record
    // without fetching it again. The coordinates in `at` have to be whole numbers inside the
    // lattice, because the occupancy index is a plain cast.
    Pipe& p = Model.PipeTable[0];
    p = Pipe{};
    p.active = 1;
    p.turnChance = turnChance;
    p.colorIndex = 12;
    p.pointCount = 1;
    p.head = at;
    p.direction = Model.AxisDirections[axis];
    p.points[0] = at;
    Model.Occupancy[int(at.x)][int(at.y)][int(at.z)] = 1;
    Model.pipeCount = 1;
    return p;
  }

  // A step completes in its 999th frame, so Frames(998) brings a fresh pipe to the frame before. A
  // test can then load its script and watch the completing frame alone.
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) AdvancePipes();
  }
};

INSTANTIATE_TEST_SUITE_P(BothPrograms, PipeGrowth, ::testing::ValuesIn(kBothSettings), SettingsName);

TEST_P(PipeGrowth, LatticeStartsWithTheWallTakenAndTheInsideFree) {
  // Dirt from an earlier run goes.
  Model.Occupancy[5][5][5] = 1;
  // Index 16 lies past the lattice but inside the array, so this shows that the spare room is
  // cleared as well.
  Model.Occupancy[16][3][3] = 1;
  Model.PipeTable[7].pointCount = 3;
  Model.pipeCount = 9;
  InitLattice();
  int wall = 0, inside = 0;
  for (int i = 0; i <= 16; ++i)
    for (int j = 0; j <= 16; ++j)
      for (int k = 0; k <= 16; ++k) {
        const uint8_t o = Model.Occupancy[i][j][k];
        // This has to be tested before the wall: 16 is no multiple of 15, so (16, 5, 5) would
        // otherwise be counted as an inside point.
        if (i == 16 || j == 16 || k == 16) {
          EXPECT_EQ(o, 0) << i << " " << j << " " << k;
        } else if (i % 15 == 0 || j % 15 == 0 || k % 15 == 0) {
          wall += o == 1;
        } else {
          inside += o == 0;
        }
      }
  // The lattice has 16 * 16 * 16 = 4096 points, of which 14 * 14 * 14 = 2744 are inside, leaving
  // 1352 for the wall.
  EXPECT_EQ(wall, 1352);
  EXPECT_EQ(inside, 2744);
  EXPECT_EQ(Model.pipeCount, 0);
  EXPECT_TRUE(SamePipe(Model.PipeTable[7], Pipe{}));
  const Vec3 axes[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (int a = 0; a < 6; ++a) EXPECT_TRUE(SameVec(Model.AxisDirections[a], axes[a])) << a;
  EXPECT_EQ(Model.MaxPipes, GetParam().maxPipes);
  EXPECT_EQ(Model.VoluntaryTurns, GetParam().voluntaryTurns);
  EXPECT_TRUE(gDraws.empty());
}

// The first case reads as follows: 4, 5, 6 give the start (5, 6, 7), 2 picks +y, 3 gives colour 13
// and 77 is the turnChance. The refused cases stop drawing at the check that fails: after three
// numbers for a taken point or a full table, after the fourth for a blocked way.
TEST_P(PipeGrowth, SpawnCreatesAPipeOnlyOnAFreePointWithAFreeWayAhead) {
  struct Case {
    const char* what;
    std::vector<int32_t> numbers;
    std::vector<Vec3> occupiedBefore;
    bool full;
    std::vector<int32_t> requests;
    bool created;
  };
  const Case cases[] = {
      {"free point, free way", {4, 5, 6, 2, 3, 77}, {}, false, {14, 14, 14, 6, 5, 100}, true},
      {"occupied point", {4, 5, 6}, {{5, 6, 7}}, false, {14, 14, 14}, false},
      {"at 1 facing the wall", {0, 5, 6, 1}, {}, false, {14, 14, 14, 6}, false},
      {"at 14 facing the wall", {13, 5, 6, 0}, {}, false, {14, 14, 14, 6}, false},
      {"facing an occupied neighbour", {4, 5, 6, 5}, {{5, 6, 6}}, false, {14, 14, 14, 6}, false},
      {"table full", {4, 5, 6}, {}, true, {14, 14, 14}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    for (const Vec3& p : c.occupiedBefore) Model.Occupancy[int(p.x)][int(p.y)][int(p.z)] = 1;
    if (c.full) Model.pipeCount = Model.MaxPipes;
    // A full copy taken after the case is set up, so later comparisons show what the spawn alone
    // changed.
    const PipeModelState before = Model;
    ResetScript(c.numbers);
    TrySpawnPipe();
    EXPECT_EQ(Requests(), Draws(c.requests));
    // An empty script shows that all the numbers supplied were used up.
    EXPECT_TRUE(gScript.empty());
    if (!c.created) {
      EXPECT_TRUE(SameCountedState(Model, before));
      continue;
    }
    ASSERT_EQ(Model.pipeCount, 1);
    const Pipe& p = Model.PipeTable[0];
    EXPECT_EQ(p.active, 1);
    EXPECT_EQ(p.stepProgress, 0);
    EXPECT_TRUE(SameVec(p.head, Vec3{5, 6, 7})) << Text(p.head);
    EXPECT_TRUE(SameVec(p.points[0], Vec3{5, 6, 7}));
    EXPECT_EQ(p.pointCount, 1);
    EXPECT_TRUE(SameVec(p.direction, Vec3{0, 1, 0}));
    EXPECT_EQ(p.colorIndex, 13);
    EXPECT_EQ(p.turnChance, 77);
    EXPECT_EQ(Model.Occupancy[5][6][7], 1);
    // Starting from the earlier grid and setting one point also proves that no other point was
    // touched.
    PipeModelState expected = before;
    expected.Occupancy[5][6][7] = 1;
    EXPECT_EQ(Model.Occupancy, expected.Occupancy);
  }
}

TEST_P(PipeGrowth, AFailedSpawnLeavesItsRecordForTheNextSuccessToOverwrite) {
  // The first call starts at (1, 6, 7) and heads along -x into the wall, so it ends after four
  // numbers without drawing a colour or turnChance. The second takes the remaining six and starts
  // at (5, 6, 7) along +z.
  ResetScript({0, 5, 6, 1, /* next call */ 4, 5, 6, 4, 0, 0});
  TrySpawnPipe();
  EXPECT_EQ(Model.pipeCount, 0);
  TrySpawnPipe();
  ASSERT_EQ(Model.pipeCount, 1);
  const Pipe& p = Model.PipeTable[0];
  EXPECT_TRUE(SameVec(p.head, Vec3{5, 6, 7}));
  EXPECT_TRUE(SameVec(p.points[0], Vec3{5, 6, 7}));
  EXPECT_TRUE(SameVec(p.direction, Vec3{0, 0, 1}));
  EXPECT_EQ(p.colorIndex, 10);
  // The start point is marked after the check of the way ahead, so a refused start can still be
  // used later.
  EXPECT_EQ(Model.Occupancy[1][6][7], 0);  // the failed start point stays free
}

// Goes through all 6 * 10 * 2 combinations. The axis columns hold the table index of the plus
// sign, and adding s moves to the minus sign: direction 0 with r = 7 and s = 1 expects entry 2 + 1
// = 3, which is -y.
TEST_P(PipeGrowth, ChooseTurnFollowsItsTableForEveryDirectionAndDraw) {
  // For each direction: the axis taken when the draw of 10 is 6..9, and when it is 0..5.
  struct Row {
    int direction;
    int axisFor6to9;
    int axisFor0to5;
  };
  const Row rows[] = {{0, 2, 4}, {1, 2, 4}, {2, 0, 4}, {3, 0, 4}, {4, 0, 2}, {5, 0, 2}};
  for (const Row& row : rows) {
    for (int32_t r = 0; r < 10; ++r) {
      for (int32_t s = 0; s < 2; ++s) {
        SCOPED_TRACE(std::to_string(row.direction) + " " + std::to_string(r) + " " + std::to_string(s));
        const Vec3 d = Model.AxisDirections[row.direction];
        ResetScript({r, s});
        const Vec3 c = ChooseTurn(d);
        const int expected = (r > 5 ? row.axisFor6to9 : row.axisFor0to5) + s;
        EXPECT_TRUE(SameVec(c, Model.AxisDirections[expected])) << Text(c);
        // A zero dot product means the turn is perpendicular, neither straight on nor back.
        EXPECT_EQ(d.x * c.x + d.y * c.y + d.z * c.z, 0);
        EXPECT_EQ(Requests(), Draws({10, 2}));
      }
    }
  }
}

// Measures frequencies over many draws, where the table test above checks the mapping of single
// draws.
TEST_P(PipeGrowth, ChooseTurnSplitsFourInTenAndSixInTenWithEvenSigns) {
  Model.randomInt = &testing::RecordedInt;
  const int kDraws = 40000;
  for (int a = 0; a < 6; ++a) {
    SCOPED_TRACE(a);
    testing::ResetRecording(1000 + a);
    const Vec3 d = Model.AxisDirections[a];
    int counts[6] = {};
    for (int i = 0; i < kDraws; ++i) {
      const Vec3 c = ChooseTurn(d);
      ASSERT_EQ(d.x * c.x + d.y * c.y + d.z * c.z, 0) << Text(c);
      for (int e = 0; e < 6; ++e) counts[e] += SameVec(c, Model.AxisDirections[e]);
    }
    // The first perpendicular axis in the order x, y, z, and the second.
    const int first = a < 2 ? 2 : 0;
    const int second = a < 4 ? 4 : 2;
    const double share = double(counts[first] + counts[first + 1]) / kDraws;
    // The standard deviation of this share over 40000 draws is about 0.0025, so 0.01 allows for
    // about four of them. The sign shares rest on fewer draws, about 16000 and 24000, and get a
    // wider margin.
    EXPECT_NEAR(share, 0.4, 0.01);
    EXPECT_NEAR(double(counts[second] + counts[second + 1]) / kDraws, 0.6, 0.01);
    EXPECT_NEAR(double(counts[first]) / (counts[first] + counts[first + 1]), 0.5, 0.015);
    EXPECT_NEAR(double(counts[second]) / (counts[second] + counts[second + 1]), 0.5, 0.015);
  }
}

TEST_P(PipeGrowth, IsBlockedCountsOnlyABallEnteredWithinTheUnitSegment) {
  struct Case {
    const char* what;
    Vec3 origin;
    int axis;
    Vec3 obstacle;
    bool blocked;
  };
  // The distances are built around a radius of 0.4. Two points ahead, the ball is 2.001 away and
  // entered at 1.601, beyond the segment. At a height of 0.4 the line touches the ball and q is 0.
  // At 0.39, q is 0.0079 and the entry lies at about 0.41, so it blocks. From -1.5 the entry is at
  // 1.1.
  const Case cases[] = {
      {"next point, with the shortfall", {4.999, 5, 5}, 0, {6, 5, 5}, true},
      {"next point, going down", {7.001, 5, 5}, 1, {6, 5, 5}, true},
      {"next point on y", {5, 3.002, 5}, 2, {5, 4, 5}, true},
      {"diagonal neighbour", {4.999, 5, 5}, 0, {6, 6, 5}, false},
      {"the point behind", {4.999, 5, 5}, 0, {4, 5, 5}, false},
      {"two points ahead", {3.999, 5, 5}, 0, {6, 5, 5}, false},
      {"tangent: the line touches the ball", {5.5, 0.4, 5}, 0, {6, 0, 5}, false},
      {"just inside the tangent", {5.5, 0.39, 5}, 0, {6, 0, 5}, true},
      {"the ball holds the origin", {0.1, 0, 0}, 0, {0, 0, 0}, false},
      {"the ball behind the origin", {1, 0, 0}, 0, {0, 0, 0}, false},
      {"entered at 0", {-0.4, 0, 0}, 0, {0, 0, 0}, true},
      {"entered at 1", {std::nextafter(-1.4, -2.0), 0, 0}, 0, {0, 0, 0}, true},
      {"entered beyond 1", {-1.5, 0, 0}, 0, {0, 0, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears the wall along with the rest, so the obstacle placed below is the one thing that can
    // block. The check before it is placed shows that the empty grid does not.
    Model.Occupancy = OccupancyGrid{};
    EXPECT_FALSE(IsBlocked(Probe{c.origin, Model.AxisDirections[c.axis]}));
    Model.Occupancy[int(c.obstacle.x)][int(c.obstacle.y)][int(c.obstacle.z)] = 1;
    EXPECT_EQ(IsBlocked(Probe{c.origin, Model.AxisDirections[c.axis]}), c.blocked);
  }
  EXPECT_TRUE(gDraws.empty());
}

// Shows that the ball test amounts to looking up the neighbour, provided that the head is close to
// a lattice point.
TEST_P(PipeGrowth, IsBlockedNearALatticePointIsTheNextPointsOccupancy) {
  Model.randomInt = &testing::RecordedInt;
  testing::ResetRecording(42);
  for (int round = 0; round < 300; ++round) {
    InitLattice();
    // Fills the inside at roughly three points in ten and leaves the wall standing, since a probe
    // from index 1 or 14 can look at index 0 or 15.
    for (int i = 1; i <= 14; ++i)
      for (int j = 1; j <= 14; ++j)
        for (int k = 1; k <= 14; ++k) Model.Occupancy[i][j][k] = gk::RandomInt(10) < 3;
    for (int probe = 0; probe < 20; ++probe) {
      const int at[3] = {1 + gk::RandomInt(14), 1 + gk::RandomInt(14), 1 + gk::RandomInt(14)};
      const int axis = gk::RandomInt(6);
      const Vec3 d = Model.AxisDirections[axis];
      // A shortfall of up to 0.05 on each axis, either way.
      const double off[3] = {(gk::RandomReal() - 0.5) / 10, (gk::RandomReal() - 0.5) / 10,
                             (gk::RandomReal() - 0.5) / 10};
      // With offsets up to 0.05 the next point is 0.95 to 1.05 ahead and at most about 0.07 off
      // the line, so its ball is entered well within the segment. The point after it is entered
      // beyond 1.5, and side neighbours stay at least 0.95 off the line.
      const Vec3 origin{at[0] + off[0], at[1] + off[1], at[2] + off[2]};
      const int next[3] = {at[0] + int(d.x), at[1] + int(d.y), at[2] + int(d.z)};
      EXPECT_EQ(IsBlocked(Probe{origin, d}), Model.Occupancy[next[0]][next[1]][next[2]] == 1)
          << Text(origin) << " along " << axis;
    }
  }
}

TEST_P(PipeGrowth, AUnitStepTakes999FramesAndCarriesItsShortfall) {
  Pipe& p = PlacePipe(Vec3{4, 5, 5}, 0, 99);
  // Two steps are completed and each asks for one number where voluntary turns are on. Where they
  // are off the script stays empty.
  if (GetParam().voluntaryTurns) ResetScript({99, 99});
  double expectedX = 4, expectedProgress = 0;
  for (int frame = 1; frame <= 2 * 999; ++frame) {
    AdvancePipes();
    // Repeats the additions of the code under test in the same order, so the exact comparison
    // below can hold; 4 + frame * 0.001 may round differently in the last bits.
    expectedX = expectedX + 0.001;
    expectedProgress = expectedProgress + 0.001;
    // Progress starts again but expectedX does not, so the head is about 0.001 short after one
    // step and 0.002 after two.
    if (frame % 999 == 0) expectedProgress = 0;
    ASSERT_EQ(p.head.x, expectedX) << frame;
    ASSERT_EQ(p.stepProgress, expectedProgress) << frame;
    ASSERT_EQ(p.head.y, 5);
    ASSERT_EQ(p.head.z, 5);
    if (frame == 998) {
      EXPECT_EQ(Model.Occupancy[5][5][5], 0);
    }
    if (frame == 999) {
      EXPECT_LT(p.head.x, 4.9995);  // 0.001 short of the lattice point
      EXPECT_GT(p.head.x, 4.9985);
      EXPECT_EQ(Model.Occupancy[5][5][5], 0);  // the point at the head is not left yet
    }
  }
  EXPECT_EQ(Model.Occupancy[4][5][5], 1);
  // The second completed step marks the point it started from. The point under the head, near (6,
  // 5, 5), is still free.
  EXPECT_EQ(Model.Occupancy[5][5][5], 1);
  EXPECT_EQ(Model.Occupancy[6][5][5], 0);
  EXPECT_EQ(p.pointCount, 1);
  EXPECT_EQ(p.active, 1);
  // A voluntary turn is considered at each completed step only where the setting is on; with
  // turnChance 99 no draw of 100 exceeds it.
  EXPECT_EQ(Requests(), GetParam().voluntaryTurns ? Draws({100, 100}) : Draws({}));
}

// Each case runs 998 quiet frames and then one frame with scripted draws, so the draws counted
// belong to that single decision.
TEST_P(PipeGrowth, ABlockedPipeTurnsOrStops) {
  // The pipe goes from (4, 5, 5) along +x and completes its step near (5, 5, 5), where (6, 5, 5)
  // ahead is occupied. Of the four sides (5, 6, 5) +y, (5, 4, 5) -y, (5, 5, 6) +z and (5, 5, 4)
  // -z, those listed are occupied too.
  struct Case {
    const char* what;
    std::vector<Vec3> sides;
    std::vector<int32_t> numbers;
    int16_t pointCountBefore;
    int drawsExpected;
    bool turns;
    bool stops;
  };
  std::vector<int32_t> allMissing, tenthHits;
  // Each try takes two numbers. Even tries get 9, 0 for +y and odd ones 6, 1 for -y, both of which
  // are taken in the cases that use this list, so 50 tries use up 100 numbers.
  for (int t = 0; t < 50; ++t) allMissing.insert(allMissing.end(), {t % 2 == 0 ? 9 : 6, t % 2});  // +y, -y
  // Nine tries miss in the y directions, then 0, 0 picks the free +z: 20 numbers in all.
  for (int t = 0; t < 9; ++t) tenthHits.insert(tenthHits.end(), {9, t % 2});
  tenthHits.insert(tenthHits.end(), {0, 0});  // +z
  const std::vector<Vec3> four = {{5, 6, 5}, {5, 4, 5}, {5, 5, 6}, {5, 5, 4}};
  const std::vector<Vec3> allButPlusZ = {{5, 6, 5}, {5, 4, 5}, {5, 5, 4}};
  const Case cases[] = {
      {"boxed in on all four sides", four, allMissing, 1, 100, false, true},
      {"one side free, all 50 tries miss it", allButPlusZ, allMissing, 1, 100, false, true},
      {"one side free, found at the tenth try", allButPlusZ, tenthHits, 1, 20, true, false},
      {"found, but 39 points held already", allButPlusZ, tenthHits, 39, 20, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    Pipe& p = PlacePipe(Vec3{4, 5, 5}, 0);
    // Overrides the count of 1 set by PlacePipe. In the last case 39 fills the list, so the turn
    // that is found cannot be stored.
    p.pointCount = c.pointCountBefore;
    Model.Occupancy[6][5][5] = 1;
    for (const Vec3& s : c.sides) Model.Occupancy[int(s.x)][int(s.y)][int(s.z)] = 1;
    Frames(998);
    EXPECT_TRUE(gDraws.empty());
    ResetScript(c.numbers);
    AdvancePipes();
    EXPECT_EQ(int(gDraws.size()), c.drawsExpected);
    EXPECT_TRUE(gScript.empty());
    EXPECT_EQ(Model.Occupancy[4][5][5], 1);
    // Stopping does not mark the point under the head: the mark goes to the point just left,
    // whatever the decision that follows.
    EXPECT_EQ(Model.Occupancy[5][5][5], 0);
    const Vec3 head = p.head;
    EXPECT_EQ(p.active, c.stops ? 0 : 1);
    // The direction changes even in the case that stops for lack of room, since the turn is made
    // before the list is checked.
    EXPECT_TRUE(SameVec(p.direction, c.turns ? Vec3{0, 0, 1} : Vec3{1, 0, 0})) << Text(p.direction);
    if (c.turns && !c.stops) {
      EXPECT_EQ(p.pointCount, c.pointCountBefore + 1);
      EXPECT_TRUE(SameVec(p.points[c.pointCountBefore], head));
    } else {
      EXPECT_EQ(p.pointCount, c.pointCountBefore);
      // The entry after the last counted point must still be zero, which shows that a refused
      // corner was not written.
      EXPECT_TRUE(SameVec(p.points[c.pointCountBefore], Vec3{}));
    }
    // Afterwards a stopped pipe never moves or draws again; a turned one goes up along +z.
    ResetScript({});
    // 500 frames are about half a step, so the turned pipe reaches no further decision and needs
    // no numbers. Its head rises to about 5.5 while x stays as it was.
    Frames(500);
    EXPECT_TRUE(gDraws.empty());
    if (c.stops) {
      EXPECT_TRUE(SameVec(p.head, head)) << Text(p.head);
    } else {
      EXPECT_EQ(p.head.x, head.x);
      EXPECT_GT(p.head.z, 5.49);
    }
  }
}

// Where the setting is off, the same cases run with an empty script and expect no draws and no
// turn.
TEST_P(PipeGrowth, AVoluntaryTurnIsOneCandidateWhereTheSettingIsOn) {
  // A pipe from (4, 5, 5) along +x with the way ahead free and turnChance 40 completes a step.
  struct Case {
    const char* what;
    std::vector<int32_t> numbers;  // used only where the setting is on
    bool plusZTaken;
    std::vector<int32_t> requests;
    bool turns;
  };
  // 41 exceeds the turnChance of 40, and the following 0, 0 propose +z. A draw of exactly 40 does
  // not count as above. In the third case the proposal is blocked and no second one is tried,
  // which the three requests show.
  const Case cases[] = {
      {"draw above turnChance, free candidate", {41, 0, 0}, false, {100, 10, 2}, true},
      {"draw equal to turnChance", {40}, false, {100}, false},
      {"draw above, candidate blocked: straight on", {41, 0, 0}, true, {100, 10, 2}, false},
  };
  const bool on = GetParam().voluntaryTurns;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    Pipe& p = PlacePipe(Vec3{4, 5, 5}, 0, 40);
    if (c.plusZTaken) Model.Occupancy[5][5][6] = 1;
    Frames(998);
    ResetScript(on ? c.numbers : std::vector<int32_t>{});
    AdvancePipes();
    EXPECT_TRUE(gScript.empty());
    EXPECT_EQ(Requests(), on ? Draws(c.requests) : Draws({}));
    const bool turned = on && c.turns;
    EXPECT_TRUE(SameVec(p.direction, turned ? Vec3{0, 0, 1} : Vec3{1, 0, 0}));
    // A turn adds the corner to the starting point; going straight on stores nothing.
    EXPECT_EQ(p.pointCount, turned ? 2 : 1);
    if (turned) {
      EXPECT_TRUE(SameVec(p.points[1], p.head));
    }
    EXPECT_EQ(p.active, 1);
  }
}

TEST_P(PipeGrowth, StoppedPipesAreSkippedAndOthersGrowInTableOrder) {
  // Record 0 stopped, record 1 growing: a frame moves only record 1.
  PlacePipe(Vec3{3, 3, 3}, 0);
  Model.PipeTable[0].active = 0;
  // Record 1 begins as a copy of the stopped record, so the two differ just in the active flag and
  // the head, and the different outcome must come from the flag.
  Model.PipeTable[1] = Model.PipeTable[0];
  Model.PipeTable[1].active = 1;
  Model.PipeTable[1].head = Vec3{7, 7, 7};
  Model.pipeCount = 2;
  AdvancePipes();
  EXPECT_TRUE(SameVec(Model.PipeTable[0].head, Vec3{3, 3, 3}));
  EXPECT_TRUE(SameVec(Model.PipeTable[1].head, Vec3{7.001, 7, 7}));
}

}  // namespace
}  // namespace pipe_model
