// Whole runs of the model from seeded random numbers: its invariants frame by frame until every
// pipe has stopped, and agreement with a separately written model fed the same numbers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>

#include "pipe_growth.h"
#include "pipe_model_state.h"
#include "reference_pipes.h"
#include "scripted_random.h"

namespace pipe_model {
namespace {

using testing::gDraws;

struct Run {
  const char* name;
  int16_t maxPipes;
  bool voluntaryTurns;
  uint64_t seed;
};

const Run kRuns[] = {
    {"gl_seed1", 28, true, 1},    {"gl_seed2", 28, true, 2},    {"gl_seed3", 28, true, 3},
    {"wire_seed1", 48, false, 1}, {"wire_seed2", 48, false, 2}, {"wire_seed3", 48, false, 3},
};

std::string RunName(const ::testing::TestParamInfo<Run>& info) { return info.param.name; }
void PrintTo(const Run& r, std::ostream* os) { *os << r.name; }

// The most a head or stored point strays from the lattice: 0.001 per unit step of net travel on
// an axis, at most 13 steps.
constexpr double kShortfall = 0.02;

class PipeRun : public ::testing::TestWithParam<Run> {
 protected:
  void SetUp() override {
    Model = PipeModelState{};
    Model.MaxPipes = GetParam().maxPipes;
    Model.VoluntaryTurns = GetParam().voluntaryTurns;
    InitLattice();
    Model.randomInt = &testing::RecordedInt;
    testing::ResetRecording(GetParam().seed);
  }
  // Long runs draw straight from the kit's generator, unrecorded.
  static void DrawUnrecorded() { Model.randomInt = &KitRandomInt; }
  void TearDown() override { Model = PipeModelState{}; }
};

INSTANTIATE_TEST_SUITE_P(Seeds, PipeRun, ::testing::ValuesIn(kRuns), RunName);

bool AllStopped() {
  for (int i = 0; i < Model.pipeCount; ++i)
    if (Model.PipeTable[i].active == 1) return false;
  return true;
}

bool InsideUpToShortfall(double v) { return v >= 1 - kShortfall && v <= 14 + kShortfall; }

bool NearLattice(double v) { return std::fabs(v - std::nearbyint(v)) <= kShortfall; }

int Nearest(double v) { return int(std::nearbyint(v)); }

TEST_P(PipeRun, RunsToTheEndWithinTheWallAndThenStandsStill) {
  DrawUnrecorded();
  const int kFrameLimit = 2'000'000;
  int frame = 0;
  OccupancyGrid before = Model.Occupancy;
  int16_t countBefore = 0;
  for (; frame < kFrameLimit && !(Model.pipeCount > 0 && AllStopped()); ++frame) {
    TrySpawnPipe();
    AdvancePipes();
    ASSERT_GE(Model.pipeCount, countBefore);
    ASSERT_LE(Model.pipeCount, Model.MaxPipes);
    countBefore = Model.pipeCount;
    for (int i = 0; i < Model.pipeCount; ++i) {
      const Pipe& p = Model.PipeTable[i];
      ASSERT_TRUE(InsideUpToShortfall(p.head.x) && InsideUpToShortfall(p.head.y) && InsideUpToShortfall(p.head.z))
          << "pipe " << i << " frame " << frame;
      ASSERT_TRUE(p.pointCount >= 1 && p.pointCount <= MaxPoints);
    }
    // Occupancy only grows.
    bool freed = false;
    for (int i = 0; i < kOccupancyRoom; ++i)
      for (int j = 0; j < kOccupancyRoom; ++j)
        for (int k = 0; k < kOccupancyRoom; ++k) freed |= Model.Occupancy[i][j][k] < before[i][j][k];
    ASSERT_FALSE(freed) << "frame " << frame;
    before = Model.Occupancy;
  }
  ASSERT_LT(frame, kFrameLimit) << "the pipes never all stopped";
  RecordProperty("frames", frame);
  EXPECT_GT(Model.pipeCount, 0);

  // Every stored point lies on the lattice inside the wall, every point that a pipe has passed is
  // occupied, and consecutive points lie on one axis.
  for (int n = 0; n < Model.pipeCount; ++n) {
    const Pipe& p = Model.PipeTable[n];
    SCOPED_TRACE("pipe " + std::to_string(n));
    for (int j = 0; j <= p.pointCount; ++j) {
      const Vec3& a = p.points[j == 0 ? 0 : j - 1];
      const Vec3& b = j == p.pointCount ? p.head : p.points[j];
      for (const Vec3* v : {&a, &b}) {
        ASSERT_TRUE(InsideUpToShortfall(v->x) && InsideUpToShortfall(v->y) && InsideUpToShortfall(v->z));
        ASSERT_TRUE(NearLattice(v->x) && NearLattice(v->y) && NearLattice(v->z));
      }
      if (j == 0) continue;
      const int from[3] = {Nearest(a.x), Nearest(a.y), Nearest(a.z)};
      const int to[3] = {Nearest(b.x), Nearest(b.y), Nearest(b.z)};
      const int differing = (from[0] != to[0]) + (from[1] != to[1]) + (from[2] != to[2]);
      ASSERT_LE(differing, 1);
      // From `from` up to `to`, with `to` itself only when it is a turning point, not the head.
      int at[3] = {from[0], from[1], from[2]};
      for (;;) {
        const bool last = at[0] == to[0] && at[1] == to[1] && at[2] == to[2];
        if (last && j == p.pointCount) break;
        EXPECT_EQ(Model.Occupancy[at[0]][at[1]][at[2]], 1) << at[0] << " " << at[1] << " " << at[2];
        if (last) break;
        for (int c = 0; c < 3; ++c) at[c] += (to[c] > at[c]) - (to[c] < at[c]);
      }
    }
  }

  // Once all have stopped, nothing in the model changes any more; each frame draws only the
  // three coordinates of a spawn attempt (none succeeds once the table is full or no point is
  // free to start from).
  const PipeModelState end = Model;
  Model.randomInt = &testing::RecordedInt;
  gDraws.clear();
  for (int f = 0; f < 3000; ++f) {
    TrySpawnPipe();
    AdvancePipes();
  }
  ASSERT_EQ(gDraws.size(), 3u * 3000);
  for (const testing::Draw& d : gDraws) ASSERT_EQ(d.n, 14);
  EXPECT_EQ(Model.Occupancy, end.Occupancy);
  EXPECT_EQ(Model.pipeCount, end.pipeCount);
  for (int n = 0; n < Model.pipeCount; ++n) {
    const Pipe& a = Model.PipeTable[n];
    const Pipe& b = end.PipeTable[n];
    EXPECT_EQ(a.active, 0);
    EXPECT_EQ(a.head.x, b.head.x);
    EXPECT_EQ(a.head.y, b.head.y);
    EXPECT_EQ(a.head.z, b.head.z);
    EXPECT_EQ(a.pointCount, b.pointCount);
  }
}

// The model and the reference agree on every pipe and every lattice point.
void ExpectSameAsReference(const reference_pipes::Lattice& reference, int& turns) {
  const auto& tubes = reference.Tubes();
  ASSERT_EQ(int(tubes.size()), Model.pipeCount);
  turns = 0;
  for (int n = 0; n < Model.pipeCount; ++n) {
    SCOPED_TRACE("pipe " + std::to_string(n));
    const Pipe& p = Model.PipeTable[n];
    const reference_pipes::Tube& t = tubes[n];
    EXPECT_EQ(p.active == 1, t.growing);
    EXPECT_EQ(p.turnChance, t.turnChance);
    EXPECT_EQ(p.colorIndex, t.colour);
    EXPECT_EQ(p.stepProgress, t.progress);
    EXPECT_EQ(p.head.x, t.tip[0]);
    EXPECT_EQ(p.head.y, t.tip[1]);
    EXPECT_EQ(p.head.z, t.tip[2]);
    const double along[3] = {p.direction.x, p.direction.y, p.direction.z};
    for (int c = 0; c < 3; ++c) EXPECT_EQ(along[c], c == t.axis ? t.sign : 0);
    ASSERT_EQ(size_t(p.pointCount), t.corners.size());
    for (int j = 0; j < p.pointCount; ++j) {
      EXPECT_EQ(p.points[j].x, t.corners[j][0]);
      EXPECT_EQ(p.points[j].y, t.corners[j][1]);
      EXPECT_EQ(p.points[j].z, t.corners[j][2]);
    }
    turns += p.pointCount - 1;
  }
  for (int i = 0; i < 16; ++i)
    for (int j = 0; j < 16; ++j)
      for (int k = 0; k < 16; ++k) ASSERT_EQ(Model.Occupancy[i][j][k] == 1, reference.Taken(i, j, k));
}

TEST_P(PipeRun, AgreesWithASeparateModelReadingTheSameNumbers) {
  size_t fed = 0;
  bool mismatch = false;
  reference_pipes::Lattice reference(GetParam().maxPipes, GetParam().voluntaryTurns, [&](int32_t n) {
    if (fed >= gDraws.size() || gDraws[fed].n != n) {
      mismatch = true;
      return int32_t(0);
    }
    return gDraws[fed++].result;
  });
  // Frame by frame, the reference reads exactly the numbers the model drew in that frame.
  const int kFrameLimit = 2'000'000;
  int frame = 1;
  int turns = 0;
  for (; frame <= kFrameLimit && !(Model.pipeCount > 0 && AllStopped()); ++frame) {
    TrySpawnPipe();
    AdvancePipes();
    reference.Frame();
    ASSERT_FALSE(mismatch) << "frame " << frame << ", draw " << fed;
    ASSERT_EQ(fed, gDraws.size()) << "frame " << frame;
    fed = 0;
    gDraws.clear();
    if (frame == 20'000) {
      SCOPED_TRACE("while growing");
      ExpectSameAsReference(reference, turns);
    }
  }
  ASSERT_LE(frame, kFrameLimit);
  SCOPED_TRACE("all stopped");
  ExpectSameAsReference(reference, turns);
  for (const reference_pipes::Tube& t : reference.Tubes()) EXPECT_FALSE(t.growing);
  EXPECT_GT(turns, 2 * Model.pipeCount);  // the comparison covers turns, not only straight growth
}

}  // namespace
}  // namespace pipe_model
