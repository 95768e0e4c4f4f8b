#include "free_box_state.h"

namespace free_box {

FreeBoxState State;

}  // namespace free_box
