// GraphKit: one 800 x 600 window in a 256-colour palette mode, four pages of palette bytes,
// drawing, text, keys, mouse and OpenGL. Every call is made from the program's own thread.
#pragma once
#include <cstdint>
#include <string_view>

#include "constants.h"
#include "palette.h"
#include "runtime.h"

namespace gk {

// ---- window and pages ----
void OpenGraphWindow(int16_t& driver, int16_t& mode, std::string_view title);  // returns when shown; defaults applied
void CloseGraphWindow();                         // returns when the window is gone
int16_t ScreenMaxX();                            // 799
int16_t ScreenMaxY();                            // 599
void ClearScreen();                              // drawing page to the background colour; position to (0, 0)
void SelectDrawPage(int page);                   // 0..3; any other number means 0
void SelectShownPage(int page);                  // 0..3; any other number means 0; counts as a frame
void SetRedrawMode(int mode);                    // 0 hold, 1 draw through and repaint, 2 repaint or swap GL

// ---- colours ----
void SetDrawColor(int colour);                   // lines, outlines, circles, text; modulo 256
void SetBackColor(int colour);                   // ClearScreen and fill pattern 0; modulo 256
void ColorComponents(int colour, int& red, int& green, int& blue);  // 0..255 of the palette entry

// ---- drawing (every primitive is clipped to the page, whatever its coordinates) ----
void SetPenStyle(int16_t style, int16_t pattern, int16_t thickness);  // 0..6; other styles ignored
void SetFillMode(int pattern, int colour);       // 0..9 as in the kit table; others ignored
void SetUserFillPattern(const uint8_t rows[8]);  // the 8 x 8 tile of fill pattern 8, bit 7 leftmost
void DrawLine(int16_t x1, int16_t y1, int16_t x2, int16_t y2);  // both ends drawn; position to (x2, y2)
void DrawRect(int16_t x1, int16_t y1, int16_t x2, int16_t y2);  // outline, corners included, with the pen
void FillBar(int16_t x1, int16_t y1, int16_t x2, int16_t y2);   // corners in either order, inclusive, no outline
void DrawCircle(int16_t x, int16_t y, int16_t r);               // outline in the draw colour and pen thickness
void PlotPixel(int16_t x, int16_t y, int colour);               // one pixel; the draw colour is kept

// ---- text ----
void SetFont(int font, int direction, int size);  // face = bits 0-3; direction in degrees; size 1-5 = 8*size px
void SetTextAnchor(int horizontal, int vertical); // h: 0 left 1 centre 2 right; v: 0 top 1 bottom 2 baseline
void DrawTextAt(int16_t x, int16_t y, std::string_view text);  // draw colour, no background, cut at 255

// ---- input ----
bool KeyWaiting();                               // a character waits; takes nothing
uint8_t WaitKey();                               // next character, sleeping until one comes; 0 at once if closed
int16_t MouseButtons();                          // 1 left, 2 right, 4 middle, +8 Shift, +16 Ctrl
int16_t MouseX();                                // client pixels, as of the last mouse event
int16_t MouseY();                                // client pixels, as of the last mouse event
int16_t GetAsyncKeyState(int virtualKey);        // negative while the key is down

// ---- OpenGL ----
void SelectGLTarget(bool direct);                // true: the window's context; false: the page context

}  // namespace gk
