/*
 * Reads a short answer key by key, with x moving along as the cell where the next character goes.
 */
#include "text_prompt.h"

#include "graphkit/graphkit.h"

namespace surface_split {

std::string ReadTextAt(std::string_view prompt, int16_t x, int16_t y) {
  gk::DrawTextAt(x, y, prompt);
  x = int16_t(x + kCharWidth * int(prompt.size()));
  char kept[kAnswerLength];
  int count = 0;
  gk::SetTextAnchor(gk::kAnchorLeft, gk::kAnchorTop);
  uint8_t key;
  do {
    // A blank stands for "no key", so an idle pass and a typed blank both fall through the tests
    // below.
    key = gk::kKeySpace;
    if (gk::KeyWaiting()) key = gk::WaitKey();
    if (key != gk::kKeyEnter && count < kAnswerLength && key != gk::kKeySpace && key != gk::kKeyBackspace) {
      ++count;
      gk::DrawTextAt(x, y, std::string(1, char(key)));
      kept[count - 1] = char(key);
      x = int16_t(x + kCharWidth);
      key = gk::kKeySpace;
    }
    if (key == gk::kKeyBackspace && count > 0) {
      --count;
      gk::SetFillMode(gk::kFillSolid, gk::kBlack);
      // x is already past the last character: one drawn at 100 leaves x at 108, and columns 100 to
      // 107 are cleared.
      gk::FillBar(int16_t(x - kCharWidth), y, int16_t(x - 1), int16_t(y + kCharHeight - 1));
      gk::DrawTextAt(x, y, " ");
      x = int16_t(x - kCharWidth);
    }
  } while (key != gk::kKeyEnter);
  return std::string(kept, std::size_t(count));
}

}  // namespace surface_split
