/*
 * Sends a join request from a person without a client to a created group whose owner has one,
 * after a delay counted from the first round that found the group waiting. Each call of actDue is
 * one such round, run under the mutex that setDelay also takes, and it does nothing while no delay
 * is set.
 */
#include "devserver/WorldApplicantActor.h"

#include "devserver/WorldGroups.h"

namespace devserver {
namespace {

constexpr const char* kApplicantsMessage = "你好，我也想加入，一起玩吧";

// The group's first applicant: the first person of the world who has no client and is not in it.
std::string applicantFor(const WorldState& world, const nlohmann::json& group)
{
    for (const auto& [token, person] : world.rows("people").items())
        if (!world.user(token) && groupRelation(group, token) == "0")
            return token;
    return {};
}

bool waitsForAnApplicant(const WorldState& world, const nlohmann::json& group)
{
    return group.value("created", false) && !group.value("world_asked", false) && !groupDissolvedState(group) &&
           world.user(groupOwner(group));
}

} // namespace

void WorldApplicantActor::setDelay(std::optional<std::time_t> seconds)
{
    std::lock_guard lock(mutex_);
    delay_ = seconds;
}

void WorldApplicantActor::actDue(std::time_t now)
{
    std::lock_guard lock(mutex_);
    if (!delay_)
        return;
    world_.act([&](WorldState& world, std::time_t worldTime) {
        bool changed = false;
        const WorldState& held = world;
        for (const auto& [id, group] : held.rows("groups").items()) {
            // The emplace keeps the earliest time stored for the group: first seen at 100 with a
            // delay of 5, it is skipped until a round at 105 or later.
            if (!waitsForAnApplicant(held, group) || now < seen_.emplace(id, now).first->second + *delay_)
                continue;
            const auto applicant = applicantFor(held, group);
            // The flag is set even when no applicant was found, so a group gets one attempt.
            auto* asked = world.group(id);
            (*asked)["world_asked"] = true;
            if (!applicant.empty())
                applyToJoinGroup(world, id, applicant, kApplicantsMessage, worldTime);
            changed = true;
        }
        return changed;
    });
}

} // namespace devserver
