#pragma once
// Calls aimed at a target after a delay on the main queue's clock, which the target can cancel
// all at once (as a screen cancels its pending calls when it closes). The target is only a key:
// it is never dereferenced.
#include "dispatch/MainQueue.h"

namespace gcd {

class DelayedCalls {
public:
    /// Runs `task` after `delay` seconds unless cancelled for `target` first.
    static void perform(const void* target, Seconds delay, Task task);
    /// Cancels every pending call aimed at `target`.
    static void cancelPreviousPerformRequests(const void* target);
    /// Calls still pending for `target`.
    static size_t pendingCount(const void* target);
};

} // namespace gcd
