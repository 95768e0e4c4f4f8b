// Work shared between the calling thread and one helper thread that is started once and kept.
#pragma once

namespace ladder_box {

// Runs job(context, 0) on the calling thread and offers job(context, 1) to the helper thread.
// Returns when part 0 has returned and part 1 either has returned or was never begun: a helper
// still busy elsewhere or not yet scheduled when part 0 ends does not hold the caller up. So a
// job must let part 0 alone do all of the work, taking shares from a common counter. Callers
// from several threads take turns.
void RunOnTwoCores(void (*job)(void* context, int part), void* context);

}  // namespace ladder_box
