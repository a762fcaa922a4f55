#include "Vender/CloudMessage/KvrMessage/Session/VideoChat/View/ZIZEVideoRenderThread.h"

namespace kvr {

gcd::SerialThread& ZIZEVideoRenderThread::thread()
{
    // Made once, however many threads ask first; it lives until the process ends, when it stops
    // before what its work uses is gone.
    static gcd::SerialThread renderThread(kThreadName);
    return renderThread;
}

} // namespace kvr
