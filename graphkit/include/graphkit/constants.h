// Named values of the kit's arguments and results: the window's driver and mode, key characters,
// virtual keys of the key-down poll, mouse button bits, pen styles, fill patterns, font faces,
// text anchors and redraw modes.
#pragma once
#include <cstdint>

namespace gk {

// ---- driver and mode of OpenGraphWindow ----
inline constexpr int16_t kDriverPalette256 = 3;  // the 256-colour palette mode
inline constexpr int16_t kMode800x600 = 6;       // a client area of 800 x 600

// ---- key characters from WaitKey (extended keys arrive as 0, then the code) ----
inline constexpr uint8_t kKeyBackspace = 8;
inline constexpr uint8_t kKeyEnter = 13;
inline constexpr uint8_t kKeyEsc = 27;
inline constexpr uint8_t kKeySpace = 32;
inline constexpr uint8_t kKeyExtended = 0;     // first character of a two-character key
inline constexpr uint8_t kKeyF1 = 59;          // F1..F10 are 59..68
inline constexpr uint8_t kKeyF10 = 68;
inline constexpr uint8_t kKeyHome = 71;
inline constexpr uint8_t kKeyUp = 72;
inline constexpr uint8_t kKeyPageUp = 73;
inline constexpr uint8_t kKeyLeft = 75;
inline constexpr uint8_t kKeyRight = 77;
inline constexpr uint8_t kKeyEnd = 79;
inline constexpr uint8_t kKeyDown = 80;
inline constexpr uint8_t kKeyPageDown = 81;
inline constexpr uint8_t kKeyInsert = 82;
inline constexpr uint8_t kKeyDelete = 83;
inline constexpr uint8_t kKeyCloseBox = 107;   // the window's close box: 0, then 107

// ---- virtual keys of GetAsyncKeyState ----
inline constexpr int kVkEscape = 27;
inline constexpr int kVkLeft = 37;
inline constexpr int kVkUp = 38;
inline constexpr int kVkRight = 39;
inline constexpr int kVkDown = 40;
inline constexpr int kVkA = 65;                // letters A..Z are 65..90
inline constexpr int kVkZ = 90;

// ---- mouse button bits of MouseButtons ----
inline constexpr int16_t kMouseLeft = 1;
inline constexpr int16_t kMouseRight = 2;
inline constexpr int16_t kMouseMiddle = 4;
inline constexpr int16_t kMouseShift = 8;
inline constexpr int16_t kMouseCtrl = 16;

// ---- pen styles of SetPenStyle ----
inline constexpr int16_t kPenSolid = 0;
inline constexpr int16_t kPenDotted = 1;
inline constexpr int16_t kPenDashDot = 2;
inline constexpr int16_t kPenDashed = 3;
inline constexpr int16_t kPenDashDotDot = 4;
inline constexpr int16_t kPenUser = 5;         // the bit pattern given as the second argument
inline constexpr int16_t kPenInvisible = 6;

// ---- fill patterns of SetFillMode ----
inline constexpr int kFillBackground = 0;      // solid in the background colour
inline constexpr int kFillSolid = 1;
inline constexpr int kFillHorizontal = 2;
inline constexpr int kFillVertical = 3;
inline constexpr int kFillCross = 4;
inline constexpr int kFillRising = 5;
inline constexpr int kFillFalling = 6;
inline constexpr int kFillDiagonalCross = 7;
inline constexpr int kFillUser = 8;            // the tile of SetUserFillPattern
inline constexpr int kFillNone = 9;

// ---- font faces of SetFont ----
inline constexpr int kFontCourier = 0;
inline constexpr int kFontSansSerif = 1;
inline constexpr int kFontTimes = 2;
inline constexpr int kFontArial = 3;

// ---- text anchors of SetTextAnchor ----
inline constexpr int kAnchorLeft = 0;
inline constexpr int kAnchorCenter = 1;
inline constexpr int kAnchorRight = 2;
inline constexpr int kAnchorTop = 0;
inline constexpr int kAnchorBottom = 1;
inline constexpr int kAnchorBaseline = 2;

// ---- redraw modes of SetRedrawMode ----
inline constexpr int kRedrawHold = 0;          // drawing no longer reaches the screen at once
inline constexpr int kRedrawThrough = 1;       // drawing reaches the screen again; repaint
inline constexpr int kRedrawNow = 2;           // repaint now, or swap the window's OpenGL buffers

}  // namespace gk
