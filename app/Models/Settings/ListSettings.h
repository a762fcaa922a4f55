#pragma once
// What list screens keep between visits: scroll positions, last rows, chosen tabs and filters. Each
// record lives in its own archive file of the cache manager.
//
// A default-constructed record is what decoding starts from: a property missing from the archive
// stays zero or none. The records' own starting values come from init() or their constructors.
// Rows a screen keeps ("dataSource") are held in their archived form; the screen encodes and
// decodes its own row class with ns::ArchiveCoding.
#include "Models/Settings/ScrollPoint.h"

#include "foundation/Properties.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kvr {

/// The nearby-users filter.
struct NearUsersSetting {
    static constexpr const char* kThreeDays = "259200";

    std::optional<std::string> genderString;    // empty: all, "0" female, "1" male
    std::optional<std::string> lastOnlineTime;  // seconds: "259200", "86400" or "900"
    ScrollPoint contentOffset;
    bool isFiltered = false;

    /// Empty gender and last-online time, offset (0, 0), not filtered.
    static NearUsersSetting init() { return {"", "", {}, false}; }
    /// The record the filter screen stores: filtered when a gender is chosen or the last-online
    /// time is not three days; the offset is kept from `stored`.
    static NearUsersSetting confirmed(const std::string& genderString, const std::string& lastOnlineTime,
                                      const NearUsersSetting& stored);
};
KVR_DESCRIBE_STRUCT(NearUsersSetting, (), (genderString, lastOnlineTime, contentOffset, isFiltered))

/// The nearby-groups filter. Position 0 of the choices is "All" (the empty value), positions 1...
/// are the tags of the tag list.
struct GroupFilterSetting {
    std::vector<int64_t> selectedIndexArray;
    std::vector<std::string> selectedArray;
    bool isFiltered = false;
    ScrollPoint contentOffset;

    /// The record the filter screen stores: not filtered when nothing or only "All" is chosen; the
    /// offset is kept from `stored`.
    static GroupFilterSetting confirmed(std::vector<int64_t> selectedIndexArray, std::vector<std::string> selectedArray,
                                        const GroupFilterSetting& stored);
    /// The positions of the chosen names among `values` (the options offered now: "" for all, then
    /// the tags), in option order. The tag list is fetched anew every week, so the saved indexes
    /// may point elsewhere: the names decide, a name no longer offered is dropped, and with none
    /// left the choice is [0], all.
    std::vector<int64_t> restoredIndexes(const std::vector<std::string>& values) const;
    /// The chosen names that `values` still offers, in the order they were stored; with none left
    /// [""], all.
    std::vector<std::string> restoredValues(const std::vector<std::string>& values) const;
};
KVR_DESCRIBE_STRUCT(GroupFilterSetting, (), (selectedIndexArray, selectedArray, isFiltered, contentOffset))

/// The feed tab's pager: the tab last shown (0, 1 or 2) and one vertical offset per tab.
struct TimeLineSettings {
    uint64_t selectedIndex = 0;
    std::vector<double> currentOffsetYArray;

    /// What the feed tab stores when it disappears: the tab and [0, 0, 0].
    static TimeLineSettings leftOnTab(uint64_t selectedIndex) { return {selectedIndex, {0, 0, 0}}; }
};
KVR_DESCRIBE_STRUCT(TimeLineSettings, (), (selectedIndex, currentOffsetYArray))

/// Scroll positions of the contact screens, and the followers list's rows.
struct ContactSettings {
    ScrollPoint contactViewControllerTableViewOffsetCache;
    ScrollPoint contactGroupViewControllerTableViewOffsetCache;
    ScrollPoint contactActivityViewControllerTableViewOffsetCache;
    ScrollPoint contactFollowingViewControllerTableViewOffsetCache;
    ScrollPoint contactFollowersViewControllerTableViewOffsetCache;
    ScrollPoint contactBlackListViewControllerTableViewOffsetCache;
    nlohmann::json dataSource;
};
KVR_DESCRIBE_STRUCT(ContactSettings, (),
                    (contactViewControllerTableViewOffsetCache, contactGroupViewControllerTableViewOffsetCache,
                     contactActivityViewControllerTableViewOffsetCache,
                     contactFollowingViewControllerTableViewOffsetCache,
                     contactFollowersViewControllerTableViewOffsetCache,
                     contactBlackListViewControllerTableViewOffsetCache, dataSource))

/// The rows and scroll position of one kind of feed list ("all", "near", "favourite").
struct FeedListSettings {
    nlohmann::json dataSource;
    ScrollPoint contentOffset;
};
KVR_DESCRIBE_STRUCT(FeedListSettings, (), (dataSource, contentOffset))

struct FeedListAllSettings : FeedListSettings {
    /// An empty list and (0, 0).
    static FeedListAllSettings init() { return {{nlohmann::json::array(), {}}}; }
};
KVR_DESCRIBE_STRUCT(FeedListAllSettings, (FeedListSettings), ())

struct FeedListNearSettings : FeedListSettings {
    static FeedListNearSettings init() { return {{nlohmann::json::array(), {}}}; }
};
KVR_DESCRIBE_STRUCT(FeedListNearSettings, (FeedListSettings), ())

struct FeedListFavouriteSettings : FeedListSettings {
    static FeedListFavouriteSettings init() { return {{nlohmann::json::array(), {}}}; }
};
KVR_DESCRIBE_STRUCT(FeedListFavouriteSettings, (FeedListSettings), ())

/// The scroll position and rows of a list of the same shape (new friends, team activities).
struct OffsetAndRowsSettings {
    ScrollPoint contentOffset;
    nlohmann::json dataSource;
};
KVR_DESCRIBE_STRUCT(OffsetAndRowsSettings, (), (contentOffset, dataSource))

struct NewFriendsSettings : OffsetAndRowsSettings {
    /// (0, 0) and an empty list.
    static NewFriendsSettings init() { return {{{}, nlohmann::json::array()}}; }
};
KVR_DESCRIBE_STRUCT(NewFriendsSettings, (OffsetAndRowsSettings), ())

struct TeamActivityListSetting : OffsetAndRowsSettings {
    static TeamActivityListSetting init() { return {{{}, nlohmann::json::array()}}; }
};
KVR_DESCRIBE_STRUCT(TeamActivityListSetting, (OffsetAndRowsSettings), ())

/// The scroll position of an order list.
struct OrderListSettings {
    ScrollPoint contentOffset;
};
KVR_DESCRIBE_STRUCT(OrderListSettings, (), (contentOffset))

/// The category tab last chosen in a god list.
struct GodListSettings {
    uint64_t selectedCategoryIndex = 0;
};
KVR_DESCRIBE_STRUCT(GodListSettings, (), (selectedCategoryIndex))

/// The response list of the published order request last shown, as the waiting screens archived
/// their view model (it carries "orderId"); none when new.
struct SelectGodSettings {
    nlohmann::json selectGodViewModel;
};
KVR_DESCRIBE_STRUCT(SelectGodSettings, (), (selectGodViewModel))

} // namespace kvr
