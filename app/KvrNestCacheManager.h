#pragma once
// The one keeper of small state between runs: each piece in its own keyed archive in the Documents
// folder. A read decodes the whole file and gives a fresh object; a missing file gives the piece's
// default, and so does a damaged file or one holding something else (one log line). A write
// replaces the file atomically and answers whether it was written.
//
// It also runs the one-second countdown of a published order request. The countdown has one
// handler slot: a screen installs its handler while shown and removes it, by the id it got, when it
// leaves; the handler it replaced then comes back unless a newer one was installed since. A handler
// hears only the ticks of its own order.
#include "Models/AccountModels.h"
#include "Models/AptitudeContainer.h"
#include "Models/BannerViewModel.h"
#include "Models/Caches/CityCaches.h"
#include "Models/Caches/CityCategoryCache.h"
#include "Models/Caches/FavoritePlaceCache.h"
#include "Models/Caches/ListCaches.h"
#include "Models/CategoryModels.h"
#include "Models/KvrEventMain.h"
#include "Models/OrderShareInfo.h"
#include "Models/Settings/ApplicationSettings.h"
#include "Models/Settings/ListSettings.h"
#include "Models/Settings/ViewControllerFirstLoadSettings.h"

#include "dispatch/GlobalQueue.h"
#include "media/PhotoLibrary.h"
#include "dispatch/Timer.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kvr {

class KvrNestCacheManager {
public:
    using OrderTimeCountDownBlock = std::function<void(const std::string& orderId, uint64_t remainSeconds)>;
    using CountDownHandlerId = uint64_t;

    static KvrNestCacheManager& defaultManager();
    /// The one photo-library connection of the run, made on first use (thread-safe) and kept.
    static media::PhotoLibrary& defaultAssetsLibrary();
    /// Forgets the shared instance (tests); its countdown stops.
    static void resetDefaultManager();

    /// The one list of the signed-in user's cache files, removed by every clean-up of the user's
    /// caches (KvrNestUtility::cleanUserCache).
    static std::span<const std::string_view> perUserArchiveFiles();
    /// The archive of the signed-in user's own profile, removed with the session.
    static constexpr std::string_view kMyselfArchiveFile = ".myselfNewArchiver";

    ViewControllerFirstLoadSettings getViewControllerFirstLoadSettings() const;
    bool archiveViewControllerFirstLoadSettings(const ViewControllerFirstLoadSettings& settings) const;
    TimeLineSettings getTimeLineSettings() const;
    bool archiveTimeLineSettings(const TimeLineSettings& settings) const;
    GroupFilterSetting getGroupFilterSettings() const;
    bool archiveGroupFilterSettings(const GroupFilterSetting& settings) const;
    NearUsersSetting getNearUsersSetting() const;
    bool archiveNearUsersSetting(const NearUsersSetting& settings) const;
    TeamActivityListSetting getTeamActivityListSetting() const;
    bool archiveTeamActivityListSetting(const TeamActivityListSetting& settings) const;
    std::vector<std::shared_ptr<BannerViewModel>> getBannerListCache() const;
    bool archiveBannerList(const std::vector<std::shared_ptr<BannerViewModel>>& banners) const;
    std::vector<std::shared_ptr<CityCategory>> getMyselfGodInfoCityAllCategoryCache() const;
    bool archiveMyselfGodInfoCityAllCategory(const std::vector<std::shared_ptr<CityCategory>>& categories) const;
    /// Feed id -> repeated likes not yet sent (an object of numbers).
    nlohmann::json getFeedInfinityLoveCache() const;
    bool archiveFeedInfinityLove(const nlohmann::json& counts) const;
    ContactSettings getContactSettingCache() const;
    bool archiveContactSettings(const ContactSettings& settings) const;
    OrderListSettings getOrderListCache() const;
    bool archiveOrderListSettings(const OrderListSettings& settings) const;
    ApplicationSettings getApplicationSettings() const;
    bool archiveApplicationSettings(const ApplicationSettings& settings) const;
    GodListSettings getGodListSettings() const;
    bool archiveGodListSettings(const GodListSettings& settings) const;
    FeedListAllSettings getFeedListAllSettings() const;
    bool archiveFeedListAllSettings(const FeedListAllSettings& settings) const;
    FeedListNearSettings getFeedListNearSettings() const;
    bool archiveFeedListNearSettings(const FeedListNearSettings& settings) const;
    FeedListFavouriteSettings getFeedListFavouriteSettings() const;
    bool archiveFeedListFavouriteSettings(const FeedListFavouriteSettings& settings) const;
    NewFriendsSettings getNewFriendSettings() const;
    bool archiveNewFriendSettings(const NewFriendsSettings& settings) const;
    SelectGodSettings getSelectGodSettings() const;
    bool archiveSelectGodSettings(const SelectGodSettings& settings) const;
    GodCityCache getGodCityCache() const;
    bool archiveGodCityCache(const GodCityCache& cache) const;
    VURNCityCache getVURNCityCache() const;
    bool archiveVURNCityCache(const VURNCityCache& cache) const;
    CityCategoryCache getCityCategoryCache() const;
    bool archiveCityCategoryCache(const CityCategoryCache& cache) const;
    /// Stores `list` as the city's categories in the archived cache (see
    /// `CityCategoryCache::updateCityCategoryList`) and returns the cache.
    CityCategoryCache storeCityCategoryList(std::vector<std::shared_ptr<CityCategory>> list, const std::string& cityName) const;
    std::shared_ptr<Myself> getMyself() const;
    /// The own-profile record; nothing when the file is missing or cannot be read.
    std::shared_ptr<Myself> storedMyself() const;
    /// Remembers the user's token in myselfToken, then archives the user.
    bool archiveMyself(const Myself& myself);
    /// The list stored last, also while its file is still being written.
    FavoritePOICacheList getFavoritePOICacheList() const;
    /// Takes a copy of `cache` now and writes it on the favourite places' own serial queue, so
    /// rewrites never overlap; `done` hears on the main queue whether it was written.
    void archiveFavoritePOICacheList(const FavoritePOICacheList& cache, std::function<void(bool)> done = {});
    TagListCache getTagListCache() const;
    bool archiveTagListCache(const TagListCache& cache) const;
    NewlyCategoryOnlineCache getNewlyCategoryOnlineCache() const;
    bool archiveNewlyCategoryOnlineCache(const NewlyCategoryOnlineCache& cache) const;
    /// Nothing when no event is stored.
    std::shared_ptr<KvrEventMain> getKvrEventMainCache() const;
    bool archiveKvrEventMainCache(const KvrEventMain& event) const;
    void removeKvrEventMainCache() const;
    HomePageCache getHomePageCache() const;
    bool archiveHomePageCache(const HomePageCache& cache) const;
    std::vector<std::shared_ptr<AptitudeContainer>> getAptitudeListCache() const;
    bool archiveAptitudeListCache(const std::vector<std::shared_ptr<AptitudeContainer>>& list) const;
    std::shared_ptr<OrderShareInfo> getOrderShareInfo() const;
    bool archiveOrderShareInfo(const OrderShareInfo& info) const;

    /// The file of one tab of a category's god list: ".<kind>_<category id>" in the Documents folder
    /// (kind "Intelligence", "Normal" or "Newbie"); nothing when the id is empty or is not a plain
    /// file name.
    static std::optional<std::filesystem::path> categoryGodListCachePath(std::string_view kind,
                                                                         std::string_view categoryId);
    CategoryGodListCache getCategoryGodListCacheByPath(const std::filesystem::path& path) const;
    bool archiveCategoryGodListCache(const CategoryGodListCache& cache, const std::filesystem::path& path) const;

    // The order countdown, on the main queue.

    /// Starts counting `seconds` down for `orderId`: the first tick comes at once with one second
    /// less, then one a second, the last with 0. A start while counting takes the new order and
    /// seconds.
    void orderStartTimeCount(uint64_t seconds, const std::string& orderId);
    /// Installs the handler of a screen for the ticks of `orderId`; it replaces the handler in place.
    CountDownHandlerId installOrderTimeCountDownBlock(std::string orderId, OrderTimeCountDownBlock block);
    /// Removes that screen's handler only.
    void removeOrderTimeCountDownBlock(CountDownHandlerId id);
    uint64_t currentOrderRemainSecond() const { return currentOrderRemainSecond_; }
    bool isCountDown() const { return isCountDown_; }

    const std::string& myselfToken() const { return myselfToken_; }
    void setMyselfToken(std::string token) { myselfToken_ = std::move(token); }
    /// Developer mode; kept in memory only, off at every start.
    bool developModeEnable() const { return developModeEnable_; }
    void setDevelopModeEnable(bool enable) { developModeEnable_ = enable; }

private:
    struct CountDownHandler {
        CountDownHandlerId id;
        std::string orderId;
        OrderTimeCountDownBlock block;
    };

    void tick();

    uint64_t currentOrderRemainSecond_ = 0;
    bool isCountDown_ = false;
    std::string countingOrderId_;
    std::shared_ptr<gcd::Timer> countDownTimer_;
    std::vector<CountDownHandler> countDownHandlers_;  // the last one receives the ticks
    CountDownHandlerId nextHandlerId_ = 1;

    std::string myselfToken_;
    bool developModeEnable_ = false;
    std::shared_ptr<gcd::SerialQueue> favoritePlaceQueue_ = gcd::SerialQueue::create("kvr.favorite_places");
    std::shared_ptr<const nlohmann::json> pendingFavoritePlaces_; // the list on its way to the file
};

} // namespace kvr
