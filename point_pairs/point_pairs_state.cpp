#include "point_pairs_state.h"

namespace point_pairs {

PointPairsState State;

}  // namespace point_pairs
