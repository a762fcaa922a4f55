/*
 * Accepts group invitations for invited people who have no client of their own, once a set delay
 * has passed, then greets the team in their name. Joins are made inside the world's act step and
 * only noted there; the messages go out after it.
 */
#include "devserver/WorldInviteeActor.h"

#include "devserver/WorldGroups.h"
#include "foundation/Log.h"

#include <vector>

namespace devserver {

void WorldInviteeActor::actDue(std::time_t now)
{
    std::lock_guard lock(mutex_);
    if (!delay_)
        return;
    // (team id, the person who joined it)
    std::vector<std::pair<std::string, std::string>> joined;
    world_.act([&](WorldState& world, std::time_t worldTime) {
        bool changed = false;
        for (const auto& [groupId, token] : openInvitations(world)) {
            const WorldState& held = world;
            if (held.user(token) || !held.person(token))
                continue; // a person with a client answers for themselves
            // emplace keeps the time the invitation was first seen, so with a delay of 5 one first
            // seen at 100 still waits at 104 and is answered at 105.
            if (now < reached_.emplace(std::pair(groupId, token), now).first->second + *delay_)
                continue;
            changed = true;
            if (joinByInvitation(world, groupId, token, worldTime))
                joined.emplace_back(textOf(held.group(groupId)->at("detail"), "hx_groupid"), token);
        }
        return changed;
    });
    if (joined.empty())
        return;
    im_.refreshTeams();
    for (const auto& [teamId, token] : joined) {
        const auto team = directory_.team(teamId);
        const auto person = directory_.person(token);
        if (!team || !person)
            continue;
        if (const auto code = im_.writeInTeam(token, *team, "大家好，我是" + person->nickname + "，谢谢邀请～"); code != imcodes::kOk)
            KVR_LOGW("devserver: a new member of team {} could not greet it ({})", teamId, code);
    }
}

} // namespace devserver
