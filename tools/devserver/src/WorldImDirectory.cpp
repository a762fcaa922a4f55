// The IM directory of today's world: a person is an account of "users" or an entry of "people";
// a team is a group's "hx_groupid", its members the group's listed members (a member's teams are
// the groups the world's index finds under him); a response comes from the "requests"
// still "open"; a notice is a row of the journal "notices"; who may write to a god, his switches
// (devserver/WorldGodSwitches.h).
#include "devserver/ImDirectory.h"

#include "devserver/World.h"
#include "devserver/WorldConversations.h"
#include "devserver/WorldGodSwitches.h"
#include "devserver/WorldGods.h"
#include "devserver/WorldGroups.h"
#include "devserver/WorldRequests.h"

#include <algorithm>

namespace devserver {

bool ImTeam::hasMember(const std::string& account) const
{
    return std::any_of(members.begin(), members.end(), [&account](const ImPerson& member) { return member.account == account; });
}

bool ImTeam::isMutedBy(const std::string& account) const { return std::find(mutedBy.begin(), mutedBy.end(), account) != mutedBy.end(); }

namespace {

// An account of "users" without a people row still counts as a person, with an empty nickname and
// avatar. An account found in neither place gives nothing. The last field is true for a person who
// has no such account and is played by the world.
std::optional<ImPerson> personOf(const WorldState& world, const std::string& account)
{
    const bool playedByTheWorld = !world.user(account);
    const auto* found = world.person(account);
    if (!found)
        return playedByTheWorld ? std::nullopt : std::optional(ImPerson{account, {}, {}, false});
    return ImPerson{account, textOf(*found, "nickname"), textOf(*found, "avatar"), playedByTheWorld};
}

// Gives nothing for a dissolved group or for one without a team id, so callers need no check of
// their own for either.
std::optional<ImTeam> teamOf(const WorldState& world, const nlohmann::json& group)
{
    if (groupDissolvedState(group))
        return std::nullopt;
    const auto& detail = group.at("detail");
    ImTeam team{textOf(detail, "hx_groupid"), textOf(detail, "name"), textOf(detail, "id"), textOf(detail, "image"), {},
                groupChatMutedBy(world, textOf(detail, "id"))};
    if (team.teamId.empty())
        return std::nullopt;
    const auto add = [&](const std::string& account, const nlohmann::json& listing) {
        // Skips rows without a token and accounts already added, so each account appears once in
        // the team.
        if (account.empty() || team.hasMember(account))
            return;
        // A listed member unknown to the world stays in the team as someone the world plays, so
        // the team does not shrink for want of a people row.
        auto person = personOf(world, account).value_or(ImPerson{account, {}, {}, true});
        // Falls back on the nickname in the member row when the person has none.
        if (person.nickname.empty())
            person.nickname = textOf(listing, "nickname");
        team.members.push_back(std::move(person));
    };
    // The listed members: leaving or being removed takes one off the list.
    for (const auto& member : detail.value("members", nlohmann::json::array()))
        add(textOf(member, "user_token"), member);
    return team;
}

// Answers every question inside world_.read and hands back values rather than pointers into the
// state, so results stay usable after the read has ended.
class WorldImDirectory final : public ImDirectory {
public:
    explicit WorldImDirectory(const World& world) : world_(world) {}

    std::optional<ImPerson> person(const std::string& account) const override
    {
        if (account.empty())
            return std::nullopt;
        return world_.read([&account](const WorldState& state) { return personOf(state, account); });
    }

    std::optional<ImTeam> team(const std::string& teamId) const override
    {
        // The return type is spelled out because the lambda returns both an optional team and
        // std::nullopt, which could not be deduced to one type.
        return world_.read([&teamId](const WorldState& state) -> std::optional<ImTeam> {
            // Goes through all the groups, as no index is keyed by team id. The first group with
            // the id settles the answer, even when it is dissolved and teamOf gives nothing.
            for (const auto& [id, group] : state.rows("groups").items())
                if (textOf(group.at("detail"), "hx_groupid") == teamId)
                    return teamOf(state, group);
            return std::nullopt;
        });
    }

    std::vector<ImTeam> teamsOf(const std::string& account) const override
    {
        return world_.read([&account](const WorldState& state) { return worldTeamsOf(state, account); });
    }

    std::vector<ImResponse> responsesDue(std::time_t now) const override
    {
        return world_.read([now](const WorldState& state) {
            std::vector<ImResponse> due;
            // Built once and shared by all the requests of this reading.
            const GodOffers offers(state);
            for (const auto& [id, published] : state.rows("requests").items()) {
                if (textOf(published, "status") != "open")
                    continue;
                // The qualification is needed: inside the class the plain name would find this
                // method instead of the free function.
                for (auto& response : devserver::responsesDue(offers, published, now))
                    due.push_back({id, textOf(published, "buyer"), std::move(response)});
            }
            return due;
        });
    }

    std::vector<ImGrabNotice> openToGrab() const override
    {
        return world_.read([](const WorldState& state) {
            std::vector<ImGrabNotice> open;
            // Yields one notice for each pairing of an open request with a row that grabRowsFor
            // gives, so one request may appear several times with different gods.
            for (const auto& [id, published] : state.rows("requests").items())
                if (textOf(published, "status") == "open")
                    for (auto& [god, row] : grabRowsFor(state, published))
                        open.push_back({id, god, std::move(row)});
            return open;
        });
    }

    std::vector<ImNotice> notices() const override
    {
        return world_.read([](const WorldState& state) {
            std::vector<ImNotice> notices;
            // Copies out the whole journal in its own order; picking the notices for one reader is
            // left to the caller.
            for (const auto& kept : state.journal("notices"))
                notices.push_back({textOf(kept, "id"), textOf(kept, "reader"), textOf(kept, "channel"), textOf(kept, "kind"), textOf(kept, "text"),
                                   textOf(kept, "time")});
            return notices;
        });
    }

    std::optional<nlohmann::json> serviceAccount(const std::string& role) const override
    {
        return world_.read([&role](const WorldState& state) { return partyIdentity(state, serviceParty(role)); });
    }

    bool mayWrite(const std::string& writer, const std::string& reader) const override
    {
        return world_.read([&](const WorldState& state) { return mayWriteTo(state, writer, reader); });
    }

private:
    // Held by reference, so the World must outlive the directory that worldImDirectory returns.
    const World& world_;
};

} // namespace

std::unique_ptr<ImDirectory> worldImDirectory(const World& world) { return std::make_unique<WorldImDirectory>(world); }

// Takes the state itself, so code already inside a read can call it, as teamsOf does. The member
// index also lists dissolved groups, and teamOf drops those.
std::vector<ImTeam> worldTeamsOf(const WorldState& world, const std::string& account)
{
    std::vector<ImTeam> teams;
    for (const auto* group : world.rowsBy(WorldIndex::GroupsByMember, account))
        if (auto team = teamOf(world, *group))
            teams.push_back(std::move(*team));
    return teams;
}

} // namespace devserver
