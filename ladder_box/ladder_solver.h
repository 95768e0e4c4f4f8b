// The ladder over the box: from the box sides a, b and the ladder length c, the height h that the
// ladder reaches on the wall and the distance w of its foot, found by a grid scan of directions.
#pragma once

namespace ladder_box {

// A model point: x along the floor away from the wall, y up the wall.
struct LadderPoint {
  double x;
  double y;
};

// One calculation: the legs, the six points of the drawing, the signed area of F, C, T, and
// whether the error line is shown.
struct LadderSolution {
  double h;       // height of the ladder's top on the wall
  double w;       // distance of the ladder's foot from the wall
  LadderPoint O;  // foot of the wall (0, 0)
  LadderPoint A;  // box corner on the floor (a, 0)
  LadderPoint F;  // foot of the ladder (w, 0)
  LadderPoint B;  // box corner on the wall (0, b)
  LadderPoint T;  // top of the ladder (0, h)
  LadderPoint C;  // the box's free top corner (a, b)
  double err;     // ((C.y - T.y) F.x + (T.y - F.y) C.x + (F.y - C.y) T.x) / 2
  bool impossible;  // no ladder of this length passes over the corner, or this one misses it
};

// Builds the points for box sides a, b and legs h, w, and err from them; impossible when the
// ladder so placed misses the corner: |err| > 2.0, strictly.
LadderSolution MakeLadderSolution(double a, double b, double h, double w);

// Whether the error line is shown for s.
bool LadderIsImpossible(const LadderSolution& s);

// How far below the shortest ladder a length still counts as reaching, relatively.
inline constexpr double kReachSlack = 1e-9;

// Whether a ladder of length c leaning on the wall can pass over the corner (a, b), a, b and c
// positive. The shortest one that can, L = (a^(2/3) + b^(2/3))^(3/2), touches the corner with
// h / w = cbrt(b / a); every longer one can pass it in two placings. True when
// c >= L (1 - kReachSlack). L is computed to within a few parts in 10^15, so every c >= L counts
// as reaching, settings exactly on the boundary included whatever the rounding of a, b and c
// (the sliders' knobs 27, 64, 125: 3^2 + 4^2 = 5^2), and every c < L (1 - 2 kReachSlack) as not
// reaching. A length inside the slack misses the corner by at most about kReachSlack L, far
// below the three decimals shown.
bool LadderReaches(double a, double b, double c);

// Solves for box sides a, b and ladder length c (all positive). Scans the full grid (legs ordered
// larger as h). When the ladder cannot reach the corner (LadderReaches), that is the answer and
// it counts as impossible whatever its err. Otherwise it also scans the steep side and returns
// the first scan's higher placing when it passes the corner at least as closely as the steep
// scan's, else the steep scan's when it passes the corner, else the first scan's, which then
// counts as impossible by its err.
LadderSolution SolveLadder(double a, double b, double c);

}  // namespace ladder_box
