// The pipe model's state: the six axis directions, the occupancy of the 16 x 16 x 16 lattice,
// the table of pipes with its count, and the two settings that each pipe program chooses.
// One global instance, `Model`; a program (or a test) starts from a fresh one by assigning
// PipeModelState{} to it, sets MaxPipes and VoluntaryTurns, then calls InitLattice.
#pragma once
#include <array>
#include <cstdint>

#include "pipe_random.h"
#include "vec3.h"

namespace pipe_model {

inline constexpr double ObstacleRadius = 0.4;  // ball around every occupied lattice point
inline constexpr double StepIncrement = 0.001;  // progress of a unit step per frame
inline constexpr double StepTolerance = 0.001;  // a step is complete within this of 1
inline constexpr int TurnTries = 50;            // directions tried when the way ahead is blocked
inline constexpr int16_t MaxPoints = 39;        // points a pipe may hold

inline constexpr int kLatticeSize = 16;  // lattice indices 0..15 on each axis; 0 and 15 are the wall
inline constexpr int kOccupancyRoom = 17;
inline constexpr int kPointRoom = 41;
inline constexpr int kPipeRoom = 51;  // room in PipeTable; MaxPipes must not exceed it

struct Pipe {
  uint8_t active;       // 1 while growing, 0 once stopped for good
  int16_t turnChance;   // 0..99; the higher, the rarer the voluntary turns
  int16_t colorIndex;   // 10..14, a palette index
  int16_t pointCount;   // 1..MaxPoints valid entries of points
  Vec3 head;            // the moving tip
  Vec3 direction;       // one of AxisDirections
  double stepProgress;  // part of the current unit step done
  std::array<Vec3, kPointRoom> points;  // start point, then the turning points, oldest first
};

// The argument of IsBlocked: the unit segment from origin to origin + direction.
struct Probe {
  Vec3 origin;
  Vec3 direction;
};

using OccupancyGrid = std::array<std::array<std::array<uint8_t, kOccupancyRoom>, kOccupancyRoom>, kOccupancyRoom>;

struct PipeModelState {
  std::array<Vec3, 6> AxisDirections{};  // +x, -x, +y, -y, +z, -z once InitLattice has run
  OccupancyGrid Occupancy{};             // [i][j][k] for x, y, z; 1 occupied, 0 free
  std::array<Pipe, kPipeRoom> PipeTable{};
  int16_t pipeCount = 0;  // records 0..pipeCount-1 exist
  // Settings, chosen by the program before InitLattice.
  int16_t MaxPipes = 0;         // most pipes that ever exist, at most kPipeRoom
  bool VoluntaryTurns = false;  // also turn at random where the way ahead is free
  RandomIntSource randomInt = &KitRandomInt;  // every random number of the model comes from here
};

extern PipeModelState Model;

}  // namespace pipe_model
