/*
 * Tracks each thread's current GL context and counts down injected faults. Context::make hands out
 * an EglContext unless a creation fault is due, and setCurrent detaches the old context before
 * attaching the new one. The fault counts are shared by all threads under a mutex.
 */
#include "gl/Context.h"

#include "gl/EglContext.h"

#include <map>
#include <mutex>

namespace gl {
namespace {

struct InjectedFaults {
    std::mutex mutex;
    std::map<Fault, int> due;
};

InjectedFaults& injectedFaults()
{
    static InjectedFaults faults;
    return faults;
}

thread_local std::shared_ptr<Context> currentGLContext;

} // namespace

void Faults::inject(Fault fault, int count)
{
    auto& faults = injectedFaults();
    const std::lock_guard lock(faults.mutex);
    faults.due[fault] += count;
}

bool Faults::take(Fault fault)
{
    auto& faults = injectedFaults();
    const std::lock_guard lock(faults.mutex);
    const auto found = faults.due.find(fault);
    if (found == faults.due.end() || found->second <= 0)
        return false;
    --found->second;
    return true;
}

void Faults::clear()
{
    auto& faults = injectedFaults();
    const std::lock_guard lock(faults.mutex);
    faults.due.clear();
}

std::shared_ptr<Context> Context::make(ContextAPI api)
{
    // The API is tested first, so a request for another API does not use up a due fault.
    if (api != ContextAPI::GLES2 || Faults::take(Fault::ContextCreation))
        return nullptr;
    return EglContext::make();
}

std::shared_ptr<Context> Context::current() { return currentGLContext; }

bool Context::setCurrent(std::shared_ptr<Context> context)
{
    if (currentGLContext == context)
        return true;
    if (currentGLContext)
        currentGLContext->detachFromThisThread();
    currentGLContext = std::move(context);
    // A refused context is dropped; the previous one was already detached and is not brought back.
    if (currentGLContext && !currentGLContext->attachToThisThread()) {
        currentGLContext.reset();
        return false;
    }
    return true;
}

} // namespace gl
