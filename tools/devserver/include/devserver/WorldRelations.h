#pragma once
// The relations between the world's people, a row each: who follows whom ("follows", id
// "<follower>:<followed>": "follower", "followed", "star" ("1" a star friend), "since", the later
// the newer), who black-listed whom ("blacks", id "<by>:<blacked>": "by", "blacked") and the
// remark someone gave another ("remarks", id "<by>:<of>": "by", "of", "alias_name"; the phone shows
// it, no reply carries it). Fans and friends are derived from the follows: a fan follows you, a
// friend is followed both ways.
// The methods follow, unfollow, star, black-list and remark people, and list the caller's favourites, fans
// and black list from these rows, a page at a time.
#include "devserver/WorldMethods.h"
#include "devserver/WorldState.h"

#include <string>

namespace devserver {

/// The id of the relation row of `from` to `to`.
std::string relationId(const std::string& from, const std::string& to);

/// Whether `follower` follows `followed`.
bool followsPerson(const WorldState& world, const std::string& follower, const std::string& followed);
/// Whether `follower` follows `followed` as a star friend.
bool starredPerson(const WorldState& world, const std::string& follower, const std::string& followed);
/// Whether `by` black-listed `blacked`.
bool blackListed(const WorldState& world, const std::string& by, const std::string& blacked);

void addRelationMethods(WorldMethodTable& table);

} // namespace devserver
