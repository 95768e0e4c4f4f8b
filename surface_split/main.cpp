#include "graphkit/window.h"
#include "surface_split.h"

int main() { return gk::RunInWindow(&RunSurfaceSplit); }
