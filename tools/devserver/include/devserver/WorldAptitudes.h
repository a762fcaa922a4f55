#pragma once
// A person's aptitudes: a row per application ("aptitudes": id -> "token", "cert_id" (the id of the
// aptitude of the catalogue applied for), "cert_level", "memo", "pic_urls", "status" ("0" in
// review, "1" approved, "2" refused), "refuse_reason", "is_editing" ("1" while a change of an
// approved one waits for review, kept as its "pending" facts)). The account's record shows them as
// its "cert_list"; "UserApplyCert" makes one and "UserUpdateCertApply" changes one.
#include "devserver/WorldState.h"

#include <nlohmann/json.hpp>

#include <string>

namespace devserver {

/// The counter of the ids of aptitudes applied for.
inline constexpr const char* kNextAptitudeCounter = "next_aptitude_id";

/// The aptitudes of `token` as the account's record lists them, oldest first.
nlohmann::json aptitudesOf(const WorldState& world, const std::string& token);

} // namespace devserver
