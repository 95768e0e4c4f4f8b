/*
 * Defines the one State object that code including the header shares.
 */
#include "surface_split_state.h"

namespace surface_split {

SurfaceSplitState State;

}  // namespace surface_split
