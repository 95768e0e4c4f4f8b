#include "free_rect_state.h"

namespace free_rect {

FreeRectState State;

}  // namespace free_rect
