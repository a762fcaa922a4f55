#pragma once
// Several requests started together. Success once every member has succeeded; failure as soon as
// one member fails (the others still finish, unheard). Callbacks run on the main queue.
#include "net/Request.h"

#include <memory>
#include <vector>

namespace net {

class BatchRequest : public std::enable_shared_from_this<BatchRequest> {
public:
    using Callback = std::function<void(const std::shared_ptr<BatchRequest>&)>;

    explicit BatchRequest(std::vector<std::shared_ptr<Request>> requests) : requests_(std::move(requests)) {}

    void start(Callback success, Callback failure);

    const std::vector<std::shared_ptr<Request>>& requestArray() const { return requests_; }
    /// The member whose failure ended the batch, if any.
    const std::shared_ptr<Request>& failedRequest() const { return failedRequest_; }

private:
    void memberSucceeded();
    void memberFailed(const std::shared_ptr<Request>& member);

    std::vector<std::shared_ptr<Request>> requests_;
    Callback success_;
    Callback failure_;
    size_t succeeded_ = 0;
    std::shared_ptr<Request> failedRequest_;
};

} // namespace net
