/*
 * Collects repeated likes per feed, sends them in batches and reports daily activity. Likes are
 * added to a cache, and a batch carries what the cache holds less what earlier batches still have
 * on their way. Only a successful answer takes the sent counts off the cache, so a failed batch
 * needs no undoing. At logout the counts move to a file of that account, and resuming adds them
 * back to the cache. The list of batches has no lock, so the calls and the request callbacks must
 * not overlap on different threads.
 */
#include "KvrNestUtility.h"

#include "FeedInfinityLoves.h"

#include "KvrNestCacheManager.h"
#include "KvrSettings.h"
#include "Models/HttpRequest/AccountRequests.h"
#include "Models/HttpRequest/FeedRequests.h"
#include "Models/HttpRequest/KvrResult.h"
#include "Models/Records/KvrRecordStore.h"
#include "MySelfSingleton.h"
#include "foundation/DataRoot.h"
#include "foundation/Date.h"
#include "foundation/Files.h"
#include "foundation/KeyedArchiver.h"
#include "foundation/Log.h"

#include <filesystem>
#include <functional>
#include <map>

namespace kvr {
namespace {

using LoveCounts = feedloves::LoveCounts;

constexpr std::string_view kHeldLovesPrefix = ".feedInfinityLoveArchiver.";

/// A batch on its way: its request (gone with a dropped session), the token it went with and the
/// counts it carries.
struct LoveBatch {
    // Weak, so the list does not prolong a request's life. A request dropped without an answer
    // expires here, and its counts can be sent again.
    std::weak_ptr<net::Request> request;
    std::string userToken;
    LoveCounts carried;
};

std::vector<LoveBatch>& lovesOnTheirWay()
{
    static std::vector<LoveBatch> batches;
    // Cleared on every access, so callers see only batches whose request still exists.
    std::erase_if(batches, [](const LoveBatch& batch) { return batch.request.expired(); });
    return batches;
}

/// The pending counts less what the batches of `userToken` on their way carry.
LoveCounts lovesToSend(const nlohmann::json& cache, const std::string& userToken)
{
    // With 5 likes cached for a feed and 3 of them on their way, 2 are left to send. Batches of
    // other accounts are passed over, since their counts do not come from this account's likes.
    auto counts = feedloves::pendingCounts(cache);
    for (const auto& batch : lovesOnTheirWay())
        if (batch.userToken == userToken)
            for (const auto& [feedId, count] : batch.carried)
                if (const auto found = counts.find(feedId); found != counts.end())
                    found->second -= count;
    std::erase_if(counts, [](const auto& entry) { return entry.second <= 0; });
    return counts;
}

void batchEnded(const net::Request* request)
{
    // Compares addresses, which is reliable because the callback still holds the request while
    // this runs.
    std::erase_if(lovesOnTheirWay(), [request](const LoveBatch& batch) { return batch.request.lock().get() == request; });
}

nlohmann::json loveDictionary(const LoveCounts& counts)
{
    nlohmann::json dictionary = nlohmann::json::object();
    for (const auto& [feedId, count] : counts)
        dictionary[feedId] = count;
    return dictionary;
}

/// `counts` less `sent`, feed by feed; what reaches 0 goes.
LoveCounts withoutSent(LoveCounts counts, const LoveCounts& sent)
{
    for (auto& [feedId, count] : counts)
        if (const auto found = sent.find(feedId); found != sent.end())
            count -= found->second;
    std::erase_if(counts, [](const auto& entry) { return entry.second <= 0; });
    return counts;
}

LoveCounts added(LoveCounts counts, const LoveCounts& more)
{
    // A feed missing from the first map starts at 0, so its count is simply taken over.
    for (const auto& [feedId, count] : more)
        counts[feedId] += count;
    return counts;
}

/// Where a logged-out account's pending likes wait for its next sign-in.
std::filesystem::path heldLovesPath(const std::string& accountToken)
{
    // The token goes through safeFileName because it becomes part of a file name.
    return ns::DataRoot::documents() / (std::string(kHeldLovesPrefix) + KvrNestUtility::safeFileName(accountToken));
}

LoveCounts heldLoves(const std::string& accountToken)
{
    const auto path = heldLovesPath(accountToken);
    std::error_code error;
    if (!std::filesystem::exists(path, error))
        return {};
    // An archive that cannot be read becomes a null value, which pendingCounts turns into an empty
    // map, the same result as for a missing file.
    return feedloves::pendingCounts(ns::KeyedArchiver::unarchiveObjectWithFile<nlohmann::json>(path).value_or(nlohmann::json()));
}

void keepHeldLoves(const std::string& accountToken, const LoveCounts& counts)
{
    const auto path = heldLovesPath(accountToken);
    // Replaces whatever was held, so callers merge with heldLoves first. With nothing left, the
    // file is deleted rather than written empty.
    if (counts.empty())
        ns::Files::remove(path);
    else if (!ns::KeyedArchiver::archiveRootObject(loveDictionary(counts), path))
        KVR_LOGE("the likes held for a logged-out account were not written");
}

/// Takes the sent counts off what is pending now for `userToken`, so likes added while the batch
/// was on its way stay for the next one; after a logout they come off what is held for it.
void removeSentLoves(const LoveCounts& sent, const std::string& userToken)
{
    // The cache belongs to whoever is signed in now. If that changed while the batch was on its
    // way, subtracting from it would take likes from the wrong account.
    if (MySelfSingleton::sharedInstance().token() != userToken) {
        keepHeldLoves(userToken, withoutSent(heldLoves(userToken), sent));
        return;
    }
    auto& cache = KvrNestCacheManager::defaultManager();
    // The cache is read afresh instead of reusing the counts known at sending: if 3 were sent and
    // 2 more were added meanwhile, 5 - 3 = 2 remain.
    cache.archiveFeedInfinityLove(loveDictionary(withoutSent(feedloves::pendingCounts(cache.getFeedInfinityLoveCache()), sent)));
}

} // namespace

feedloves::LoveCounts feedloves::pendingCounts(const nlohmann::json& cache)
{
    LoveCounts counts;
    if (!cache.is_object())
        return counts;
    // Counts may be stored as integers, fractions or text. 2.9 is cut to 2, "12" is read as 12,
    // and text that does not start with a number becomes 0 and is dropped below with the negative
    // ones.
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

// Empties the shared cache so that the next account does not send these likes as its own. Counts
// still on their way are held too; removeSentLoves takes them off the file if their batch
// succeeds. With an empty token there is no account to hold them for, and they are discarded.
void feedloves::holdPendingLoves(const std::string& accountToken)
{
    const auto pending = pendingCounts();
    if (pending.empty())
        return;
    KvrNestCacheManager::defaultManager().archiveFeedInfinityLove(nlohmann::json::object());
    // Added to what is already held, since an earlier logout may have left counts that were not
    // resumed.
    if (!accountToken.empty())
        keepHeldLoves(accountToken, added(heldLoves(accountToken), pending));
}

void feedloves::resumeHeldLoves(const std::string& accountToken)
{
    const auto held = heldLoves(accountToken);
    if (held.empty())
        return;
    auto& cache = KvrNestCacheManager::defaultManager();
    // The file is deleted only once the cache has been written, so a failed write leaves the likes
    // held for another try.
    if (cache.archiveFeedInfinityLove(loveDictionary(added(pendingCounts(), held))))
        keepHeldLoves(accountToken, {});
}

void KvrNestUtility::sendInfinityLoveRequest()
{
    sendInfinityLoveRequest(MySelfSingleton::sharedInstance().token(), nullptr);
}

// The counts come from the shared cache whatever token is passed, so userToken must be the account
// that cache belongs to. With nothing to send, whenAnswered runs before this returns; otherwise it
// runs after success and failure alike.
void KvrNestUtility::sendInfinityLoveRequest(const std::string& userToken, std::function<void()> whenAnswered)
{
    auto& cache = KvrNestCacheManager::defaultManager();
    const auto stored = cache.getFeedInfinityLoveCache();
    // Counts that a batch still carries are not sent twice; a failed batch gives them back.
    const auto pending = lovesToSend(stored, userToken);
    if (pending.empty()) {
        if (whenAnswered)
            whenAnswered();
        return;
    }
    std::vector<FeedInfinityLove> loves;
    for (const auto& [feedId, count] : pending)
        loves.push_back({feedId, std::to_string(count)});
    auto request = std::make_shared<InfinityLoveRequest>(userToken, std::move(loves));
    // Listed before the start, so that a callback finds its batch and a further call does not send
    // the same counts.
    lovesOnTheirWay().push_back({request, userToken, pending});
    request->start(
        [pending, userToken, whenAnswered](const std::shared_ptr<net::Request>& done) {
            batchEnded(done.get());
            // An answer that arrives but reports no success leaves the cache as it is, so these
            // counts go out again with a later batch. The subtraction comes before whenAnswered,
            // which therefore sees the updated counts.
            if (KvrResult::of(*done).succeeded())
                removeSentLoves(pending, userToken);
            if (whenAnswered)
                whenAnswered();
        },
        [whenAnswered](const std::shared_ptr<net::Request>& failed) {
            batchEnded(failed.get());
            KVR_LOGI("repeated likes not sent; kept for the next batch");
            if (whenAnswered)
                whenAnswered();
        });
    cache.archiveFeedInfinityLove(stored);
}

void feedloves::addPendingLove(const std::string& feedId)
{
    auto& cache = KvrNestCacheManager::defaultManager();
    auto stored = cache.getFeedInfinityLoveCache();
    const auto pending = pendingCounts(stored);
    const auto found = pending.find(feedId);
    // The old count is read through pendingCounts, so any stored form works: a stored "2" becomes
    // the number 3, and a missing or unusable entry becomes 1.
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
    // Stored as soon as the request has started, without waiting for its answer, and with the same
    // time that the due check used.
    KvrRecordStore::setLastOnlineDate(token, now);
}

} // namespace kvr
