#pragma once
// Repeated likes of feeds wait in the cache manager's dictionary (feed id to count) until the app
// sends them in one batch (KvrNestUtility::sendInfinityLoveRequest).
//
// The dictionary holds the likes of the signed-in account. A logout holds what is still pending
// apart, in a file of that account's own, until the same account signs in again; so no like is lost
// to a logout or sent under another account's token.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <string>

namespace kvr::feedloves {

/// One more repeated like of `feedId` (a missing entry counts as 0), archived at once.
void addPendingLove(const std::string& feedId);

using LoveCounts = std::map<std::string, std::int64_t>;
/// The counts of a stored dictionary that can be added or sent: whole positive numbers (or their
/// text) by feed id; anything else is left out.
LoveCounts pendingCounts(const nlohmann::json& cache);
/// The same of the stored dictionary.
LoveCounts pendingCounts();

/// At a logout: the pending likes of `accountToken` leave the dictionary for that account's file.
void holdPendingLoves(const std::string& accountToken);
/// At a sign-in: the likes held for `accountToken` come back into the dictionary.
void resumeHeldLoves(const std::string& accountToken);

} // namespace kvr::feedloves
