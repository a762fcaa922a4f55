/*
 * Reconciles the user's subscriptions with what the current city offers. Two lists move together:
 * the subscriptions over all cities and the current city's part of them. The first update of a
 * cache from init() fills both with the defaults, and later updates rebuild only the current part
 * from the full list. An edit by the user swaps the old current part of the full list for the new
 * one.
 */
#include "Models/Caches/CityCategoryCache.h"

#include <algorithm>
#include <iterator>

namespace kvr {
namespace {

bool sameCategory(const std::shared_ptr<SubCityCategory>& a, const std::shared_ptr<SubCityCategory>& b)
{
    return a && b && a->cat_id == b->cat_id;
}

bool containsCategory(const SubCityCategoryList& list, const std::shared_ptr<SubCityCategory>& category)
{
    return std::any_of(list.begin(), list.end(),
                       [&](const std::shared_ptr<SubCityCategory>& other) { return sameCategory(other, category); });
}

} // namespace

CityCategoryCache CityCategoryCache::init()
{
    CityCategoryCache cache;
    cache.shouldAddDefaultSubCityCategoryList = true;
    return cache;
}

void CityCategoryCache::updateCityCategoryList(std::vector<std::shared_ptr<CityCategory>> list, const std::string&)
{
    cityCategoryList = std::move(list);
    // Reads the cityCategoryList stored just above, so the order of these two lines matters.
    const auto offered = getAllSubCityCategoryList();
    if (shouldAddDefaultSubCityCategoryList) {
        SubCityCategoryList defaults;
        std::copy_if(offered.begin(), offered.end(), std::back_inserter(defaults),
                     [](const std::shared_ptr<SubCityCategory>& category) {
                         // Needs no null check, because getAllSubCityCategoryList leaves null
                         // entries out.
                         return category->is_default_selected == "1";
                     });
        allSubscribedSubCtyCategoryList = defaults;
        currentCitySubscribedSubCtyCategoryList = std::move(defaults);
        // Cleared even when no default was marked, so later updates never replace the user's
        // choice with defaults.
        shouldAddDefaultSubCityCategoryList = false;
        return;
    }
    SubCityCategoryList current;
    // The outer loop sets the order and the inner one supplies the new list's objects:
    // subscriptions 5, 2, 9 against an offer of 2, 5, 7 give 5, 2, while 9 stays in the full list
    // only.
    for (const auto& subscribed : allSubscribedSubCtyCategoryList) {
        for (const auto& category : offered) {
            if (sameCategory(category, subscribed))
                current.push_back(category);
        }
    }
    currentCitySubscribedSubCtyCategoryList = std::move(current);
}

SubCityCategoryList CityCategoryCache::getAllSubCityCategoryList() const
{
    SubCityCategoryList all;
    for (const auto& category : cityCategoryList) {
        if (!category)
            continue;
        for (const auto& sub : category->sub_cat_list) {
            if (sub)
                all.push_back(sub);
        }
    }
    return all;
}

std::vector<std::shared_ptr<UnsubscribedCityCategory>> CityCategoryCache::getUnsubscribedCityCategoryList() const
{
    std::vector<std::shared_ptr<UnsubscribedCityCategory>> groups;
    for (const auto& category : cityCategoryList) {
        if (!category)
            continue;
        auto group = std::make_shared<UnsubscribedCityCategory>(*category);
        for (const auto& sub : category->sub_cat_list) {
            if (sub && !containsCategory(currentCitySubscribedSubCtyCategoryList, sub))
                group->addSubCityCategory(sub);
        }
        // A category whose sub-categories are all subscribed still gets its group.
        groups.push_back(std::move(group));
    }
    return groups;
}

void CityCategoryCache::updateCurrentCitySubscribedSubCtyCategoryList(SubCityCategoryList list)
{
    auto all = allSubscribedSubCtyCategoryList;
    for (const auto& old : currentCitySubscribedSubCtyCategoryList) {
        const auto found = std::find_if(all.begin(), all.end(), [&](const std::shared_ptr<SubCityCategory>& category) {
            return sameCategory(category, old);
        });
        if (found != all.end())
            all.erase(found);
    }
    // With 1, 2, 3 in the full list, 2 as the old current part and 4, 2 as the new, the result is
    // 1, 3, 4, 2. The insert must come before `list` is moved from.
    all.insert(all.end(), list.begin(), list.end());
    allSubscribedSubCtyCategoryList = std::move(all);
    currentCitySubscribedSubCtyCategoryList = std::move(list);
}

} // namespace kvr
