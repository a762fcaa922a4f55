/*
 * Looks up user records in the context's store and queues requests for more; a fetch made while
 * signed out fails through postCompletion instead of being queued.
 */
#include "services/im/UserManager.h"

#include "services/common/Post.h"

namespace svc::im {

std::optional<User> UserManager::userInfo(const std::string& userId) const
{
    return context_.store ? context_.store->user(userId) : std::nullopt;
}

void UserManager::fetchUserInfos(const std::vector<std::string>& userIds, FetchCompletion completion)
{
    if (!context_.loggedIn) {
        postCompletion(std::move(completion), std::vector<User>{},
                       std::optional<Error>(Error{errors::kNotLoggedIn, "not logged in"}));
        return;
    }
    // The completion is not called here; it waits in the queue together with its ids.
    fetches_.push_back({userIds, std::move(completion)});
}

} // namespace svc::im
