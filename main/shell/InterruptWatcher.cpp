/*
 * Takes SIGINT with sigwait on a thread of its own, which relies on the constructor having blocked
 * the signal beforehand; stop wakes that thread with the same signal and joins it.
 */
#include "shell/InterruptWatcher.h"

#include <pthread.h>
#include <csignal>

namespace kvr::shell {
namespace {

sigset_t interruptSignal()
{
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    return signals;
}

} // namespace

InterruptWatcher::InterruptWatcher()
{
    const auto signals = interruptSignal();
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
}

InterruptWatcher::~InterruptWatcher() { stop(); }

void InterruptWatcher::start(std::function<void()> interrupted)
{
    interrupted_ = std::move(interrupted);
    thread_ = std::thread([this] { watch(); });
}

void InterruptWatcher::stop()
{
    if (!thread_.joinable())
        return;
    // Set before the signal is sent, so the woken watch leaves without calling interrupted_.
    stopping_ = true;
    pthread_kill(thread_.native_handle(), SIGINT);
    thread_.join();
}

void InterruptWatcher::watch()
{
    const auto signals = interruptSignal();
    for (int received = 0; sigwait(&signals, &received) == 0 && !stopping_;)
        interrupted_();
}

} // namespace kvr::shell
