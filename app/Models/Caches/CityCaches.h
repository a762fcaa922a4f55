#pragma once
// The two city lists the client keeps between runs: the cities where gods can be ordered, and the
// cities with the chain's stores together with the GPS city and the city the store screens show.
#include "Models/CategoryModels.h"

#include "foundation/Properties.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kvr {

using CityList = std::vector<std::shared_ptr<City>>;

/// The cities in which gods can be ordered.
struct GodCityCache {
    CityList cityAndDistrictList;                     // every entry as the server sent it
    CityList cityList;                                // the entries with a name
    CityList hotCityList;                             // those of them whose "hot" is "1"
    std::vector<std::string> cityPinyinFirstLetterList;
    CityList sortedBypintinFirstLetterCityList;

    /// Stores the list and rebuilds the city and hot-city lists.
    void updateCityList(CityList list);
    /// Whether an entry of the full list has exactly this name.
    bool isCityNameInCityList(std::string_view name) const;
};
KVR_DESCRIBE_STRUCT(GodCityCache, (),
                    (cityAndDistrictList, cityList, hotCityList, cityPinyinFirstLetterList,
                     sortedBypintinFirstLetterCityList))

/// The cities with the chain's stores, the GPS city and the city the store screens show.
struct VURNCityCache {
    static constexpr const char* kWholeCountry = "全国";

    CityList cityAndDistrictList;                     // cities and districts
    CityList cityList;                                // the cities: a name and "parent_id" "0"
    CityList hotCityList;
    bool isGpsCityInCityList = false;
    std::optional<std::string> gpsCityName;
    std::optional<std::string> displayCityName;
    std::vector<std::string> cityPinyinFirstLetterList;
    CityList sortedBypintinFirstLetterCityList;

    /// An empty list and the whole country as the displayed city.
    static VURNCityCache init();
    /// Stores the list, rebuilds the city and hot-city lists and looks the GPS city up again.
    void updateCityList(CityList list);
    bool isCityNameInCityList(std::string_view name) const;
    /// Looks the new GPS city up when it changed, then keeps it.
    void updateGPSCity(const std::string& name);
    /// Keeps the displayed city unless `name` is empty.
    void updateDisplayCityName(const std::string& name);
};
KVR_DESCRIBE_STRUCT(VURNCityCache, (),
                    (cityAndDistrictList, cityList, hotCityList, isGpsCityInCityList, gpsCityName, displayCityName,
                     cityPinyinFirstLetterList, sortedBypintinFirstLetterCityList))

} // namespace kvr
