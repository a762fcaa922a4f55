#pragma once
// Delivery of service events and completions: always later, on the main queue.
#include "services/common/WeakDelegates.h"
#include "dispatch/MainQueue.h"

#include <memory>
#include <utility>

namespace svc {

/// Calls `call(delegate)` on the main queue for each delegate in `delegates` at that time.
template <typename Delegate, typename Call>
void postToEach(const std::shared_ptr<WeakDelegates<Delegate>>& delegates, Call call)
{
    gcd::async([delegates, call = std::move(call)] { delegates->forEach(call); });
}

/// Calls `completion(args...)` on the main queue; an empty completion is skipped.
template <typename Completion, typename... Args>
void postCompletion(Completion completion, Args... args)
{
    if (!completion)
        return;
    gcd::async([completion = std::move(completion), ... args = std::move(args)]() mutable { completion(args...); });
}

} // namespace svc
