#include "graphkit/window.h"
#include "point_pairs.h"

int main() { return gk::RunInWindow(&RunPointPairs); }
