/*
 * Starts all members at once and counts their successes until the last one, or stops listening at
 * the first failure. The members' callbacks hold the batch, which keeps it alive while they run.
 */
#include "net/BatchRequest.h"

#include "dispatch/MainQueue.h"

namespace net {

void BatchRequest::start(Callback success, Callback failure)
{
    success_ = std::move(success);
    failure_ = std::move(failure);
    succeeded_ = 0;
    failedRequest_.reset();
    auto self = shared_from_this();
    if (requests_.empty()) {
        // With no members the count becomes 1, which is not below 0, so success is reported, but
        // only after start has returned.
        gcd::async([self] { self->memberSucceeded(); });
        return;
    }
    for (const auto& member : requests_)
        member->start([self](const std::shared_ptr<Request>&) { self->memberSucceeded(); },
                      [self](const std::shared_ptr<Request>& failed) { self->memberFailed(failed); });
}

void BatchRequest::memberSucceeded()
{
    if (failedRequest_ || ++succeeded_ < requests_.size())
        return;
    // Both callbacks are let go before the call, so the batch no longer holds what they captured
    // and the callback may start it again.
    auto callback = std::exchange(success_, nullptr);
    failure_ = nullptr;
    if (callback)
        callback(shared_from_this());
}

void BatchRequest::memberFailed(const std::shared_ptr<Request>& member)
{
    if (failedRequest_)
        return;
    failedRequest_ = member;
    auto callback = std::exchange(failure_, nullptr);
    success_ = nullptr;
    if (callback)
        callback(shared_from_this());
}

} // namespace net
