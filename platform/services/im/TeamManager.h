#pragma once
// The teams (groups) the account belongs to, their members and notify settings.
#include "services/common/WeakDelegates.h"
#include "services/im/ChatContext.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace svc::im {

class TeamManagerDelegate {
public:
    virtual ~TeamManagerDelegate() = default;
    /// The account left the team, or the team was dismissed.
    virtual void onTeamRemoved(const Team& /*team*/) {}
};

class TeamManager {
public:
    using Completion = std::function<void(const std::optional<Error>&)>;
    using TeamCompletion = std::function<void(const std::optional<Error>&, const std::optional<Team>&)>;

    explicit TeamManager(ChatContext& context) : context_(context) {}

    void addDelegate(const std::shared_ptr<TeamManagerDelegate>& delegate) { delegates_->add(delegate); }
    void removeDelegate(const std::shared_ptr<TeamManagerDelegate>& delegate) { delegates_->remove(delegate); }

    std::vector<Team> allMyTeams() const;
    std::optional<Team> teamById(const std::string& teamId) const;
    bool isMyTeam(const std::string& teamId) const { return teamById(teamId).has_value(); }
    std::optional<TeamMember> teamMember(const std::string& userId, const std::string& teamId) const;
    /// Whether new messages of the team alert; true for a team the account is not in.
    bool notifyForNewMsg(const std::string& teamId) const;
    /// Asks the service for the team `teamId`; the completion, later on the main queue, gets the
    /// team or an error (not signed in, not a team of the account, or a failure of the service).
    void fetchTeamInfo(const std::string& teamId, TeamCompletion completion);
    void updateNotifyState(bool notify, const std::string& teamId, Completion completion);

private:
    friend class ChatServer;

    /// The error the service answers with instead of a team the account has.
    std::optional<Error> teamError(const std::string& teamId, std::optional<int>& scriptedFailure) const;

    ChatContext& context_;
    std::optional<int> nextFetchError_;
    std::optional<int> nextNotifyError_;
    std::shared_ptr<WeakDelegates<TeamManagerDelegate>> delegates_ = std::make_shared<WeakDelegates<TeamManagerDelegate>>();
};

} // namespace svc::im
