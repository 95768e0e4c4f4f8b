#include "free_box.h"
#include "graphkit/window.h"

int main() { return gk::RunInWindow(&RunFreeBox); }
