/*
 * Runs passes in one window until RunPass returns false. A pass seeds the generator, scatters the
 * points into State, then either shows a collinear triple and ends the program or untangles and
 * draws the pairing.
 */
#include "point_pairs.h"

#include "graphkit/graphkit.h"
#include "pairing.h"
#include "pairs_view.h"
#include "point_pairs_state.h"
#include "random_pass.h"

using point_pairs::RealPoint;
using point_pairs::State;

namespace {

constexpr int32_t kPairs = 30;

// One pass; false when the program is to end.
bool RunPass() {
  point_pairs::StartPassPage();
  gk::SeedRandomFromClock();
  point_pairs::ScatterPairs(kPairs, &gk::ScreenMaxX, &gk::ScreenMaxY, &point_pairs::DrawPointMark);

  RealPoint p1, p2, p3;
  if (point_pairs::FindCollinearTriple(State.allCount, p1, p2, p3)) {
    point_pairs::ShowCollinear(p1, p2, p3);
    State.key = gk::WaitKey();
    return false;
  }
  // Starts from red i joined to cyan i, dropping the partners left by the previous pass.
  for (int32_t i = 1; i <= State.PairCount; ++i) State.Partner[i] = i;
  point_pairs::UntanglePairs();

  point_pairs::DrawPairing();
  State.key = gk::WaitKey();
  // A key that arrives as two codes, such as 0 then 72, starts two passes.
  return State.key != gk::kKeyEsc;
}

}  // namespace

void RunPointPairs() {
  State = point_pairs::PointPairsState{};
  State.driver = gk::kDriverPalette256;
  State.mode = gk::kMode800x600;
  gk::OpenGraphWindow(State.driver, State.mode, "UNIREA PERECHILOR DE PUNCTE FARA CA SA SE INTERSECTEZE");
  while (RunPass()) {
  }
  gk::CloseGraphWindow();
}
