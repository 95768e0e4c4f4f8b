// Text through FreeType, monochrome, in the draw colour.
#include "graphkit.h"
#include "kit_state.h"
#include "trace.h"

namespace gk {

void DrawTextAt(int16_t x, int16_t y, std::string_view text) {
  if (text.size() > 255) text = text.substr(0, 255);
  trace::Text("DrawTextAt", {x, y}, text);
}

}  // namespace gk
