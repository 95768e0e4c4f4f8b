#include "graphkit/window.h"
#include "ladder_box.h"

int main() { return gk::RunInWindow(&RunLadderBox); }
