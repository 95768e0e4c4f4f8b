#include "pipes_wire_state.h"

namespace pipes_wire {

PipesWireState State;

}  // namespace pipes_wire
