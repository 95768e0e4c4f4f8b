// Work split between the calling thread and one helper thread that is started once and kept.
#pragma once

namespace ladder_box {

// Runs job(context, 0) on the calling thread and job(context, 1) on the helper thread, and
// returns when both have returned. Callers from several threads take turns.
void RunOnTwoCores(void (*job)(void* context, int part), void* context);

}  // namespace ladder_box
