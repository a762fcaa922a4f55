#pragma once
// A person of the world (no one signs in as them) asks to join each group made by an account with
// a client of its own, a delay after the group was first seen, once per group: the owner hears of
// the request in the system channel and answers it ("AuditJoinGroupApply"). Without a delay no one
// asks (tests play the applicants).
#include "devserver/World.h"

#include <ctime>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace devserver {

class WorldApplicantActor {
public:
    explicit WorldApplicantActor(World& world) : world_(world) {}

    /// How many seconds after a group was made someone asks to join it; nothing: no one asks.
    void setDelay(std::optional<std::time_t> seconds);

    /// Files the requests that came due by `now`.
    void actDue(std::time_t now);

private:
    World& world_;
    std::mutex mutex_;
    std::optional<std::time_t> delay_;
    /// When each group waiting for an applicant was first seen, by id.
    std::map<std::string, std::time_t> seen_;
};

} // namespace devserver
