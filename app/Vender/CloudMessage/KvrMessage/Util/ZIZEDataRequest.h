#pragma once
// Fetches missing IM user records in batches: ids queue in order of arrival without duplicates, one
// fetch of at most 10 ids runs at a time, and the batch leaves the queue when the fetch ends,
// whether it failed or not (a failed id is asked for again only when someone asks for it again).
// Only a successful fetch tells the chat kit to refresh those users. Main thread only; the fetch's
// completion holds the request weakly.
#include <memory>
#include <string>
#include <vector>

namespace kvr {

class ZIZEDataRequest : public std::enable_shared_from_this<ZIZEDataRequest> {
public:
    static constexpr std::size_t kBatchSize = 10;

    /// Queues the ids not queued yet and starts a fetch when none runs.
    void requestUserIds(const std::vector<std::string>& userIds);
    /// Starts the next fetch, unless one runs or nothing is queued.
    void request();
    /// Ends a fetch: the batch leaves the queue and the next fetch starts.
    void afterReuquest(const std::vector<std::string>& userIds);

    const std::vector<std::string>& queuedUserIds() const { return queue_; }
    bool isRequesting() const { return requesting_; }

private:
    std::vector<std::string> queue_;
    bool requesting_ = false;
};

} // namespace kvr
