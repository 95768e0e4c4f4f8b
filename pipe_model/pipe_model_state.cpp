#include "pipe_model_state.h"

namespace pipe_model {

PipeModelState Model;

}  // namespace pipe_model
