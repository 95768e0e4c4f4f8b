// The ladder over the box: from the box sides a, b and the ladder length c, the height h that the
// ladder reaches on the wall and the distance w of its foot, found by a grid scan of directions.
#pragma once

namespace ladder_box {

// A model point: x along the floor away from the wall, y up the wall.
struct LadderPoint {
  double x;
  double y;
};

// One calculation: the legs, the six points of the drawing, and the signed area of F, C, T.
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
};

// Builds the points for box sides a, b and legs h, w, and err from them.
LadderSolution MakeLadderSolution(double a, double b, double h, double w);

// True when the ladder so placed misses the corner: |err| > 2.0, strictly.
bool LadderIsImpossible(const LadderSolution& s);

// Solves for box sides a, b and ladder length c (all positive). Scans the full grid, then its
// steep side; returns the first scan's higher placing when it passes the corner at least as
// closely as the steep scan's, else the steep scan's when it passes the corner, otherwise the
// first scan's result (legs ordered larger as h), which then counts as impossible.
LadderSolution SolveLadder(double a, double b, double c);

}  // namespace ladder_box
