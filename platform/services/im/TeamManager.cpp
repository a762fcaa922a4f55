/*
 * Answers questions about the account's teams from the store in the shared context, and carries
 * out the two requests that end in a completion. Lookups return copies and treat a context with no
 * store as having no teams. Both requests first run teamError, which decides whether they fail,
 * then hand the outcome to postCompletion.
 */
#include "services/im/TeamManager.h"

#include "services/common/Post.h"

#include <algorithm>
#include <utility>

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

// The order matters: a scripted code wins over the sign-in and membership checks, and
// std::exchange clears it, so it fails one request and the next is judged normally.
std::optional<Error> TeamManager::teamError(const std::string& teamId, std::optional<int>& scriptedFailure) const
{
    if (const auto code = std::exchange(scriptedFailure, std::nullopt))
        return Error{*code, "the service failed"};
    if (!context_.loggedIn)
        return Error{errors::kNotLoggedIn, "not signed in"};
    if (!isMyTeam(teamId))
        return Error{errors::kInvalidArgument, "not a team of the account"};
    return std::nullopt;
}

void TeamManager::fetchTeamInfo(const std::string& teamId, TeamCompletion completion)
{
    if (auto error = teamError(teamId, nextFetchError_)) {
        postCompletion(std::move(completion), std::move(error), std::optional<Team>());
        return;
    }
    postCompletion(std::move(completion), std::optional<Error>(), teamById(teamId));
}

void TeamManager::updateNotifyState(bool notify, const std::string& teamId, Completion completion)
{
    if (auto error = teamError(teamId, nextNotifyError_)) {
        postCompletion(std::move(completion), std::move(error));
        return;
    }
    // teamById returns a copy, so the new flag takes effect only through saveTeam. The dereference
    // relies on teamError having just found the team, which also means the store is set.
    auto team = teamById(teamId);
    team->notifyForNewMsg = notify;
    context_.store->saveTeam(*team);
    postCompletion(std::move(completion), std::optional<Error>());
}

} // namespace svc::im
