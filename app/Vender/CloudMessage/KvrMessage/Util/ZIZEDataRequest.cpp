/*
 * Works through a queue of user ids by a loop of callbacks: requestUserIds() fills the queue,
 * request() sends its front part, and the completion calls afterReuquest(), which clears that part
 * and calls request() again until the queue is empty. The `requesting_` flag keeps the loop
 * single.
 */
#include "ZIZEDataRequest.h"

#include "Vender/CloudMessage/ZazKit/ZazKit.h"
#include "foundation/Log.h"
#include "services/im/ChatClient.h"

#include <algorithm>

namespace kvr {
namespace {

/// User ids are tokens: a log line shows only their first four characters.
std::string maskedUserIds(const std::vector<std::string>& userIds)
{
    std::string shown;
    for (const auto& userId : userIds) {
        if (!shown.empty())
            shown += ", ";
        // "abcdef12" shows as "abcd…"; an id of four characters or fewer shows whole.
        shown += userId.substr(0, 4) + "…";
    }
    return shown;
}

} // namespace

void ZIZEDataRequest::requestUserIds(const std::vector<std::string>& userIds)
{
    for (const auto& userId : userIds) {
        // Ids being fetched stay in the queue until the fetch ends, so asking for one meanwhile
        // adds no second fetch.
        if (std::find(queue_.begin(), queue_.end(), userId) != queue_.end())
            continue;
        KVR_LOGD("should request info for userid {}", maskedUserIds({userId}));
        queue_.push_back(userId);
    }
    request();
}

void ZIZEDataRequest::request()
{
    if (requesting_ || queue_.empty())
        return;
    // Set before the fetch starts, so that even a completion that runs at once finds it set and
    // can clear it.
    requesting_ = true;
    // 23 queued ids go out as 10, 10 and 3.
    const auto count = std::min(queue_.size(), kBatchSize);
    std::vector<std::string> batch(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(count));
    KVR_LOGD("request user ids {}", maskedUserIds(batch));
    std::weak_ptr<ZIZEDataRequest> weakSelf = weak_from_this();
    svc::im::ChatClient::sharedClient().userManager().fetchUserInfos(
        batch, [weakSelf, batch](const std::vector<svc::im::User>&, const std::optional<svc::im::Error>& error) {
            const auto self = weakSelf.lock();
            if (!self)
                return;
            // The batch leaves the queue before the kit is told, because a refresh may ask for the
            // same ids again and they would be dropped as duplicates.
            self->afterReuquest(batch);
            if (!error)
                ZazKit::sharedKit().notfiyUserInfoChanged(batch);
        });
}

void ZIZEDataRequest::afterReuquest(const std::vector<std::string>& userIds)
{
    requesting_ = false;
    std::erase_if(queue_, [&userIds](const std::string& queued) {
        return std::find(userIds.begin(), userIds.end(), queued) != userIds.end();
    });
    request();
}

} // namespace kvr
