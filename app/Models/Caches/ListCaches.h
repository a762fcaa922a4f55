#pragma once
// Server lists the client keeps between runs: the home tab's content, the god rows of one tab of a
// category's god list, the tag list and the categories that came online. Screen view models are
// held in their archived form; the screen encodes and decodes its own class with ns::ArchiveCoding.
#include "foundation/Date.h"
#include "foundation/Properties.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace kvr {

/// The home tab's last content.
struct HomePageCache {
    nlohmann::json homePageViewModel;          // the home tab's view model, kept whole
    nlohmann::json homePageGodViewModelList;   // the top-100 god rows loaded so far
    uint64_t pageIndex = 0;                    // the top-100 page last loaded

    static HomePageCache init() { return {nullptr, nlohmann::json::array(), 0}; }
    void updateHomePageViewModel(nlohmann::json viewModel) { homePageViewModel = std::move(viewModel); }
    void updateHomePageGodViewModelList(nlohmann::json list, uint64_t page);
};
KVR_DESCRIBE_STRUCT(HomePageCache, (), (homePageViewModel, homePageGodViewModelList, pageIndex))

/// The rows of one tab of a category's god list.
struct CategoryGodListCache {
    nlohmann::json categoryGodViewModelList;

    static CategoryGodListCache init() { return {nlohmann::json::array()}; }
    void updateCategoryGodViewModelList(nlohmann::json list) { categoryGodViewModelList = std::move(list); }
};
KVR_DESCRIBE_STRUCT(CategoryGodListCache, (), (categoryGodViewModelList))

/// The tags (interests and group categories) and when they were stored.
struct TagListCache {
    static constexpr double kRefreshInterval = 604800;  // seven days

    double lastUpdateDate = 0;  // seconds since 1970
    std::vector<std::string> tagList;

    /// Stores the tags and the time they were stored.
    void updateTagList(std::vector<std::string> tags);
    /// Whether the tags are more than seven days away from `now`, either way.
    bool isOutOfDate(ns::Date now) const;
};
KVR_DESCRIBE_STRUCT(TagListCache, (), (lastUpdateDate, tagList))

/// Categories that came online, each told apart by its "id".
struct NewlyCategoryOnlineCache {
    nlohmann::json newlyCategoryOnlineList;

    static NewlyCategoryOnlineCache init() { return {nlohmann::json::array()}; }
    /// YES when an item with the same "id" is in the list; otherwise appends `item` and answers NO.
    bool isNewlyCategoryOnlineInList(const nlohmann::json& item);
};
KVR_DESCRIBE_STRUCT(NewlyCategoryOnlineCache, (), (newlyCategoryOnlineList))

} // namespace kvr
