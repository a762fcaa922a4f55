#include "KvrNestUtility.h"

#include "FeedInfinityLoves.h"

#include "KvrNestCacheManager.h"
#include "KvrSettings.h"
#include "Models/HttpRequest/AccountRequests.h"
#include "Models/HttpRequest/FeedRequests.h"
#include "Models/HttpRequest/KvrResult.h"
#include "Models/Records/KvrRecordStore.h"
#include "MySelfSingleton.h"
#include "foundation/Date.h"
#include "foundation/Log.h"

#include <map>

namespace kvr {
namespace {

using LoveCounts = feedloves::LoveCounts;

/// The batches on their way, each with the counts it carries. A batch whose request is gone (a
/// dropped session) carries nothing any more.
std::vector<std::pair<std::weak_ptr<net::Request>, LoveCounts>>& lovesOnTheirWay()
{
    static std::vector<std::pair<std::weak_ptr<net::Request>, LoveCounts>> batches;
    std::erase_if(batches, [](const auto& batch) { return batch.first.expired(); });
    return batches;
}

/// The pending counts less what the batches on their way carry.
LoveCounts lovesToSend(const nlohmann::json& cache)
{
    auto counts = feedloves::pendingCounts(cache);
    for (const auto& [request, carried] : lovesOnTheirWay())
        for (const auto& [feedId, count] : carried)
            if (const auto found = counts.find(feedId); found != counts.end())
                found->second -= count;
    std::erase_if(counts, [](const auto& entry) { return entry.second <= 0; });
    return counts;
}

void batchEnded(const net::Request* request)
{
    std::erase_if(lovesOnTheirWay(), [request](const auto& batch) { return batch.first.lock().get() == request; });
}

/// Takes the sent counts off what is pending now, so likes added while the batch was on its way
/// stay for the next one.
void removeSentLoves(const LoveCounts& sent)
{
    auto& cache = KvrNestCacheManager::defaultManager();
    auto pending = feedloves::pendingCounts(cache.getFeedInfinityLoveCache());
    nlohmann::json remaining = nlohmann::json::object();
    for (const auto& [feedId, count] : pending) {
        const auto found = sent.find(feedId);
        const int64_t left = count - (found == sent.end() ? 0 : found->second);
        if (left > 0)
            remaining[feedId] = left;
    }
    cache.archiveFeedInfinityLove(remaining);
}

} // namespace

feedloves::LoveCounts feedloves::pendingCounts(const nlohmann::json& cache)
{
    LoveCounts counts;
    if (!cache.is_object())
        return counts;
    for (const auto& [feedId, count] : cache.items()) {
        int64_t value = 0;
        if (count.is_number_integer())
            value = count.get<int64_t>();
        else if (count.is_number())
            value = static_cast<int64_t>(count.get<double>());
        else if (count.is_string())
            value = std::strtoll(count.get<std::string>().c_str(), nullptr, 10);
        if (value > 0)
            counts.emplace(feedId, value);
    }
    return counts;
}

feedloves::LoveCounts feedloves::pendingCounts() { return pendingCounts(KvrNestCacheManager::defaultManager().getFeedInfinityLoveCache()); }

void KvrNestUtility::sendInfinityLoveRequest()
{
    sendInfinityLoveRequest(MySelfSingleton::sharedInstance().token());
}

void KvrNestUtility::sendInfinityLoveRequest(const std::string& userToken)
{
    auto& cache = KvrNestCacheManager::defaultManager();
    const auto stored = cache.getFeedInfinityLoveCache();
    // Counts that a batch still carries are not sent twice; a failed batch gives them back.
    const auto pending = lovesToSend(stored);
    if (pending.empty())
        return;
    std::vector<FeedInfinityLove> loves;
    for (const auto& [feedId, count] : pending)
        loves.push_back({feedId, std::to_string(count)});
    auto request = std::make_shared<InfinityLoveRequest>(userToken, std::move(loves));
    lovesOnTheirWay().emplace_back(request, pending);
    request->start(
        [pending, userToken](const std::shared_ptr<net::Request>& done) {
            batchEnded(done.get());
            // After a logout the pending likes are another user's: the sent ones left with the file.
            if (KvrResult::of(*done).succeeded() && MySelfSingleton::sharedInstance().token() == userToken)
                removeSentLoves(pending);
        },
        [](const std::shared_ptr<net::Request>& failed) {
            batchEnded(failed.get());
            KVR_LOGI("repeated likes not sent; kept for the next batch");
        });
    cache.archiveFeedInfinityLove(stored);
}

void feedloves::addPendingLove(const std::string& feedId)
{
    auto& cache = KvrNestCacheManager::defaultManager();
    auto stored = cache.getFeedInfinityLoveCache();
    const auto pending = pendingCounts(stored);
    const auto found = pending.find(feedId);
    stored[feedId] = (found == pending.end() ? 0 : found->second) + 1;
    cache.archiveFeedInfinityLove(stored);
}

void KvrNestUtility::sendDAU()
{
    const std::string token = MySelfSingleton::sharedInstance().token();
    if (token.empty())
        return;
    const auto now = ns::Date::now();
    if (!KvrRecordStore::isDailyActiveReportDue(KvrRecordStore::userDAU(token), now))
        return;
    auto request = std::make_shared<SetUserLivingsRequest>(token, KvrSettings::current()->version, std::string("iOS"),
                                                           getDeviceName(), deviceIdFromKeyChain());
    request->start();
    KvrRecordStore::setLastOnlineDate(token, now);
}

} // namespace kvr
