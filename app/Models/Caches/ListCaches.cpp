/*
 * Keeps a home page list with its page index, a tag list with its update time, and a list of newly
 * online categories that grows as it is queried.
 */
#include "Models/Caches/ListCaches.h"

#include <algorithm>
#include <cmath>

namespace kvr {

void HomePageCache::updateHomePageGodViewModelList(nlohmann::json list, uint64_t page)
{
    homePageGodViewModelList = std::move(list);
    pageIndex = page;
}

void TagListCache::updateTagList(std::vector<std::string> tags)
{
    tagList = std::move(tags);
    lastUpdateDate = ns::Date::now().timeIntervalSince1970();
}

bool TagListCache::isOutOfDate(ns::Date now) const
{
    // The absolute difference makes a clock set back by more than the interval count as out of
    // date too.
    return std::abs(now.timeIntervalSince1970() - lastUpdateDate) > kRefreshInterval;
}

bool NewlyCategoryOnlineCache::isNewlyCategoryOnlineInList(const nlohmann::json& item)
{
    if (!newlyCategoryOnlineList.is_array())
        newlyCategoryOnlineList = nlohmann::json::array();
    const auto idOf = [](const nlohmann::json& element) {
        return element.is_object() && element.contains("id") ? element["id"] : nlohmann::json();
    };
    // Items without an "id" yield null, and nulls compare equal, so a second such item counts as
    // known.
    const auto id = idOf(item);
    const bool known = std::any_of(newlyCategoryOnlineList.begin(), newlyCategoryOnlineList.end(),
                                   [&](const nlohmann::json& element) { return idOf(element) == id; });
    // The query records the item: the first call for an id returns false, the next true.
    if (!known)
        newlyCategoryOnlineList.push_back(item);
    return known;
}

} // namespace kvr
