#include "demo.h"

#include "graphkit/graphkit.h"

namespace kitplay {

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
      if (c == 107) break;
    }
    if (c == 'w')
      while (!gk::KeyWaiting()) {
      }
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
