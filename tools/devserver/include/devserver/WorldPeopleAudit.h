#pragma once
// The audit of the people a reply lists: what every listing shows of a person (devserver/WorldPeople.h
// renderPeople), read back against the person's row by code of the audit's own, so that a renderer
// that draws a fact wrong, or shows what someone hides, is found.
#include "devserver/WorldPeople.h"
#include "devserver/WorldState.h"

#include <nlohmann/json.hpp>

#include <ctime>
#include <string>
#include <vector>

namespace devserver {

/// What is wrong with the people `reply` lists to `viewer` on `now`: a listed token no person or
/// account has; a name, avatar, gender, birthday, sign, age, job, school, hobbies, cover,
/// verification state, user id, place, god state, god icons, distance or last time online unlike
/// what the person's row gives `viewer`; a distance or time online shown that the person hides
/// from everyone but himself; hide flags unlike his row's. One line a fault; none for a reply drawn
/// from the rows.
std::vector<std::string> auditPeople(const WorldState& world, const nlohmann::json& reply, std::time_t now, const Viewer& viewer);

} // namespace devserver
