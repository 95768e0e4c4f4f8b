// The one-line editor of the prompt strip: a prompt, then up to ten typed characters.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace surface_split {

inline constexpr int kAnswerLength = 10;     // characters an answer keeps
inline constexpr int16_t kCharWidth = 8;     // pixels per character, as the editor counts them
inline constexpr int16_t kCharHeight = 16;   // the cell of face 0 at size 2, the prompts' font

// Draws the prompt at (x, y) with the current font, colour and anchor, then reads keys until
// Enter, polling KeyWaiting and taking a key with WaitKey only when one waits. Each character
// other than Enter, blank and Backspace is shown and kept while fewer than ten are kept, eight
// pixels right of the one before it (after the prompt, counted at eight pixels a character);
// further characters are ignored. Backspace takes back the last kept character and clears its
// whole cell (8 pixels wide, the font's cell high) with a solid black fill; with none kept it
// does nothing. Returns the kept characters, empty when none.
std::string ReadTextAt(std::string_view prompt, int16_t x, int16_t y);

}  // namespace surface_split
