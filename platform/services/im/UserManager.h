#pragma once
// User records the account knows (remark alias and profile), and fetching them from the service.
#include "services/im/ChatContext.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace svc::im {

class UserManager {
public:
    using FetchCompletion = std::function<void(const std::vector<User>&, const std::optional<Error>&)>;

    explicit UserManager(ChatContext& context) : context_(context) {}

    std::optional<User> userInfo(const std::string& userId) const;
    /// Asks the service for the records of `userIds`; they are stored and handed to `completion`.
    void fetchUserInfos(const std::vector<std::string>& userIds, FetchCompletion completion);

private:
    friend class ChatServer;
    struct Fetch {
        std::vector<std::string> userIds;
        FetchCompletion completion;
    };

    ChatContext& context_;
    std::deque<Fetch> fetches_;
};

} // namespace svc::im
