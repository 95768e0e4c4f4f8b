#include "free_rect.h"

#include "empty_rect_search.h"
#include "graphkit/graphkit.h"

using free_rect::State;

namespace {

constexpr int32_t kPicturePoints = 100;
constexpr uint8_t kEsc = 27;

// Draws one picture: a random frame, its points one by one and the largest empty rectangle.
void DrawPicture() {
  gk::ClearScreen();
  gk::SeedRandomFromClock();
  State.BestArea = 0;
  State.PointCount = kPicturePoints;

  free_rect::Frame& f = State.FrameRect;
  f.left = gk::RandomInt(9) + 1;
  f.top = gk::RandomInt(9) + 1;
  f.width = gk::RandomInt(gk::ScreenMaxX() - 50) + 100;
  f.height = gk::RandomInt(gk::ScreenMaxY() - 50) + 100;
  f.right = f.left + f.width;
  f.bottom = f.top + f.height;
  gk::SetDrawColor(gk::kLightBlue);
  gk::DrawRect(int16_t(f.left), int16_t(f.top), int16_t(f.right), int16_t(f.bottom));

  gk::SetDrawColor(gk::kYellow);
  for (int32_t i = 1; i <= State.PointCount; ++i) {
    const int32_t x = f.left + gk::RandomInt(f.width);
    const int32_t y = f.top + gk::RandomInt(f.height);
    State.Points2D[i] = free_rect::Point2D{x, y};
    gk::DrawCircle(int16_t(x), int16_t(y), 2);
  }

  free_rect::SearchEmptyRect(1, f.left, f.top, f.right, f.bottom);

  const free_rect::Rect& b = State.BestRect;
  gk::SetDrawColor(gk::kLightRed);
  gk::DrawRect(int16_t(b.left), int16_t(b.top), int16_t(b.right), int16_t(b.bottom));
}

}  // namespace

void RunFreeRect() {
  State = free_rect::FreeRectState{};
  State.driver = 3;
  State.mode = 6;
  gk::OpenGraphWindow(State.driver, State.mode, " CEA MAI MARE SUPRAFATA LIBERA 2D");
  for (;;) {
    DrawPicture();
    State.key = gk::WaitKey();
    if (State.key == kEsc) break;
  }
  gk::CloseGraphWindow();
}
