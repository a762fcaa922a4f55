#include "Vender/CloudMessage/KvrMessage/Session/VideoChat/View/ZIZEVideoRenderThread.h"

namespace kvr {

gcd::SerialThread& ZIZEVideoRenderThread::thread()
{
    // Made once, however many threads ask first; it lives until the process ends.
    static auto* renderThread = new gcd::SerialThread(kThreadName);
    return *renderThread;
}

} // namespace kvr
