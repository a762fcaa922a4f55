#pragma once
// A person of the world (no one signs in as them) asks to join each group made by an account with
// a client of its own, a delay after the group was first seen, once per group: the owner hears of
// the request in the system channel and answers it ("AuditJoinGroupApply"). Without a delay no one
// asks (tests play the applicants).
#include "devserver/World.h"
#include "devserver/WorldActor.h"

#include <ctime>
#include <map>
#include <optional>
#include <string>

namespace devserver {

/// Its delay: how many seconds after a group was made someone asks to join it; nothing: no one asks.
class WorldApplicantActor : public WorldActor {
public:
    explicit WorldApplicantActor(World& world) : world_(world) {}

    /// Files the requests that came due by `now`.
    void actDue(std::time_t now);

private:
    World& world_;
    /// When each group waiting for an applicant was first seen, by id.
    std::map<std::string, std::time_t> seen_;
};

} // namespace devserver
