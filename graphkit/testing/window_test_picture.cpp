/*
 * Fills page 0 with palette bars and page 1 with lines and dots, passing each palette index
 * directly as a colour.
 */
#include "window_test_picture.h"

#include "graphkit/graphkit.h"

namespace gk {

void DrawProbePicture() {
  SelectDrawPage(0);
  SelectShownPage(0);
  for (int i = 0; i < 256; ++i) {
    // Colour 17 starts at (50, 37) and is given (99, 73) as its far corner.
    const int16_t x = int16_t(i % 16 * 50), y = int16_t(i / 16 * 37);
    SetFillMode(1, i);
    FillBar(x, y, int16_t(x + 49), int16_t(y + 36));
  }
  SelectDrawPage(1);
  SetBackColor(kDarkGrey);
  ClearScreen();
  for (int i = 0; i < 120; ++i) {
    SetDrawColor(32 + i);
    DrawLine(int16_t(i * 6), 0, int16_t(799 - i * 3), 599);
  }
  SeedRandom(7);
  for (int i = 0; i < 3000; ++i)
    PlotPixel(int16_t(RandomInt(800)), int16_t(RandomInt(600)), RandomInt(256));
  SelectShownPage(1);
}

}  // namespace gk
