// Where the pipe model takes its random integers from.
#pragma once
#include <cstdint>

namespace pipe_model {

// A source of random integers: uniform in 0..n-1 for n >= 1.
using RandomIntSource = int32_t (*)(int32_t n);

// The kit's process-wide generator, the model's usual source.
int32_t KitRandomInt(int32_t n);

}  // namespace pipe_model
