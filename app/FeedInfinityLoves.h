#pragma once
// Repeated likes of feeds wait in the cache manager's dictionary (feed id to count) until the app
// sends them in one batch (KvrNestUtility::sendInfinityLoveRequest).
#include <string>

namespace kvr::feedloves {

/// One more repeated like of `feedId` (a missing entry counts as 0), archived at once.
void addPendingLove(const std::string& feedId);

} // namespace kvr::feedloves
