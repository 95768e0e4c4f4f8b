/*
 * Runs the picture loop, each pass working through the shared State until the key read is Esc. The
 * frame must be made before the points, which are placed relative to it, and all the points before
 * the search.
 */
#include "free_rect.h"

#include "empty_rect_search.h"
#include "free_rect_state.h"
#include "graphkit/graphkit.h"
#include "random_picture.h"
#include "rect_view.h"

using free_rect::State;

namespace {

constexpr int32_t kPicturePoints = 100;

// Draws one picture: a random frame, its points one by one and the largest empty rectangle.
void DrawPicture() {
  gk::ClearScreen();
  gk::SeedRandomFromClock();
  // The search replaces the best only on a strictly greater area, so a value left from the last
  // picture could keep that picture's rectangle.
  State.BestArea = 0;
  State.PointCount = kPicturePoints;

  const free_rect::Frame& f = free_rect::MakeRandomFrame(&gk::ScreenMaxX, &gk::ScreenMaxY);
  free_rect::DrawFrame(f);

  free_rect::StartPointMarks();
  for (int32_t i = 1; i <= State.PointCount; ++i) free_rect::DrawPointMark(free_rect::MakeRandomPoint(i));

  free_rect::SearchEmptyRect(1, f.left, f.top, f.right, f.bottom);
  free_rect::DrawEmptyRect(State.BestRect);
}

}  // namespace

void RunFreeRect() {
  State = free_rect::FreeRectState{};
  State.driver = gk::kDriverPalette256;
  State.mode = gk::kMode800x600;
  gk::OpenGraphWindow(State.driver, State.mode, " CEA MAI MARE SUPRAFATA LIBERA 2D");
  for (;;) {
    DrawPicture();
    State.key = gk::WaitKey();
    if (State.key == gk::kKeyEsc) break;
  }
  gk::CloseGraphWindow();
}
