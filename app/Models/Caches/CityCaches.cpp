/*
 * Derives the short city lists of two caches from the full server list. Each update replaces the
 * full list and refills the others with the same shared City objects. Name lookups search the full
 * list, and the second cache refreshes its GPS flag from such a lookup.
 */
#include "Models/Caches/CityCaches.h"

#include <algorithm>

namespace kvr {
namespace {

bool hasName(const std::shared_ptr<City>& city) { return city && city->name && !city->name->empty(); }
bool isHot(const City& city) { return city.hot == "1"; }

bool containsName(const CityList& list, std::string_view name)
{
    // An entry without a name matches nothing, not even an empty `name`.
    return std::any_of(list.begin(), list.end(),
                       [&](const std::shared_ptr<City>& city) { return city && city->name == name; });
}

} // namespace

void GodCityCache::updateCityList(CityList list)
{
    cityAndDistrictList = std::move(list);
    cityList.clear();
    hotCityList.clear();
    for (const auto& city : cityAndDistrictList) {
        if (!hasName(city))
            continue;
        cityList.push_back(city);
        if (isHot(*city))
            hotCityList.push_back(city);
    }
}

bool GodCityCache::isCityNameInCityList(std::string_view name) const
{
    return containsName(cityAndDistrictList, name);
}

VURNCityCache VURNCityCache::init()
{
    VURNCityCache cache;
    cache.displayCityName = kWholeCountry;
    return cache;
}

void VURNCityCache::updateCityList(CityList list)
{
    cityAndDistrictList = std::move(list);
    cityList.clear();
    hotCityList.clear();
    for (const auto& city : cityAndDistrictList) {
        if (!hasName(city) || city->parent_id != "0")
            continue;
        cityList.push_back(city);
        if (isHot(*city))
            hotCityList.push_back(city);
    }
    // Has to follow the assignment of the full list, which the lookup reads; without a GPS name
    // the flag becomes false.
    isGpsCityInCityList = gpsCityName && isCityNameInCityList(*gpsCityName);
}

bool VURNCityCache::isCityNameInCityList(std::string_view name) const
{
    return containsName(cityAndDistrictList, name);
}

void VURNCityCache::updateGPSCity(const std::string& name)
{
    // An absent name counts as different, so the first GPS city is looked up too.
    if (gpsCityName != name)
        isGpsCityInCityList = isCityNameInCityList(name);
    gpsCityName = name;
}

void VURNCityCache::updateDisplayCityName(const std::string& name)
{
    if (!name.empty())
        displayCityName = name;
}

} // namespace kvr
