/*
 * Grows pipes through a cubic lattice held in the global Model. InitLattice has to run first,
 * because it fills the AxisDirections table that spawning and turning index and marks the wall
 * that keeps pipes inside. TrySpawnPipe then adds records and AdvancePipes moves them, both asking
 * IsBlocked about the way ahead; AdvancePipes takes new directions from ChooseTurn. Growth marks
 * lattice points as occupied and does not free them again until the next InitLattice.
 */
#include "pipe_growth.h"

#include <cmath>
#include <cstdint>

namespace pipe_model {

namespace {

int32_t Draw(int32_t n) { return Model.randomInt(n); }

// The lattice index nearest to v, halves to the even neighbour.
int NearestIndex(double v) { return int(std::nearbyint(v)); }

uint8_t& OccupancyAt(int i, int j, int k) { return Model.Occupancy[i][j][k]; }

bool IsWallIndex(int i) { return i == 0 || i == kLatticeSize - 1; }

}  // namespace

void InitLattice() {
  Model.AxisDirections = {Vec3{1, 0, 0}, Vec3{-1, 0, 0}, Vec3{0, 1, 0},
                          Vec3{0, -1, 0}, Vec3{0, 0, 1}, Vec3{0, 0, -1}};
  // The grid has room beyond kLatticeSize. This clears that room too, which the loops below do not
  // reach.
  Model.Occupancy = OccupancyGrid{};
  for (int i = 0; i < kLatticeSize; ++i)
    for (int j = 0; j < kLatticeSize; ++j)
      for (int k = 0; k < kLatticeSize; ++k)
        OccupancyAt(i, j, k) = IsWallIndex(i) || IsWallIndex(j) || IsWallIndex(k) ? 1 : 0;
  Model.PipeTable = {};
  Model.pipeCount = 0;
}

Vec3 ChooseTurn(Vec3 d) {
  const auto& axes = Model.AxisDirections;
  // Comparing exactly with 1 works because directions are copied from AxisDirections and not
  // computed.
  if (std::fabs(d.x) == 1) {
    const int32_t r = Draw(10);
    // Of the ten results 0 to 9, four exceed 5, so the first perpendicular axis is taken in 4 of
    // 10 cases. The table holds plus and minus in pairs, so the second draw picks the sign.
    if (r > 5) return axes[2 + Draw(2)];
    return axes[4 + Draw(2)];
  }
  if (std::fabs(d.y) == 1) {
    const int32_t r = Draw(10);
    if (r > 5) return axes[Draw(2)];
    return axes[4 + Draw(2)];
  }
  if (std::fabs(d.z) == 1) {
    const int32_t r = Draw(10);
    if (r > 5) return axes[Draw(2)];
    return axes[2 + Draw(2)];
  }
  return d;
}

bool IsBlocked(Probe probe) {
  const Vec3& p = probe.origin;
  const Vec3& d = probe.direction;
  for (int i = 0; i < kLatticeSize; ++i) {
    for (int j = 0; j < kLatticeSize; ++j) {
      for (int k = 0; k < kLatticeSize; ++k) {
        if (OccupancyAt(i, j, k) != 1) continue;
        const double lx = p.x - i;
        const double ly = p.y - j;
        const double lz = p.z - k;
        // For a unit d, e is how far along the line the point nearest to the ball's centre lies,
        // and q is the squared radius less the squared distance of line and centre. With radius
        // 0.4, an origin at x = 4.999 and a ball at 6, e = 1.001 and s = 0.4, so the ball is
        // entered at t1 = 0.601.
        const double e = -(d.x * lx + d.y * ly + d.z * lz);
        const double q = e * e - (lx * lx + ly * ly + lz * lz) + ObstacleRadius * ObstacleRadius;
        if (q > 0) {
          const double s = std::sqrt(q);
          const double t1 = e - s;
          const double t2 = e + s;
          if (t2 > 0 && t1 >= 0 && t1 <= 1) return true;
        }
      }
    }
  }
  return false;
}

void TrySpawnPipe() {
  const int32_t x = Draw(14) + 1;
  const int32_t y = Draw(14) + 1;
  const int32_t z = Draw(14) + 1;
  if (!(Model.pipeCount < Model.MaxPipes && OccupancyAt(x, y, z) == 0)) return;
  Pipe& pipe = Model.PipeTable[Model.pipeCount];
  pipe.active = 1;
  pipe.stepProgress = 0;
  pipe.head = Vec3{double(x), double(y), double(z)};
  pipe.direction = Model.AxisDirections[Draw(6)];
  pipe.points[0] = Vec3{double(x), double(y), double(z)};
  pipe.pointCount = 1;
  // Leaving here keeps pipeCount as it was, so the record just filled stays out of growth and the
  // next attempt writes over it.
  if (IsBlocked(Probe{pipe.head, pipe.direction})) return;
  OccupancyAt(x, y, z) = 1;
  pipe.colorIndex = int16_t(10 + Draw(5));
  pipe.turnChance = int16_t(Draw(100));
  Model.pipeCount = int16_t(Model.pipeCount + 1);
}

void AdvancePipes() {
  for (int n = 0; n < Model.pipeCount; ++n) {
    Pipe& pipe = Model.PipeTable[n];
    if (pipe.active != 1) continue;
    pipe.stepProgress = pipe.stepProgress + StepIncrement;
    pipe.head.x = pipe.head.x + StepIncrement * pipe.direction.x;
    pipe.head.y = pipe.head.y + StepIncrement * pipe.direction.y;
    pipe.head.z = pipe.head.z + StepIncrement * pipe.direction.z;
    const Vec3 back{pipe.head.x - pipe.direction.x, pipe.head.y - pipe.direction.y,
                    pipe.head.z - pipe.direction.z};
    bool turned = false;
    // Progress is a sum of inexact fractions and stops short of 1, so it is compared with a
    // tolerance. Most frames end here.
    if (!(std::fabs(pipe.stepProgress - 1) < StepTolerance)) continue;
    pipe.stepProgress = 0;
    // The point marked is the one the step started from, taken before a turn changes the
    // direction. Rounding matters because the head falls slightly short with each step: 3.999 must
    // give 4, where truncation would give 3.
    OccupancyAt(NearestIndex(back.x), NearestIndex(back.y), NearestIndex(back.z)) = 1;
    if (IsBlocked(Probe{pipe.head, pipe.direction})) {
      Vec3 candidate{};
      for (int tries = 0; tries < TurnTries && !turned; ++tries) {
        candidate = ChooseTurn(pipe.direction);
        if (!IsBlocked(Probe{pipe.head, candidate})) turned = true;
      }
      if (turned)
        pipe.direction = candidate;
      else
        pipe.active = 0;
    } else if (Model.VoluntaryTurns) {
      // A higher turnChance makes turns rarer: no draw exceeds 99, while 99 of 100 draws exceed 0.
      if (Draw(100) > pipe.turnChance) {
        const Vec3 candidate = ChooseTurn(pipe.direction);
        if (!IsBlocked(Probe{pipe.head, candidate})) {
          pipe.direction = candidate;
          turned = true;
        }
      }
    }
    if (turned) {
      // With the list full the pipe stops with its new direction already set, but without the
      // corner stored.
      if (pipe.pointCount < MaxPoints) {
        pipe.points[pipe.pointCount] = pipe.head;
        pipe.pointCount = int16_t(pipe.pointCount + 1);
      } else {
        pipe.active = 0;
      }
    }
  }
}

}  // namespace pipe_model
