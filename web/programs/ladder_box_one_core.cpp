// ladder_box's two-core scans in the page, which has one thread: part 0 runs on the calling
// thread and part 1 is never begun, which the scans allow (part 0 alone can do all the work).
#include "ladder_box/scan/two_cores.h"

namespace ladder_box {

void RunOnTwoCores(void (*job)(void* context, int part), void* context) { job(context, 0); }

}  // namespace ladder_box
