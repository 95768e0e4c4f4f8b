/*
 * Grows pipes through a walled 16-point cube, one frame at a time, as a second model to compare
 * with the main one. Each frame tries one spawn, then advances the growing tubes in creation
 * order, so a new tube already moves in its first frame. The order and the ranges of the draws
 * must match the main model's, since both read the same number sequence. Occupied points are kept
 * both as flags for lookup and as a list for the collision test.
 */
#include "reference_pipes.h"

#include <cmath>
#include <utility>

namespace reference_pipes {

namespace {
constexpr int kSide = 16;
int Cell(int i, int j, int k) { return (i * kSide + j) * kSide + k; }
int Nearest(double v) { return int(std::floor(v + 0.5)); }
}  // namespace

Lattice::Lattice(int maxPipes, bool voluntaryTurns, std::function<int32_t(int32_t)> draw)
    : maxPipes_(maxPipes), voluntaryTurns_(voluntaryTurns), draw_(std::move(draw)),
      taken_(kSide * kSide * kSide, 0) {
  for (int i = 0; i < kSide; ++i)
    for (int j = 0; j < kSide; ++j)
      for (int k = 0; k < kSide; ++k) {
        const bool wall = i % 15 == 0 || j % 15 == 0 || k % 15 == 0;
        if (wall) Take(i, j, k);
      }
}

bool Lattice::Taken(int i, int j, int k) const { return taken_[Cell(i, j, k)] != 0; }

void Lattice::Take(int i, int j, int k) {
  // Keeps obstacles_ free of duplicates when a point is taken twice.
  if (taken_[Cell(i, j, k)]) return;
  taken_[Cell(i, j, k)] = 1;
  obstacles_.push_back(Point{double(i), double(j), double(k)});
}

// The unit segment from `from` along the axis enters a ball of radius 0.4 around some obstacle
// at a parameter in [0, 1] and leaves it at a positive one.
bool Lattice::HitsObstacle(const Point& from, int axis, int sign) const {
  const double r = 0.4;
  for (const Point& c : obstacles_) {
    const Point l{from[0] - c[0], from[1] - c[1], from[2] - c[2]};
    const double along = sign > 0 ? -l[axis] : l[axis];
    const double q = along * along - (l[0] * l[0] + l[1] * l[1] + l[2] * l[2]) + r * r;
    if (!(q > 0)) continue;
    const double root = std::sqrt(q);
    // An obstacle one unit ahead gives along 1, root 0.4 and entry 0.6, a hit; two units ahead the
    // entry is 1.6, a miss. A ball around the start itself is entered at -0.4, so it does not
    // block.
    if (along + root > 0 && along - root >= 0 && along - root <= 1) return true;
  }
  return false;
}

// Moving along `axis`: the lower of the two other axes with 4 chances in 10 (a first draw of
// 6..9), the higher with 6 in 10, then plus or minus on a second draw of 2.
void Lattice::PickSide(int axis, int& newAxis, int& newSign) {
  const int lower = axis == 0 ? 1 : 0;
  const int higher = axis == 2 ? 1 : 2;
  const int32_t tenth = draw_(10);
  newAxis = tenth >= 6 ? lower : higher;
  newSign = draw_(2) == 0 ? 1 : -1;
}

void Lattice::Spawn() {
  const int x = draw_(14) + 1;
  const int y = draw_(14) + 1;
  const int z = draw_(14) + 1;
  // Checked only after three draws, so a failed attempt still uses up its coordinates.
  if (int(tubes_.size()) >= maxPipes_ || Taken(x, y, z)) return;
  const int32_t which = draw_(6);
  Tube t;
  t.tip = Point{double(x), double(y), double(z)};
  t.axis = which / 2;
  t.sign = which % 2 == 0 ? 1 : -1;
  if (HitsObstacle(t.tip, t.axis, t.sign)) return;
  Take(x, y, z);
  t.colour = 10 + draw_(5);
  t.turnChance = draw_(100);
  t.corners.push_back(t.tip);
  tubes_.push_back(t);
}

void Lattice::Grow(Tube& t) {
  t.progress += 0.001;
  t.tip[t.axis] += t.sign * 0.001;
  // Repeated adding is inexact, so the tip may stop slightly short of the lattice point; Nearest
  // absorbs this.
  if (std::fabs(t.progress - 1) >= 0.001) return;
  t.progress = 0;
  Point left = t.tip;
  left[t.axis] -= t.sign;
  Take(Nearest(left[0]), Nearest(left[1]), Nearest(left[2]));
  bool turn = false;
  int axis = t.axis, sign = t.sign;
  if (HitsObstacle(t.tip, t.axis, t.sign)) {
    for (int attempt = 1; attempt <= 50; ++attempt) {
      PickSide(t.axis, axis, sign);
      if (!HitsObstacle(t.tip, axis, sign)) {
        turn = true;
        break;
      }
    }
    if (!turn) {
      t.growing = false;
      return;
    }
  } else if (voluntaryTurns_ && draw_(100) > t.turnChance) {
    // One try only: if that side is blocked, the tube keeps straight on.
    PickSide(t.axis, axis, sign);
    turn = !HitsObstacle(t.tip, axis, sign);
  }
  if (!turn) return;
  // Set before the corner limit is checked, so a tube stopped there still ends with its new
  // direction.
  t.axis = axis;
  t.sign = sign;
  if (t.corners.size() >= 39) {
    t.growing = false;
    return;
  }
  t.corners.push_back(t.tip);
}

void Lattice::Frame() {
  Spawn();
  for (Tube& t : tubes_)
    if (t.growing) Grow(t);
}

}  // namespace reference_pipes
