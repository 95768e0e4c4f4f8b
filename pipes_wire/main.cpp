#include "graphkit/window.h"
#include "pipes_wire.h"

int main() { return gk::RunInWindow(&RunPipesWire); }
