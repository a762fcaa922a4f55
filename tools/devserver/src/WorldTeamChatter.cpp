/*
 * Has the members played by the world write a few fixed lines into their team chats, spaced by a
 * delay. speakDue() holds the mutex while it gathers the teams of the logged-in accounts and
 * passes each to talkIn(), which sends what has fallen due. Progress per team lives in talks_,
 * first filled from the kept messages.
 */
#include "devserver/WorldTeamChatter.h"

#include "foundation/Log.h"

#include <algorithm>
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
    // Keyed by team id, so a team shared by several logged-in accounts is handled once per call.
    std::map<std::string, ImTeam> teams;
    for (const auto& account : im_.loggedInAccounts())
        for (auto& team : directory_.teamsOf(account))
            teams.emplace(team.teamId, std::move(team));
    for (const auto& [id, team] : teams)
        talkIn(team, now);
}

void WorldTeamChatter::talkIn(const ImTeam& team, std::time_t now)
{
    auto found = talks_.find(team.teamId);
    if (found == talks_.end())
        found = talks_.emplace(team.teamId, Talk{now, linesKeptIn(team.teamId)}).first;
    auto& talk = found->second;
    // Each team starts at a line of its own, so the chats do not all read alike.
    std::size_t firstLine = 0;
    for (const unsigned char byte : team.teamId)
        firstLine += byte;
    std::vector<const ImPerson*> speakers;
    for (const auto& member : team.members)
        if (member.playedByTheWorld)
            speakers.push_back(&member);
    // With a delay of 60 the lines fall due 60, 120 and 180 seconds after opened; a late call
    // sends several at once.
    while (!speakers.empty() && talk.said < kTeamLines.size() &&
           now >= talk.opened + static_cast<std::time_t>(talk.said + 1) * *delay_) {
        const auto& speaker = *speakers[talk.said % speakers.size()];
        if (const auto code = im_.writeInTeam(speaker.account, team, kTeamLines[(firstLine + talk.said) % kTeamLines.size()]); code != imcodes::kOk)
            KVR_LOGW("devserver: a member of the world could not talk in team {} ({})", team.teamId, code);
        // Counted even when sending failed, so the line is not tried again and the loop ends.
        ++talk.said;
    }
}

std::size_t WorldTeamChatter::linesKeptIn(const std::string& teamId) const
{
    const auto kept = kept_.messages();
    return static_cast<std::size_t>(std::count_if(kept.begin(), kept.end(), [&teamId](const ImKeptMessage& said) {
        const auto text = said.message.value("text", "");
        return said.to == teamId && std::find(kTeamLines.begin(), kTeamLines.end(), text) != kTeamLines.end();
    }));
}

} // namespace devserver
