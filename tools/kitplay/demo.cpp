/*
 * Runs a small key-driven drawing loop on the graphics kit, in which chosen keys lead to console,
 * random-number, waiting and frame-showing calls.
 */
#include "demo.h"

#include "graphkit/graphkit.h"

namespace kitplay {

namespace {
// The console round of the key 'r'.
void PlotRandomPixels() {
  gk::WriteText("pixels? ");
  const int32_t n = gk::ReadInteger();
  for (int32_t i = 0; i < n; ++i) {
    // Separate statements fix the order of the two draws; as call arguments their order would be
    // unspecified.
    const int16_t x = int16_t(gk::RandomInt(800));
    const int16_t y = int16_t(gk::RandomInt(600));
    gk::PlotPixel(x, y, int(gk::RandomReal() * 256));
  }
  gk::WriteText(gk::FormatInt(n, 0) + " drawn\n");
}
}  // namespace

void RunKitDemo() {
  int16_t driver = 3, mode = 6;
  gk::OpenGraphWindow(driver, mode, "kit_demo");
  gk::SeedRandomFromClock();
  gk::SetBackColor(gk::kBlue);
  gk::ClearScreen();
  int16_t frame = 0;
  while (true) {
    uint8_t c = gk::WaitKey();
    if (c == 27) break;
    if (c == 0) {
      c = gk::WaitKey();
      // Tested only after a 0, because a plain 'k' is 107 too and must not quit.
      if (c == 107) break;
    }
    if (c == 'w')
      while (!gk::KeyWaiting()) {
      }
    if (c == 'r') PlotRandomPixels();
    const int16_t x = gk::MouseX();
    const int16_t y = gk::MouseY();
    gk::MouseButtons();
    gk::PlotPixel(x, y, c);
    while (gk::GetAsyncKeyState(32) < 0) {
      gk::PlotPixel(frame, 0, gk::kYellow);
      ++frame;
      gk::SelectShownPage(0);
    }
  }
  gk::CloseGraphWindow();
}

}  // namespace kitplay
