/*
 * Keeps small pieces of state as one archive file each and runs the order countdown. A getter
 * passes its file name and a default through read to readArchive, which decodes the file anew on
 * each call; an archive method passes its object through write. Favourite places differ: they are
 * written on a serial queue and served from a pending copy until their file is there. The
 * countdown is started by orderStartTimeCount; tick then lowers the seconds, stops the timer at
 * zero and calls the handler installed last.
 */
#include "KvrNestCacheManager.h"

#include "foundation/DataRoot.h"
#include "foundation/Files.h"
#include "foundation/KeyedArchiver.h"
#include "foundation/Log.h"

#include <algorithm>
#include <array>
#include <system_error>

namespace kvr {
namespace {

// Getter and archive method of a piece share its constant, so both always use the same file.
// Changing a name leaves the stored file behind and the next read gives the default. A new file
// that belongs to the user must also be entered in kPerUserFiles, or perUserArchiveFiles does not
// hand it to the clean-up.
constexpr std::string_view kFirstLoadFile = ".viewControllerFirstLoadSettingsArchiver";
constexpr std::string_view kTimeLineFile = ".timelineSettingsArchiver";
constexpr std::string_view kGroupFilterFile = ".groupFilterSettingsArchiver";
constexpr std::string_view kNearUsersFile = ".nearUserSettingArchiver";
constexpr std::string_view kTeamActivityFile = ".teamActivitySettingArchiver";
constexpr std::string_view kBannerFile = ".bannerArchiver";
constexpr std::string_view kMyselfGodCategoryFile = ".MyselfGodInfoCityAllCategoryArchiver";
constexpr std::string_view kFeedInfinityLoveFile = ".feedInfinityLoveArchiver";
constexpr std::string_view kContactSettingFile = ".contactSettingArchiver";
constexpr std::string_view kOrderListFile = ".orderListArchiver";
constexpr std::string_view kApplicationSettingsFile = ".applicationSettingsArchiver";
constexpr std::string_view kGodListSettingsFile = ".godListSettingsArchive";
constexpr std::string_view kFeedAllFile = ".feedAllSettingsArchive";
constexpr std::string_view kFeedNearFile = ".feedNearSettingsArchive";
constexpr std::string_view kFeedFavouriteFile = ".feedFavouriteSettingsArchive";
constexpr std::string_view kNewFriendFile = ".newFriendSettingsArchive";
constexpr std::string_view kSelectGodFile = ".SelectGodArchive";
constexpr std::string_view kGodCityFile = ".cityListArchive";
constexpr std::string_view kVURNCityFile = ".receiveOrderCityListArchive";
constexpr std::string_view kCityCategoryFile = ".CityCategoryArchive";
constexpr std::string_view kFavoritePOIFile = ".favoritePOICacheList";
constexpr std::string_view kTagListFile = ".tagListCacheArchive";
constexpr std::string_view kNewlyCategoryOnlineFile = ".newlyCategoryOnlineCacheArchive";
constexpr std::string_view kKvrEventMainFile = ".kvrEventMainArchive";
constexpr std::string_view kHomePageFile = ".HomePageCachePath";
constexpr std::string_view kAptitudeListFile = ".AptitudeListCachePath";
constexpr std::string_view kOrderShareInfoFile = ".orderShareInfoArchiver";

/// The user's caches in the order the clean-up removes them; the notice cache named after the
/// user's token goes with them.
constexpr std::array<std::string_view, 29> kPerUserFiles{
    kTimeLineFile, ".contactFriendsArchiver", ".contactGroupsArchiver", ".contactCategoriesArchiver",
    ".followersArchiver", ".followingArchiver", ".blackListArchiver", ".userActivityList",
    ".feedsListAllArchiver", ".feedsListNearArchiver", ".feedsListFavoriteArchiver", ".feedsListMyArchiver",
    kFirstLoadFile, ".nearGroupsArchiver", kNewFriendFile, kFavoritePOIFile, kCityCategoryFile, kVURNCityFile,
    kGodCityFile, kNearUsersFile, kGroupFilterFile, kOrderListFile, ".nearUsersArchiver",
    ".contactFriendsV2Archiver", ".collectFriendArchiver", kContactSettingFile, kFeedAllFile, kFeedNearFile,
    kFeedFavouriteFile,
};

// The name has to be relative: joining an absolute path with "/" would drop the Documents folder
// and give that path itself.
std::filesystem::path documentsFile(std::string_view name) { return ns::DataRoot::documents() / name; }

bool fileExists(const std::filesystem::path& path)
{
    // The overload with an error code does not throw for file system errors; a path that cannot be
    // examined gives false and so counts as missing.
    std::error_code error;
    return std::filesystem::exists(path, error);
}

/// The object of the archive at `path`; `fallback` when the file is missing (no log line), or
/// damaged or of another shape (the archiver's one log line).
template <class T>
T readArchive(const std::filesystem::path& path, T fallback)
{
    if (!fileExists(path))
        return fallback;
    auto stored = ns::KeyedArchiver::unarchiveObjectWithFile<T>(path);
    return stored ? std::move(*stored) : std::move(fallback);
}

// T is deduced from the fallback, so the default a getter passes also decides the type the file is
// decoded as. It has to match the type that the archive method of the same file writes.
template <class T>
T read(std::string_view file, T fallback)
{
    return readArchive(documentsFile(file), std::move(fallback));
}

template <class T>
bool write(const T& object, std::string_view file)
{
    return ns::KeyedArchiver::archiveRootObject(object, documentsFile(file));
}

/// A root kept under its class name, so that a file holding another class reads as missing.
template <class T>
struct ClassNamed {
    T object;
};

// Gives a default-constructed object when there is no readable file. Getters that must report
// "nothing stored" pass a null pointer to read instead, as storedMyself does.
template <class T>
std::shared_ptr<T> readModel(std::string_view file)
{
    return read<std::shared_ptr<T>>(file, std::make_shared<T>());
}

/// Whether `name` is a plain file name that stays in the folder it is joined to.
bool isPlainFileName(std::string_view name)
{
    // A slash would lead into another folder, "." and ".." name folders themselves, and a zero
    // byte would cut the name short in system calls that take C strings. So "a/b" is refused and
    // ".a_b" is accepted.
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

} // namespace
} // namespace kvr

namespace ns {

// Stores the cache as an object with a single key, its class name, around the cache's own
// encoding. The specialization must stand before the first getter or archive method that uses the
// wrapped type, because a template may not be specialized after it has been instantiated; hence
// its place between the two kvr blocks.
template <>
struct ArchiveCoding<kvr::ClassNamed<kvr::GodCityCache>> {
    // This key is part of the file format: with another text here, files already written would
    // fail to decode and read as the default.
    static constexpr const char* kName = "GodCityCache";
    using Named = kvr::ClassNamed<kvr::GodCityCache>;
    static std::optional<nlohmann::json> encode(const Named& named)
    {
        // When the inner encoding gives no value, null is stored under the key, so the wrapper
        // itself still has something to write.
        return nlohmann::json{{kName, ArchiveCoding<kvr::GodCityCache>::encode(named.object).value_or(nullptr)}};
    }
    static bool decode(const nlohmann::json& json, Named& named)
    {
        // The order matters: contains has to succeed before json[kName], since indexing a const
        // object with a missing key is undefined in nlohmann::json. A false result makes read
        // return its fallback.
        return json.is_object() && json.contains(kName) &&
               ArchiveCoding<kvr::GodCityCache>::decode(json[kName], named.object);
    }
};

// The same wrapping under a different key. A file holding {"GodCityCache": ...} lacks this key, so
// decoding it here fails instead of filling a VURNCityCache with the other list.
template <>
struct ArchiveCoding<kvr::ClassNamed<kvr::VURNCityCache>> {
    static constexpr const char* kName = "VURNCityCache";
    using Named = kvr::ClassNamed<kvr::VURNCityCache>;
    static std::optional<nlohmann::json> encode(const Named& named)
    {
        return nlohmann::json{{kName, ArchiveCoding<kvr::VURNCityCache>::encode(named.object).value_or(nullptr)}};
    }
    static bool decode(const nlohmann::json& json, Named& named)
    {
        // As above, the key is tested before it is used, and a failed test ends in the fallback.
        return json.is_object() && json.contains(kName) &&
               ArchiveCoding<kvr::VURNCityCache>::decode(json[kName], named.object);
    }
};

} // namespace ns

namespace kvr {

KvrNestCacheManager& KvrNestCacheManager::defaultManager()
{
    static KvrNestCacheManager manager; // made once, even when first asked for on two threads
    return manager;
}

media::PhotoLibrary& KvrNestCacheManager::defaultAssetsLibrary()
{
    // Held apart from the manager, so resetDefaultManager does not touch it.
    static media::PhotoLibrary library;
    return library;
}

void KvrNestCacheManager::resetDefaultManager()
{
    // Assigns a new manager into the same static object, so references obtained from
    // defaultManager() stay valid. Token, developer mode, handlers, countdown state and the
    // pending favourite places go back to their initial values; the files on disk stay.
    defaultManager() = KvrNestCacheManager();
}

std::span<const std::string_view> KvrNestCacheManager::perUserArchiveFiles()
{
    // The span refers to a constant array that lasts for the whole run, so callers may keep it.
    return kPerUserFiles;
}

ViewControllerFirstLoadSettings KvrNestCacheManager::getViewControllerFirstLoadSettings() const
{
    return read(kFirstLoadFile, ViewControllerFirstLoadSettings::init());
}
bool KvrNestCacheManager::archiveViewControllerFirstLoadSettings(const ViewControllerFirstLoadSettings& settings) const
{
    return write(settings, kFirstLoadFile);
}

TimeLineSettings KvrNestCacheManager::getTimeLineSettings() const
{
    return read(kTimeLineFile, TimeLineSettings::leftOnTab(0));
}
bool KvrNestCacheManager::archiveTimeLineSettings(const TimeLineSettings& settings) const
{
    return write(settings, kTimeLineFile);
}

GroupFilterSetting KvrNestCacheManager::getGroupFilterSettings() const
{
    return read(kGroupFilterFile, GroupFilterSetting{{0}, {""}, false, {}});
}
bool KvrNestCacheManager::archiveGroupFilterSettings(const GroupFilterSetting& settings) const
{
    return write(settings, kGroupFilterFile);
}

NearUsersSetting KvrNestCacheManager::getNearUsersSetting() const
{
    // The fallback is filled by position and has to follow the order NearUsersSetting expects.
    return read(kNearUsersFile, NearUsersSetting{"", NearUsersSetting::kThreeDays, {}, false});
}
bool KvrNestCacheManager::archiveNearUsersSetting(const NearUsersSetting& settings) const
{
    return write(settings, kNearUsersFile);
}

TeamActivityListSetting KvrNestCacheManager::getTeamActivityListSetting() const
{
    return read(kTeamActivityFile, TeamActivityListSetting::init());
}
bool KvrNestCacheManager::archiveTeamActivityListSetting(const TeamActivityListSetting& settings) const
{
    return write(settings, kTeamActivityFile);
}

std::vector<std::shared_ptr<BannerViewModel>> KvrNestCacheManager::getBannerListCache() const
{
    // An empty list stands both for a missing file and for a stored empty list; callers cannot
    // tell the two apart.
    return read(kBannerFile, std::vector<std::shared_ptr<BannerViewModel>>{});
}
bool KvrNestCacheManager::archiveBannerList(const std::vector<std::shared_ptr<BannerViewModel>>& banners) const
{
    return write(banners, kBannerFile);
}

std::vector<std::shared_ptr<CityCategory>> KvrNestCacheManager::getMyselfGodInfoCityAllCategoryCache() const
{
    return read(kMyselfGodCategoryFile, std::vector<std::shared_ptr<CityCategory>>{});
}
bool KvrNestCacheManager::archiveMyselfGodInfoCityAllCategory(
    const std::vector<std::shared_ptr<CityCategory>>& categories) const
{
    return write(categories, kMyselfGodCategoryFile);
}

nlohmann::json KvrNestCacheManager::getFeedInfinityLoveCache() const
{
    // Read as plain JSON, which fixes no shape, so the shape is tested here. If the file held [1,
    // 2], the array would be logged and replaced by an empty object, and callers can rely on
    // getting a dictionary.
    auto counts = read(kFeedInfinityLoveFile, nlohmann::json::object());
    if (counts.is_object())
        return counts;
    KVR_LOGW("archive {} holds no dictionary and was not read", kFeedInfinityLoveFile);
    return nlohmann::json::object();
}
bool KvrNestCacheManager::archiveFeedInfinityLove(const nlohmann::json& counts) const
{
    return write(counts, kFeedInfinityLoveFile);
}

ContactSettings KvrNestCacheManager::getContactSettingCache() const { return read(kContactSettingFile, ContactSettings{}); }
bool KvrNestCacheManager::archiveContactSettings(const ContactSettings& settings) const
{
    return write(settings, kContactSettingFile);
}

OrderListSettings KvrNestCacheManager::getOrderListCache() const { return read(kOrderListFile, OrderListSettings{}); }
bool KvrNestCacheManager::archiveOrderListSettings(const OrderListSettings& settings) const
{
    return write(settings, kOrderListFile);
}

ApplicationSettings KvrNestCacheManager::getApplicationSettings() const
{
    return read(kApplicationSettingsFile, ApplicationSettings{});
}
bool KvrNestCacheManager::archiveApplicationSettings(const ApplicationSettings& settings) const
{
    return write(settings, kApplicationSettingsFile);
}

GodListSettings KvrNestCacheManager::getGodListSettings() const { return read(kGodListSettingsFile, GodListSettings{}); }
bool KvrNestCacheManager::archiveGodListSettings(const GodListSettings& settings) const
{
    return write(settings, kGodListSettingsFile);
}

FeedListAllSettings KvrNestCacheManager::getFeedListAllSettings() const
{
    return read(kFeedAllFile, FeedListAllSettings::init());
}
bool KvrNestCacheManager::archiveFeedListAllSettings(const FeedListAllSettings& settings) const
{
    return write(settings, kFeedAllFile);
}

FeedListNearSettings KvrNestCacheManager::getFeedListNearSettings() const
{
    return read(kFeedNearFile, FeedListNearSettings::init());
}
bool KvrNestCacheManager::archiveFeedListNearSettings(const FeedListNearSettings& settings) const
{
    return write(settings, kFeedNearFile);
}

FeedListFavouriteSettings KvrNestCacheManager::getFeedListFavouriteSettings() const
{
    return read(kFeedFavouriteFile, FeedListFavouriteSettings::init());
}
bool KvrNestCacheManager::archiveFeedListFavouriteSettings(const FeedListFavouriteSettings& settings) const
{
    return write(settings, kFeedFavouriteFile);
}

NewFriendsSettings KvrNestCacheManager::getNewFriendSettings() const
{
    return read(kNewFriendFile, NewFriendsSettings::init());
}
bool KvrNestCacheManager::archiveNewFriendSettings(const NewFriendsSettings& settings) const
{
    return write(settings, kNewFriendFile);
}

SelectGodSettings KvrNestCacheManager::getSelectGodSettings() const { return read(kSelectGodFile, SelectGodSettings{}); }
bool KvrNestCacheManager::archiveSelectGodSettings(const SelectGodSettings& settings) const
{
    return write(settings, kSelectGodFile);
}

GodCityCache KvrNestCacheManager::getGodCityCache() const
{
    // The fallback is wrapped as well, so the stored and the default cache are both unwrapped by
    // the same .object.
    return read(kGodCityFile, ClassNamed<GodCityCache>{}).object;
}
bool KvrNestCacheManager::archiveGodCityCache(const GodCityCache& cache) const
{
    // Has to write the wrapper, not the bare cache: getGodCityCache looks for the class name and
    // would fall back to the default without it.
    return write(ClassNamed<GodCityCache>{cache}, kGodCityFile);
}

VURNCityCache KvrNestCacheManager::getVURNCityCache() const
{
    // The default comes from init() and is put inside the wrapper, since read needs a fallback of
    // the type it decodes.
    return read(kVURNCityFile, ClassNamed<VURNCityCache>{VURNCityCache::init()}).object;
}
bool KvrNestCacheManager::archiveVURNCityCache(const VURNCityCache& cache) const
{
    return write(ClassNamed<VURNCityCache>{cache}, kVURNCityFile);
}

CityCategoryCache KvrNestCacheManager::getCityCategoryCache() const
{
    return read(kCityCategoryFile, CityCategoryCache::init());
}
bool KvrNestCacheManager::archiveCityCategoryCache(const CityCategoryCache& cache) const
{
    return write(cache, kCityCategoryFile);
}
CityCategoryCache KvrNestCacheManager::storeCityCategoryList(std::vector<std::shared_ptr<CityCategory>> list,
                                                             const std::string& cityName) const
{
    // Reads the whole cache, updates it with the one city's list and writes the whole cache back,
    // so what is stored for other cities passes through updateCityCategoryList too. The answer of
    // the write is not passed on: the returned cache holds the update even when the file could not
    // be written.
    auto cache = getCityCategoryCache();
    cache.updateCityCategoryList(std::move(list), cityName);
    archiveCityCategoryCache(cache);
    return cache;
}

// Missing or unreadable, the profile comes back as a default-constructed Myself, so this getter
// cannot show whether a user is stored; storedMyself can.
std::shared_ptr<Myself> KvrNestCacheManager::getMyself() const { return readModel<Myself>(kMyselfArchiveFile); }
std::shared_ptr<Myself> KvrNestCacheManager::storedMyself() const
{
    return read(kMyselfArchiveFile, std::shared_ptr<Myself>());
}
bool KvrNestCacheManager::archiveMyself(const Myself& myself)
{
    // Set before the write and kept whatever its outcome, so the token in memory follows the given
    // user even when archiving fails. A user without a token sets it to empty text.
    myselfToken_ = myself.token.value_or("");
    return write(myself, kMyselfArchiveFile);
}

FavoritePOICacheList KvrNestCacheManager::getFavoritePOICacheList() const
{
    FavoritePOICacheList places;
    // The pending copy comes first because the file may still hold the older list. If the copy
    // does not decode, the file is read into a fresh list, so a partly filled `places` is never
    // returned.
    if (pendingFavoritePlaces_ && ns::ArchiveCoding<FavoritePOICacheList>::decode(*pendingFavoritePlaces_, places))
        return places;
    return read(kFavoritePOIFile, FavoritePOICacheList{});
}
void KvrNestCacheManager::archiveFavoritePOICacheList(const FavoritePOICacheList& cache, std::function<void(bool)> done)
{
    // Until the file is written, reads take this copy, so a list read right after it was stored is
    // the stored one. A write that fails keeps the copy: the next change merges into the list the
    // user saw, not into the older file.
    auto copy = std::make_shared<const nlohmann::json>(
        ns::ArchiveCoding<FavoritePOICacheList>::encode(cache).value_or(nlohmann::json::array()));
    // The encoded copy is constant and shared: the queue can read it while the caller goes on
    // changing its own list, and a later store puts a new copy here without altering this one.
    pendingFavoritePlaces_ = copy;
    // The path is worked out now, on the calling thread, and the block captures no `this`; it owns
    // what it needs for the write.
    favoritePlaceQueue_->async([copy, path = documentsFile(kFavoritePOIFile), done = std::move(done)] {
        const bool written = ns::KeyedArchiver::archiveRootObject(*copy, path);
        // Back to the main queue, where the pending copy is cleared. The weak pointer lets a
        // replaced copy be freed, yet cannot mistake a newer list at a reused address for this
        // one.
        gcd::async([done, written, stored = std::weak_ptr(copy)] {
            auto& manager = defaultManager();
            // Clears the pending copy only if it is still the one just written. Example: list A is
            // being written when list B is stored; A's completion finds B pending and leaves it,
            // so reads go on giving B, and B's own completion clears it.
            if (written && manager.pendingFavoritePlaces_ && manager.pendingFavoritePlaces_ == stored.lock())
                manager.pendingFavoritePlaces_.reset();
            // Called after the clearing, so a read from inside `done` already goes to the written
            // file, unless a newer list is pending.
            if (done)
                done(written);
        });
    });
}

TagListCache KvrNestCacheManager::getTagListCache() const { return read(kTagListFile, TagListCache{}); }
bool KvrNestCacheManager::archiveTagListCache(const TagListCache& cache) const { return write(cache, kTagListFile); }

NewlyCategoryOnlineCache KvrNestCacheManager::getNewlyCategoryOnlineCache() const
{
    return read(kNewlyCategoryOnlineFile, NewlyCategoryOnlineCache::init());
}
bool KvrNestCacheManager::archiveNewlyCategoryOnlineCache(const NewlyCategoryOnlineCache& cache) const
{
    return write(cache, kNewlyCategoryOnlineFile);
}

std::shared_ptr<KvrEventMain> KvrNestCacheManager::getKvrEventMainCache() const
{
    // The null fallback is what tells callers that no event is stored; getOrderShareInfo, by
    // contrast, gives a default object.
    return read(kKvrEventMainFile, std::shared_ptr<KvrEventMain>());
}
bool KvrNestCacheManager::archiveKvrEventMainCache(const KvrEventMain& event) const
{
    return write(event, kKvrEventMainFile);
}
// Deleting the file is how "no event" is recorded, as the getter turns a missing file into null.
void KvrNestCacheManager::removeKvrEventMainCache() const { ns::Files::remove(documentsFile(kKvrEventMainFile)); }

HomePageCache KvrNestCacheManager::getHomePageCache() const { return read(kHomePageFile, HomePageCache::init()); }
bool KvrNestCacheManager::archiveHomePageCache(const HomePageCache& cache) const { return write(cache, kHomePageFile); }

std::vector<std::shared_ptr<AptitudeContainer>> KvrNestCacheManager::getAptitudeListCache() const
{
    return read(kAptitudeListFile, std::vector<std::shared_ptr<AptitudeContainer>>{});
}
bool KvrNestCacheManager::archiveAptitudeListCache(const std::vector<std::shared_ptr<AptitudeContainer>>& list) const
{
    return write(list, kAptitudeListFile);
}

std::shared_ptr<OrderShareInfo> KvrNestCacheManager::getOrderShareInfo() const
{
    return readModel<OrderShareInfo>(kOrderShareInfoFile);
}
bool KvrNestCacheManager::archiveOrderShareInfo(const OrderShareInfo& info) const
{
    return write(info, kOrderShareInfoFile);
}

std::optional<std::filesystem::path> KvrNestCacheManager::categoryGodListCachePath(std::string_view kind,
                                                                                    std::string_view categoryId)
{
    const std::string name = "." + std::string(kind) + "_" + std::string(categoryId);
    // The id is tested by itself because the built name is never empty: kind "Normal" with an
    // empty id would give ".Normal_", one file for no category. With id "12" the name is
    // ".Normal_12"; an id such as "1/2" is refused for its slash.
    if (categoryId.empty() || !isPlainFileName(name)) {
        KVR_LOGW("no god list file for category id {}", categoryId);
        return std::nullopt;
    }
    return documentsFile(name);
}

CategoryGodListCache KvrNestCacheManager::getCategoryGodListCacheByPath(const std::filesystem::path& path) const
{
    // Takes a full path, normally from categoryGodListCachePath, and so bypasses read, which would
    // join a name to the Documents folder.
    return readArchive(path, CategoryGodListCache::init());
}
bool KvrNestCacheManager::archiveCategoryGodListCache(const CategoryGodListCache& cache,
                                                      const std::filesystem::path& path) const
{
    return ns::KeyedArchiver::archiveRootObject(cache, path);
}

void KvrNestCacheManager::orderStartTimeCount(uint64_t seconds, const std::string& orderId)
{
    // Order and seconds are set before the running check, so a timer already at work picks them up
    // at its next tick. It keeps its rhythm: such a restart brings no immediate tick and never
    // makes a second timer.
    currentOrderRemainSecond_ = seconds;
    countingOrderId_ = orderId;
    if (isCountDown_)
        return;
    isCountDown_ = true;
    // The callback holds a plain `this`, so the manager has to stay at its address while the timer
    // runs; the static object behind defaultManager() does.
    countDownTimer_ = gcd::Timer::create(0, 1, [this] { tick(); });
    countDownTimer_->resume();
}

void KvrNestCacheManager::tick()
{
    // The count is unsigned, so lowering it at 0 would wrap to a huge number. A start with 3
    // reports 2, 1 and 0 and then ends; a start with 0 reports 0 once and ends.
    if (currentOrderRemainSecond_ > 0)
        --currentOrderRemainSecond_;
    // The countdown is closed before the handler is called, so a handler that starts a new one on
    // the final tick finds isCountDown_ false and gets a new timer, which nothing afterwards
    // cancels.
    if (currentOrderRemainSecond_ == 0) {
        isCountDown_ = false;
        countDownTimer_->cancel();
        countDownTimer_.reset();
    }
    // Without handlers the count still goes down; a screen that installs one later joins at the
    // current value.
    if (countDownHandlers_.empty())
        return;
    // Copied: the handler may install or remove handlers.
    const auto handler = countDownHandlers_.back();
    // Only the last handler is considered. If it belongs to another order the tick is dropped, not
    // passed to an earlier handler, even one for the order being counted.
    if (handler.orderId == countingOrderId_ && handler.block)
        handler.block(countingOrderId_, currentOrderRemainSecond_);
}

KvrNestCacheManager::CountDownHandlerId KvrNestCacheManager::installOrderTimeCountDownBlock(
    std::string orderId, OrderTimeCountDownBlock block)
{
    // Ids count up and do not depend on the position in the list, so they stay right when other
    // handlers are removed.
    const auto id = nextHandlerId_++;
    // Appending makes this the handler that tick calls, while earlier ones wait below it.
    countDownHandlers_.push_back({id, std::move(orderId), std::move(block)});
    return id;
}

void KvrNestCacheManager::removeOrderTimeCountDownBlock(CountDownHandlerId id)
{
    // Works for a handler at any position, and an unknown id removes nothing. With 1, 2 and 3
    // installed, removing 2 leaves 3 receiving the ticks; removing 3 after that brings back 1.
    std::erase_if(countDownHandlers_, [&](const CountDownHandler& handler) { return handler.id == id; });
}

} // namespace kvr
