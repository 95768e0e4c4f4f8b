/*
 * Passes the model's random draws on to the kit's shared generator.
 */
#include "pipe_random.h"

#include "graphkit/runtime.h"

namespace pipe_model {

int32_t KitRandomInt(int32_t n) { return gk::RandomInt(n); }

}  // namespace pipe_model
