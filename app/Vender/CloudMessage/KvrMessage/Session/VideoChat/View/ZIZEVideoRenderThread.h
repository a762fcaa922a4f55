#pragma once
// The one thread of the process that draws call video. It is made and started on first use (safe
// when several threads ask at once) and runs posted work in the order it was posted, for the life
// of the process. Posting never waits; a posted task keeps what it captured alive until it ran.
#include "dispatch/SerialThread.h"

namespace kvr {

class ZIZEVideoRenderThread {
public:
    /// The label the thread carries.
    static constexpr const char* kThreadName = "com.kestrova.videorender";

    static gcd::SerialThread& thread();
    static void post(gcd::Task task) { thread().post(std::move(task)); }
    static bool isRenderThread() { return thread().isCurrent(); }
};

} // namespace kvr
