// SolveLadder is a pure function of a, b and c: the last inputs and their solution, reused while
// the same bits come again (a held button with the sliders still asks for the same solve on
// every pass).
#pragma once
#include <cstdint>
#include <cstring>

#include "ladder_solver.h"

namespace ladder_box {

class LadderSolveMemo {
 public:
  // SolveLadder(a, b, c), bit for bit; solved again only when a, b or c differs in any bit from
  // the previous call's.
  const LadderSolution& Solve(double a, double b, double c) {
    if (solves_ == 0 || !Same(a, a_) || !Same(b, b_) || !Same(c, c_)) {
      solution_ = SolveLadder(a, b, c);
      a_ = a;
      b_ = b;
      c_ = c;
      ++solves_;
    }
    return solution_;
  }
  int64_t Solves() const { return solves_; }  // the calls that solved

 private:
  // The same bits (std::bit_cast is missing from the browser build's library).
  static bool Same(double x, double y) { return std::memcmp(&x, &y, sizeof x) == 0; }

  double a_ = 0, b_ = 0, c_ = 0;
  LadderSolution solution_{};
  int64_t solves_ = 0;
};

}  // namespace ladder_box
