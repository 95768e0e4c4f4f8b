// For tests only: a second, separately written pipe model that reads its random numbers from a
// feed, so that it can be run on the numbers another run drew and its pipes compared.
// It keeps directions as an axis and a sign and its obstacles as a list, and shares no code with
// the model under test.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace reference_pipes {

using Point = std::array<double, 3>;

struct Tube {
  bool growing = true;
  int turnChance = 0;
  int colour = 0;
  double progress = 0;
  Point tip{};
  int axis = 0;  // 0 x, 1 y, 2 z
  int sign = 1;  // +1 or -1
  std::vector<Point> corners;  // start, then every turning point
};

class Lattice {
 public:
  // draw(n) must give the next number, in 0..n-1, of the feed.
  Lattice(int maxPipes, bool voluntaryTurns, std::function<int32_t(int32_t)> draw);

  // One frame: a spawn attempt, then one step of growth for every growing tube.
  void Frame();

  const std::vector<Tube>& Tubes() const { return tubes_; }
  bool Taken(int i, int j, int k) const;

 private:
  bool HitsObstacle(const Point& from, int axis, int sign) const;
  void Take(int i, int j, int k);
  void PickSide(int axis, int& newAxis, int& newSign);
  void Spawn();
  void Grow(Tube& t);

  int maxPipes_;
  bool voluntaryTurns_;
  std::function<int32_t(int32_t)> draw_;
  std::vector<Tube> tubes_;
  std::vector<uint8_t> taken_;       // 16 x 16 x 16, x outermost
  std::vector<Point> obstacles_;     // the taken points, as positions
};

}  // namespace reference_pipes
