#include "services/im/TeamManager.h"

#include "services/common/Post.h"

#include <algorithm>

namespace svc::im {

std::vector<Team> TeamManager::allMyTeams() const
{
    return context_.store ? context_.store->teams() : std::vector<Team>{};
}

std::optional<Team> TeamManager::teamById(const std::string& teamId) const
{
    return context_.store ? context_.store->team(teamId) : std::nullopt;
}

std::optional<TeamMember> TeamManager::teamMember(const std::string& userId, const std::string& teamId) const
{
    const auto team = teamById(teamId);
    if (!team)
        return std::nullopt;
    const auto found = std::find_if(team->members.begin(), team->members.end(),
                                    [&](const TeamMember& member) { return member.userId == userId; });
    return found == team->members.end() ? std::nullopt : std::optional<TeamMember>(*found);
}

bool TeamManager::notifyForNewMsg(const std::string& teamId) const
{
    const auto team = teamById(teamId);
    return !team || team->notifyForNewMsg;
}

void TeamManager::updateNotifyState(bool notify, const std::string& teamId, Completion completion)
{
    auto team = context_.loggedIn ? teamById(teamId) : std::nullopt;
    if (!team) {
        postCompletion(std::move(completion), std::optional<Error>(Error{errors::kInvalidArgument, "not a team of the account"}));
        return;
    }
    team->notifyForNewMsg = notify;
    context_.store->saveTeam(*team);
    postCompletion(std::move(completion), std::optional<Error>());
}

} // namespace svc::im
