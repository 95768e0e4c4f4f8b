#include "ladder_box_state.h"

namespace ladder_box {

LadderBoxState State;

}  // namespace ladder_box
