#include "devserver/WorldTeamChatter.h"

#include "foundation/Log.h"

#include <array>
#include <vector>

namespace devserver {
namespace {

constexpr std::array kTeamLines{"有人一起开黑吗？", "我在线，来一局", "今晚八点老地方见"};

} // namespace

void WorldTeamChatter::speakDue(std::time_t now)
{
    std::lock_guard lock(mutex_);
    if (!delay_)
        return;
    std::map<std::string, ImTeam> teams;
    for (const auto& account : im_.loggedInAccounts())
        for (auto& team : directory_.teamsOf(account))
            teams.emplace(team.teamId, std::move(team));
    for (const auto& [id, team] : teams)
        talkIn(team, now);
}

void WorldTeamChatter::talkIn(const ImTeam& team, std::time_t now)
{
    auto& talk = talks_.try_emplace(team.teamId, Talk{now, 0}).first->second;
    // Each team starts at a line of its own, so the chats do not all read alike.
    std::size_t firstLine = 0;
    for (const unsigned char byte : team.teamId)
        firstLine += byte;
    std::vector<const ImPerson*> speakers;
    for (const auto& member : team.members)
        if (member.playedByTheWorld)
            speakers.push_back(&member);
    while (!speakers.empty() && talk.said < kTeamLines.size() &&
           now >= talk.opened + static_cast<std::time_t>(talk.said + 1) * *delay_) {
        const auto& speaker = *speakers[talk.said % speakers.size()];
        if (const auto code = im_.writeInTeam(speaker.account, team, kTeamLines[(firstLine + talk.said) % kTeamLines.size()]); code != imcodes::kOk)
            KVR_LOGW("devserver: a member of the world could not talk in team {} ({})", team.teamId, code);
        ++talk.said;
    }
}

} // namespace devserver
