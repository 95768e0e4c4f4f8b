// The growth rules of the pipes, one frame at a time, over the global Model. Every random number
// comes from Model.randomInt, in the order each routine states.
#pragma once

#include "pipe_model_state.h"
#include "vec3.h"

namespace pipe_model {

// Fills AxisDirections (+x, -x, +y, -y, +z, -z), marks the wall (every point with an index 0 or
// 15: 1352 points) occupied and the 2744 interior points free, zeroes every pipe record and sets
// pipeCount to 0. The settings and the random source are left as they are. Draws nothing.
void InitLattice();

// A random axis direction perpendicular to the axis direction d. First r = draw(10), then
// s = draw(2): when r > 5 the first of the two perpendicular axes in the order x, y, z, otherwise
// the second; s = 0 its plus sign, 1 its minus sign. For a d that is no axis direction: d itself,
// drawing nothing.
Vec3 ChooseTurn(Vec3 d);

// True when the segment from probe.origin to probe.origin + probe.direction enters the ball of
// radius ObstacleRadius around an occupied lattice point at a parameter t1 with 0 <= t1 <= 1
// while its exit t2 > 0. Scans every lattice point, i outermost, then j, then k, and stops at the
// first hit; a ball that only touches the line, one that holds the origin and one behind it do not
// block. Draws nothing.
bool IsBlocked(Probe probe);

// One attempt at a new pipe. Draws x, y, z (each draw(14) + 1) on every call; when pipeCount <
// MaxPipes and (x, y, z) is free, fills record pipeCount (active, zero progress, head and first
// point at (x, y, z), one point) with a direction drawn from draw(6); when the way ahead is free,
// occupies (x, y, z), draws colorIndex = 10 + draw(5) and turnChance = draw(100) and counts the
// record. Otherwise the record stays uncounted and pipeCount, Occupancy and the counted records
// are unchanged.
void TrySpawnPipe();

// One frame of growth for every active pipe, records 0..pipeCount-1 in order: progress and head
// advance by StepIncrement (never put back on the lattice). When the progress comes within
// StepTolerance of 1 (after 999 frames) the step is complete: progress to 0, the lattice point
// nearest to head - direction occupied, then a turn where the way ahead is blocked (up to
// TurnTries candidates from ChooseTurn until one is free; none free: the pipe stops), or, with
// VoluntaryTurns, one candidate when draw(100) > turnChance. A turn stores the head as a new point
// while fewer than MaxPoints are held; with MaxPoints held the pipe stops instead.
void AdvancePipes();

}  // namespace pipe_model
